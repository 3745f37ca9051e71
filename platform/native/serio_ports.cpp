#include "platform/native/serio_ports.h"

#include <algorithm>
#include <fstream>

namespace velmar::platform::native {
namespace {

// The kernel names a bound device's driver in its uevent file ("DRIVER=atkbd").
std::string boundDriver(const std::filesystem::path& device) {
  std::ifstream uevent(device / "uevent");
  constexpr std::string_view kKey = "DRIVER=";
  for (std::string line; std::getline(uevent, line);) {
    if (line.starts_with(kKey)) return line.substr(kKey.size());
  }
  return {};
}

}  // namespace

std::vector<SerioPort> listSerioPorts(const std::filesystem::path& serioBus) {
  std::vector<SerioPort> ports;
  std::error_code error;
  for (std::filesystem::directory_iterator it(serioBus / "devices", error), end;
       !error && it != end; it.increment(error)) {
    ports.push_back({.name = it->path().filename().string(),
                     .driver = boundDriver(it->path()),
                     .directory = it->path()});
  }
  std::ranges::sort(ports, {}, &SerioPort::name);
  return ports;
}

std::optional<std::string> rawNodeName(const SerioPort& port) {
  std::error_code error;
  for (std::filesystem::directory_iterator it(port.directory / "misc", error), end;
       !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.starts_with(kRawDriver)) return name;
  }
  return std::nullopt;
}

}  // namespace velmar::platform::native
