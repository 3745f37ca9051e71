#pragma once

#include <string_view>

// What a program does with a keyboard, run once on the virtual keyboards to learn the bytes
// they receive and once on the native platform against a testbed that expects those bytes.
namespace velmar::native_testing {

// Runs the named scenario; false for an unknown name.
bool RunScenario(std::string_view name);

}  // namespace velmar::native_testing
