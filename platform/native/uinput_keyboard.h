#pragma once

#include <filesystem>
#include <memory>

#include "platform/native/key_sink.h"

namespace velmar::platform::native {

// A keyboard of the process's own, made through uinput, that stands in for the AT keyboard
// while its port is away from atkbd: on the same bus, with the same keys and lock-key LEDs,
// so that the desktop and the keyboard hooks take it for the keyboard. It goes when the object
// does (the kernel removes it when its last descriptor closes, a forked child's included).
class UinputKeyboard final : public KeySink {
 public:
  // Null, with `error` set, when the uinput node cannot be opened or the keyboard made.
  // `lights`: as the keyboard shows them now (0xED's bits), so that the desktop turning one
  // off reaches the keyboard.
  static std::unique_ptr<UinputKeyboard> create(const std::filesystem::path& node,
                                                std::uint8_t lights, int& error);
  ~UinputKeyboard() override;
  UinputKeyboard(const UinputKeyboard&) = delete;
  UinputKeyboard& operator=(const UinputKeyboard&) = delete;

  void key(std::uint16_t code, bool down) override;
  int lightsChanged() const override { return fd_; }
  std::optional<std::uint8_t> takeLights() override;

 private:
  UinputKeyboard(int fd, std::uint8_t lights) : fd_(fd), lights_(lights), asked_(lights) {}

  const int fd_;
  std::uint8_t lights_;  // as the keyboard was last told
  std::uint8_t asked_;   // as the desktop's LED events say
};

}  // namespace velmar::platform::native
