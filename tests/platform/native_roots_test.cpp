/*
 * Checks where NativeRoots puts the configuration, state, device, sysfs, lock and module-loader
 * paths. under() prefixes every path with its argument. chosen() takes a root and a config
 * directory only inside a testbed. fromEnvironment() ignores both variables outside one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/native/native_roots.h"

namespace velmar::platform::native {
namespace {

TEST(NativeRootsTest, APrefixMovesEveryPlaceBelowIt) {
  const NativeRoots machine = NativeRoots::under("");
  const NativeRoots moved = NativeRoots::under("/tmp/box");
  const struct {
    // A pointer to member lets one loop check the same field of both objects.
    const std::filesystem::path NativeRoots::*place;
    const char* own;
  } cases[] = {
      {&NativeRoots::configDir, "/etc/velmar"},
      {&NativeRoots::systemDir, "/var/lib/velmar"},
      {&NativeRoots::deviceDir, "/dev"},
      {&NativeRoots::inputDir, "/dev/input"},
      {&NativeRoots::serioSysfs, "/sys/bus/serio"},
      {&NativeRoots::hidrawSysfs, "/sys/class/hidraw"},
      {&NativeRoots::lockDir, "/run/velmar"},
      {&NativeRoots::moduleLoader, "/sbin/modprobe"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(machine.*c.place, c.own);
    // The prefix is joined as a plain string, so "/etc/velmar" becomes "/tmp/box/etc/velmar".
    EXPECT_EQ(moved.*c.place, std::string("/tmp/box") + c.own);
  }
}

TEST(NativeRootsTest, OnlyATestbedMovesThePlacesAndOnlyBelowDev) {
  const struct {
    bool inTestbed;
    const char* root;
    const char* config;
    const char* configDir;
    const char* serio;
  } cases[] = {
      {false, "/tmp/box", "/tmp/ini", "/etc/velmar", "/sys/bus/serio"},
      {true, nullptr, "/tmp/ini", "/etc/velmar", "/sys/bus/serio"},
      {true, "/tmp/box", "/tmp/ini", "/etc/velmar", "/sys/bus/serio"},
      {true, "/dev/../tmp/box", nullptr, "/etc/velmar", "/sys/bus/serio"},
      {true, "/dev/box", nullptr, "/dev/box/etc/velmar", "/dev/box/sys/bus/serio"},
      {true, "/dev/box", "", "/dev/box/etc/velmar", "/dev/box/sys/bus/serio"},
      {true, "/dev/box", "/tmp/ini", "/tmp/ini", "/dev/box/sys/bus/serio"},
  };
  for (const auto& c : cases) {
    const NativeRoots roots = NativeRoots::chosen(c.inTestbed, c.root, c.config);
    EXPECT_EQ(roots.configDir, c.configDir) << c.inTestbed << " " << (c.root ? c.root : "-");
    EXPECT_EQ(roots.serioSysfs, c.serio) << c.inTestbed << " " << (c.root ? c.root : "-");
    // moved is expected true exactly when serioSysfs left the machine's own path.
    EXPECT_EQ(roots.moved, c.serio != std::string_view("/sys/bus/serio"));
  }
}

TEST(NativeRootsTest, OutsideATestbedNoVariableMovesThem) {
  // The test only holds outside device emulation; the variables are set afterwards, and the
  // default paths must still come back.
  ASSERT_FALSE(underDeviceEmulation());
  ::setenv("VELMAR_NATIVE_ROOT", "/dev/box", 1);
  ::setenv("VELMAR_CONFIG_DIR", "/tmp/ini", 1);
  const NativeRoots roots = NativeRoots::fromEnvironment();
  EXPECT_EQ(roots.configDir, "/etc/velmar");
  EXPECT_EQ(roots.systemDir, "/var/lib/velmar");
  EXPECT_FALSE(roots.moved);
}

}  // namespace
}  // namespace velmar::platform::native
