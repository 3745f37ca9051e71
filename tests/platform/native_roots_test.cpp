#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/native/native_roots.h"

namespace velmar::platform::native {
namespace {

TEST(NativeRootsTest, APrefixMovesEveryPlaceBelowIt) {
  const NativeRoots machine = NativeRoots::under("");
  const NativeRoots moved = NativeRoots::under("/tmp/box");
  const struct {
    const std::filesystem::path NativeRoots::*place;
    const char* own;
  } cases[] = {
      {&NativeRoots::configDir, "/etc/velmar"},
      {&NativeRoots::systemDir, "/var/lib/velmar"},
      {&NativeRoots::deviceDir, "/dev"},
      {&NativeRoots::inputDir, "/dev/input"},
      {&NativeRoots::serioSysfs, "/sys/bus/serio"},
      {&NativeRoots::hidrawSysfs, "/sys/class/hidraw"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(machine.*c.place, c.own);
    EXPECT_EQ(moved.*c.place, std::string("/tmp/box") + c.own);
  }
}

TEST(NativeRootsTest, ConfigFolderOverrideTakesOnlyANonEmptyValue) {
  ::setenv("VELMAR_NATIVE_ROOT", "/tmp/box", 1);
  ::setenv("VELMAR_CONFIG_DIR", "", 1);
  EXPECT_EQ(NativeRoots::fromEnvironment().configDir, "/tmp/box/etc/velmar");
  ::setenv("VELMAR_CONFIG_DIR", "/tmp/ini", 1);
  EXPECT_EQ(NativeRoots::fromEnvironment().configDir, "/tmp/ini");
}

}  // namespace
}  // namespace velmar::platform::native
