#pragma once

#include <mutex>
#include <string_view>

#include "core/lazy_library.h"
#include "keyboard_test/dorvel_calls.h"

namespace lavrix {

// dorvel_32 bound by name beside the program, each entry at its first call. In a process whose
// Varno already loaded it, this is the same library, with the same state.
class DorvelBinding final : public DorvelCalls {
 public:
  explicit DorvelBinding(const void* besideAddress);

  std::optional<std::int32_t> OpenDorvel() override;
  std::optional<std::uint32_t> CloseDorvel() override;
  std::optional<std::uint8_t> IsDorvelUsbOn() override;
  std::optional<std::int32_t> TxKbd(std::int32_t byte) override;
  std::optional<std::int32_t> DispStr(const std::string& text) override;
  std::optional<bool> GoToXY(std::int32_t x, std::int32_t y) override;
  std::optional<bool> FormFeed() override;
  std::optional<std::int32_t> LcdSetBright(std::int32_t level) override;
  std::optional<bool> ModoCursor(std::int32_t mode) override;
  std::optional<bool> BeepOn(std::int32_t on) override;
  std::optional<bool> BeepKeyOn(std::int32_t on) override;
  std::optional<std::int32_t> KeyboardOnOff(std::int32_t on) override;
  std::optional<std::int32_t> AutoRepeatOnOff(std::int32_t on) override;
  std::optional<std::int32_t> ShowFirmCheckSum(std::int32_t on) override;
  std::optional<bool> Reset() override;
  std::optional<bool> SetNumL(std::int32_t on) override;
  std::optional<bool> SetCapsL(std::int32_t on) override;
  std::optional<bool> SetCard(std::int32_t on) override;
  std::optional<std::int32_t> CardTrackOnOff(std::int32_t on, std::int32_t track) override;
  std::optional<std::string> GetMCRBuf() override;
  std::optional<std::uint32_t> GetMCRMsg() override;
  std::optional<bool> SetEcho(std::int32_t on, std::int32_t mask) override;
  std::optional<bool> SetOpKey(std::int32_t on) override;
  std::optional<std::uint8_t> ReadOpKey() override;

 private:
  // The export's result; nullopt when it is missing.
  template <typename Result, typename... Args>
  std::optional<Result> Call(std::string_view entryName, Args... args);
  // An export without a result; true when it was called.
  template <typename... Args>
  std::optional<bool> CallVoid(std::string_view entryName, Args... args);

  // Entries are looked up from the session's thread and the card listener's.
  std::mutex mutex_;
  LazyLibrary library_;
};

}  // namespace lavrix
