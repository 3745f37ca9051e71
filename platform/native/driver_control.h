#pragma once

#include <filesystem>
#include <string_view>

namespace velmar::platform::native {

// Writes a driver name into a serio port's drvctl file, as root does to rebind the port; 0 when
// written, else the error number. A link in its place is refused, and with `sysfsOnly` so is a
// file that is not the kernel's sysfs, so that no path handed in makes root write elsewhere.
int writeDriverControl(const std::filesystem::path& file, std::string_view driver, bool sysfsOnly);

}  // namespace velmar::platform::native
