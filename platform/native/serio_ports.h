#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// The serio ports of the PC's keyboard controller as sysfs shows them.
namespace velmar::platform::native {

inline constexpr std::string_view kKeyboardDriver = "atkbd";
inline constexpr std::string_view kRawDriver = "serio_raw";

struct SerioPort {
  std::string name;    // "serio0"
  std::string driver;  // bound now: "atkbd", "serio_raw", "psmouse"; empty for none
  // The controller translates the keyboard's bytes to set 1: the kernel gives such a port the
  // type 8042_XL, and a port without translation (i8042.direct, userio) the type 8042.
  bool translated = false;
  std::filesystem::path directory;  // /sys/bus/serio/devices/serio0
  std::filesystem::path driverControl() const { return directory / "drvctl"; }
};

// Every port under the serio bus's devices (<bus>/devices, the bus being /sys/bus/serio),
// sorted by name.
std::vector<SerioPort> listSerioPorts(const std::filesystem::path& serioBus);

// The raw device node name ("serio_raw3") serio_raw registered under the port; its number
// grows with every binding.
std::optional<std::string> rawNodeName(const SerioPort& port);

}  // namespace velmar::platform::native
