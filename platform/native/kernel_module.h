#pragma once

#include <filesystem>
#include <string_view>

namespace velmar::platform::native {

// Runs the module loader (modprobe) for `module` and waits for it; true when it succeeded.
// The loader gets a fixed environment, none of the caller's.
bool loadKernelModule(const std::filesystem::path& loader, std::string_view module);

}  // namespace velmar::platform::native
