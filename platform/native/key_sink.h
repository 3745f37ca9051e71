#pragma once

#include <cstdint>
#include <optional>

namespace velmar::platform::native {

// Where the keys typed on a held keyboard port go, as evdev KEY_* codes, and where the
// desktop's lock lights for that keyboard come from.
class KeySink {
 public:
  virtual ~KeySink() = default;
  virtual void key(std::uint16_t code, bool down) = 0;
  // Readable when the desktop may have changed the lock lights; -1 when it never does.
  virtual int lightsChanged() const { return -1; }
  // The lights the desktop asks for, as the keyboard's 0xED command takes them (bit 0 Scroll,
  // 1 Num, 2 Caps Lock); nullopt while they are as last taken.
  virtual std::optional<std::uint8_t> takeLights() { return std::nullopt; }
};

}  // namespace velmar::platform::native
