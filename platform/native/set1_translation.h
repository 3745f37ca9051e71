#pragma once

#include <cstdint>
#include <optional>

namespace velmar::platform::native {

// What a PC's keyboard controller makes of the bytes an AT keyboard sends in scan code set 2
// when it translates (the kernel's 8042_XL port): set 1, a break code being its make code with
// bit 7 set. The answers 0xFA, 0xFE, 0xEE and 0xAA pass unchanged.
class Set1Translation {
 public:
  // The translated byte; nullopt for 0xF0, which only marks the next byte as a break.
  std::optional<std::uint8_t> take(std::uint8_t byte);

 private:
  bool breakDue_ = false;
};

}  // namespace velmar::platform::native
