#pragma once

#include <cstdint>
#include <optional>

namespace velmar::platform::native {

struct TypedKey {
  std::uint16_t code;  // evdev KEY_* code
  bool down;
  bool operator==(const TypedKey&) const = default;
};

// Turns the scan codes of a keyboard in set 1 (as a PC's controller translates them) into key
// events, as atkbd would: make and break codes, the 0xE0 prefix of the extended keys and the
// 0xE1 sequences of Pause. Bytes that name no key give none.
class Set1KeyDecoder {
 public:
  std::optional<TypedKey> take(std::uint8_t scancode);

 private:
  enum class Prefix { None, Extended, Pause, PauseSecond };

  Prefix prefix_ = Prefix::None;
};

}  // namespace velmar::platform::native
