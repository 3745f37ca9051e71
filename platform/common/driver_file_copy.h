#pragma once

#include <filesystem>
#include <string_view>

#include "platform/driver_host.h"

namespace velmar::platform {

// Copies `source` into `folder` as `name`: a regular file only, read without following a link,
// written as a new file beside the target and renamed over it, in a folder of the effective
// user's that no one else may write to. What DriverHost::installDriverFile promises.
DriverFileCopy copyDriverFile(const std::filesystem::path& source,
                              const std::filesystem::path& folder, std::string_view name);

}  // namespace velmar::platform
