#include "platform/native/serio_ports.h"

#include <algorithm>

namespace velmar::platform::native {

std::vector<SerioPort> listSerioPorts(const std::filesystem::path& serioBus) {
  std::vector<SerioPort> ports;
  std::error_code error;
  for (std::filesystem::directory_iterator it(serioBus / "devices", error), end;
       !error && it != end; it.increment(error)) {
    SerioPort port{.name = it->path().filename().string(), .driver = {}, .directory = it->path()};
    std::error_code linkError;
    const std::filesystem::path driver =
        std::filesystem::read_symlink(port.directory / "driver", linkError);
    if (!linkError) port.driver = driver.filename().string();
    ports.push_back(std::move(port));
  }
  std::ranges::sort(ports, {}, &SerioPort::name);
  return ports;
}

std::optional<SerioPort> findKeyboardPort(const std::filesystem::path& serioBus) {
  for (SerioPort& port : listSerioPorts(serioBus)) {
    if (port.driver == kKeyboardDriver) return std::move(port);
  }
  return std::nullopt;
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
