#include "platform/sim/sim_world.h"

namespace velmar::platform::sim {
namespace {

// Without a folder of the user's, the driver host makes a temporary one when first asked.
std::filesystem::path systemDirectoryFor(const std::filesystem::path& directory) {
  return directory.empty() ? std::filesystem::path() : directory / "system";
}

}  // namespace

World::World(const std::filesystem::path& directory, std::string_view deviceList,
             SettableOsVersion& os)
    : files(directory),
      devices(files),
      ports(devices),
      hid(devices),
      drivers(ports, os, systemDirectoryFor(directory)) {
  for (const std::string& name : velmar::sim::splitDeviceList(deviceList))
    devices.attach(name);
}

}  // namespace velmar::platform::sim
