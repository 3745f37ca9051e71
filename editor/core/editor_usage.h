#pragma once

#include <string_view>

namespace lavrix {

// What `lavrix --help` prints: the command line the editor takes.
std::string_view EditorUsage();

// Whether an argument asks for the usage (lavrix's first one, or any of lavrix-cli's) rather
// than naming a file.
bool AsksForUsage(std::string_view argument);

}  // namespace lavrix
