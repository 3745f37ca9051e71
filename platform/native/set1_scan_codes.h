#pragma once

#include <cstdint>

namespace velmar::platform::native {

// The bytes of scan code set 1 that name no key of their own.
inline constexpr std::uint8_t kExtendedPrefix = 0xE0;  // the next byte is an extended key's
inline constexpr std::uint8_t kPausePrefix = 0xE1;     // Pause's sequence follows
inline constexpr std::uint8_t kBreakBit = 0x80;        // set on the code of a released key

}  // namespace velmar::platform::native
