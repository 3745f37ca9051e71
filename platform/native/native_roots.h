#pragma once

#include <filesystem>
#include <string_view>

namespace velmar::platform::native {

// Every place of the machine the native platform reads, writes or opens. Taken in one piece so
// that a test can move all of them at once: under(<prefix>) puts each below the prefix
// (<prefix>/etc/velmar, <prefix>/dev/input, ...). The umockdev tests use the prefix
// /dev/velmar-native, which no machine has and which the preload maps into the testbed, so
// device nodes there get the testbed's ioctl answers and nothing real is ever in reach.
struct NativeRoots {
  std::filesystem::path configDir;     // one INI file per configuration key
  std::filesystem::path systemDir;     // where drivers would be copied
  std::filesystem::path deviceDir;     // device nodes the platform opens itself (/dev)
  std::filesystem::path inputDir;      // evdev event nodes
  std::filesystem::path serioSysfs;    // the kernel's serio bus
  std::filesystem::path hidrawSysfs;   // hidraw class, for the report descriptors
  std::filesystem::path lockDir;       // one lock file per AT port bound to serio_raw
  std::filesystem::path moduleLoader;  // loads a kernel module by name (modprobe)
  bool moved = false;                  // below a test's prefix: not the kernel's own sysfs

  // The machine's own places, each below `prefix` ("" for the machine itself).
  static NativeRoots under(const std::filesystem::path& prefix);

  // The machine's places, unless the process runs inside umockdev's testbed: then
  // VELMAR_NATIVE_ROOT (a folder below /dev, which the preload maps into the testbed) moves
  // them and VELMAR_CONFIG_DIR names the configuration folder. No variable moves them
  // elsewhere, so that no one can steer where a root process writes.
  static NativeRoots fromEnvironment();
  // The same choice with the proof and the variables given; null for an unset variable.
  static NativeRoots chosen(bool inTestbed, const char* nativeRoot, const char* configDir);
};

// Whether umockdev's preload is loaded into this process: its device emulation is then what
// every /dev and /sys path reaches.
bool underDeviceEmulation();

}  // namespace velmar::platform::native
