#pragma once

#include <filesystem>
#include <string_view>

#include "platform/export.h"

namespace velmar::platform {

// Appends `text` to `file` when it already exists as a regular file of the process's effective
// user, reached without following a link; false, writing nothing, otherwise. Never creates it:
// a program run as root from someone else's folder must not write where that person points.
VELMAR_PLATFORM_API bool appendToOwnFile(const std::filesystem::path& file, std::string_view text);

}  // namespace velmar::platform
