#pragma once

#include <array>
#include <cstdint>
#include <string_view>

// What a program does with a keyboard, run once on the virtual keyboards to learn the bytes
// they receive and once on the native platform against a testbed that expects those bytes.
namespace velmar::native_testing {

// A layout image whose every byte differs from its neighbours, as Varno hands it over.
std::array<std::uint8_t, 512> LayoutImage();

// Runs the named scenario; false for an unknown name.
bool RunScenario(std::string_view name);

}  // namespace velmar::native_testing
