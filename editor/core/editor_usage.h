#pragma once

#include <string_view>

namespace lavrix {

// What `lavrix --help` prints: the command line the editor takes.
std::string_view EditorUsage();

// Whether the editor's first argument asks for the usage rather than naming a layout.
bool AsksForUsage(std::string_view firstArgument);

}  // namespace lavrix
