#include "platform/native/native_roots.h"

#include <link.h>

#include <cstdlib>
#include <string>

namespace velmar::platform::native {
namespace {

std::filesystem::path below(const std::filesystem::path& prefix, std::string_view place) {
  return prefix.empty() ? std::filesystem::path(place) : prefix / place.substr(1);
}

// Only a place the preload maps into the testbed: a path below /dev, without a way out.
bool insideTestbed(const std::filesystem::path& root) {
  const std::filesystem::path normal = root.lexically_normal();
  return normal == root && root.string().starts_with("/dev/") && root != "/dev/";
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
      .lockDir = below(prefix, "/run/velmar"),
      .moduleLoader = below(prefix, "/sbin/modprobe"),
      .moved = !prefix.empty(),
  };
}

NativeRoots NativeRoots::chosen(bool inTestbed, const char* nativeRoot, const char* configDir) {
  if (!inTestbed || !nativeRoot || !insideTestbed(nativeRoot)) return under("");
  NativeRoots roots = under(nativeRoot);
  // An empty value would make the folder relative to wherever the program was started.
  if (configDir && *configDir) roots.configDir = configDir;
  return roots;
}

NativeRoots NativeRoots::fromEnvironment() {
  return chosen(underDeviceEmulation(), ::secure_getenv("VELMAR_NATIVE_ROOT"),
                ::secure_getenv("VELMAR_CONFIG_DIR"));
}

bool underDeviceEmulation() {
  // A variable names nothing that is loaded; the loader's own list of objects does.
  return ::dl_iterate_phdr(
             [](dl_phdr_info* info, std::size_t, void*) {
               const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
               return name.find("libumockdev-preload.so") != std::string_view::npos ? 1 : 0;
             },
             nullptr) != 0;
}

}  // namespace velmar::platform::native
