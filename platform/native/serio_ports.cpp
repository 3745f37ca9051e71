/*
 * Reads the serio ports from sysfs. Each entry under <bus>/devices becomes a SerioPort whose
 * driver and translation come from its uevent lines, and the list is sorted by name. rawNodeName
 * looks under a port's misc folder for the node serio_raw registered. A directory error ends
 * either walk quietly, giving a shorter or empty list, or nullopt.
 */
#include "platform/native/serio_ports.h"

#include <algorithm>
#include <fstream>

namespace velmar::platform::native {
namespace {

// A port counts as translated only when its SERIO_TYPE value is exactly this string.
constexpr std::string_view kTranslatedType = "06";  // SERIO_8042_XL

// The kernel names a bound device's driver and the port's type in its uevent file
// ("DRIVER=atkbd", "SERIO_TYPE=06").
SerioPort describePort(const std::filesystem::path& device) {
  SerioPort port;
  port.name = device.filename().string();
  port.directory = device;
  // An unreadable uevent leaves driver empty and translated false.
  std::ifstream uevent(device / "uevent");
  constexpr std::string_view kDriver = "DRIVER=";
  constexpr std::string_view kType = "SERIO_TYPE=";
  for (std::string line; std::getline(uevent, line);) {
    if (line.starts_with(kDriver)) port.driver = line.substr(kDriver.size());
    if (line.starts_with(kType)) port.translated = line.substr(kType.size()) == kTranslatedType;
  }
  return port;
}

}  // namespace

std::vector<SerioPort> listSerioPorts(const std::filesystem::path& serioBus) {
  std::vector<SerioPort> ports;
  std::error_code error;
  for (std::filesystem::directory_iterator it(serioBus / "devices", error), end;
       !error && it != end; it.increment(error)) {
    ports.push_back(describePort(it->path()));
  }
  // Names are compared as strings, so serio10 sorts before serio2.
  std::ranges::sort(ports, {}, &SerioPort::name);
  return ports;
}

std::optional<std::string> rawNodeName(const SerioPort& port) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(port.directory / "misc", error), end;
       !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    // The first matching entry is returned; directory order is unspecified.
    if (name.starts_with(kRawDriver)) return name;
  }
  return std::nullopt;
}

}  // namespace velmar::platform::native
