#include "platform/native/native_roots.h"

#include <cstdlib>

namespace velmar::platform::native {
namespace {

std::filesystem::path below(const std::filesystem::path& prefix, std::string_view place) {
  return prefix.empty() ? std::filesystem::path(place) : prefix / place.substr(1);
}

}  // namespace

NativeRoots NativeRoots::under(const std::filesystem::path& prefix) {
  return {
      .configDir = below(prefix, "/etc/velmar"),
      .systemDir = below(prefix, "/var/lib/velmar"),
      .deviceDir = below(prefix, "/dev"),
      .inputDir = below(prefix, "/dev/input"),
      .serioSysfs = below(prefix, "/sys/bus/serio"),
      .hidrawSysfs = below(prefix, "/sys/class/hidraw"),
  };
}

NativeRoots NativeRoots::fromEnvironment() {
  const char* prefix = std::getenv("VELMAR_NATIVE_ROOT");
  NativeRoots roots = under(prefix ? prefix : "");
  // An empty value would make the folder relative to wherever the program was started.
  const char* configDir = std::getenv("VELMAR_CONFIG_DIR");
  if (configDir && *configDir) roots.configDir = configDir;
  return roots;
}

}  // namespace velmar::platform::native
