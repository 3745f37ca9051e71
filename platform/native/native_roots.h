#pragma once

#include <filesystem>
#include <string_view>

namespace velmar::platform::native {

// Every place of the machine the native platform reads, writes or opens. Taken in one piece so
// that a test can move all of them at once: VELMAR_NATIVE_ROOT=<prefix> puts each below the
// prefix (<prefix>/etc/velmar, <prefix>/dev/input, ...). The umockdev tests use the prefix
// /dev/velmar-native, which no machine has and which the preload maps into the testbed, so
// device nodes there get the testbed's ioctl answers and nothing real is ever in reach.
struct NativeRoots {
  std::filesystem::path configDir;    // one INI file per configuration key
  std::filesystem::path systemDir;    // where drivers would be copied
  std::filesystem::path deviceDir;    // device nodes the platform opens itself (/dev)
  std::filesystem::path inputDir;     // evdev event nodes
  std::filesystem::path serioSysfs;   // the kernel's serio bus
  std::filesystem::path hidrawSysfs;  // hidraw class, for the report descriptors

  // The machine's own places, each below `prefix` ("" for the machine itself).
  static NativeRoots under(const std::filesystem::path& prefix);
  // From VELMAR_NATIVE_ROOT; VELMAR_CONFIG_DIR still names the configuration folder alone.
  static NativeRoots fromEnvironment();
};

}  // namespace velmar::platform::native
