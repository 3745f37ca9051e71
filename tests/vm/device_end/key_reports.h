#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

namespace velmar::vm {

using BootKeyboardReport = std::array<std::uint8_t, 8>;

// The boot-keyboard input reports that type `text` as the virtual keyboards type it (a press
// and a release per character, Shift around shifted ones): one report per key event, holding
// the keys down after it. Stops at the first character no key types.
std::vector<BootKeyboardReport> BootReportsFor(std::string_view text);

// The bytes an AT keyboard sends in scan code set 2 to type `text` the same way (a break code
// being 0xF0 and the make code), for a port that does not translate.
std::vector<std::uint8_t> AtSet2BytesFor(std::string_view text);

}  // namespace velmar::vm
