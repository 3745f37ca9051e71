#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tests/native/native_testbed.h"

// A testbed with an unrelated HID device that must never get a report; tests add the Dorvel
// keyboard.
namespace velmar::native_testing {

inline constexpr std::size_t kReportLength = 64;  // from the fixtures' report descriptors

class UsbKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& leak : testbed.Leaks()) {
      ADD_FAILURE() << "refusing to run: " << leak;
    }
    ASSERT_FALSE(HasFailure());
    testbed.AddDevices("usb/other_hid_device.umockdev");
    testbed.LoadIoctl(kOther, "usb/other_hid_device.ioctl");
    testbed.LoadScript(kOther, ReportScript({}, kReportLength));  // takes no report
  }
  void TearDown() override {
    // Root again (kept as saved user), to check the nodes and remove the testbed.
    if (droppedPrivileges_) {
      ASSERT_EQ(::setresuid(0, 0, 0), 0);
    }
    EXPECT_TRUE(ScriptDone(kOther)) << "the other device got a report";
  }

  void AddDorvel() {
    testbed.AddDevices("usb/dorvel_keyboard.umockdev");
    testbed.LoadIoctl(kDorvel, "usb/dorvel_keyboard.ioctl");
  }

  // The keyboard expects exactly what the virtual keyboard received in `scenario`.
  void ExpectTrafficOf(std::string_view scenario) {
    const std::vector<std::uint8_t> bytes = VirtualKeyboardTraffic(scenario, "usb-dorvel");
    ASSERT_FALSE(bytes.empty()) << scenario;
    testbed.LoadScript(kDorvel, ReportScript(bytes, kReportLength));
  }

  static constexpr const char* kDorvel = "/dev/velmar-native/dev/hidraw0";
  static constexpr const char* kOther = "/dev/velmar-native/dev/hidraw1";
  NativeTestbed testbed;
  bool droppedPrivileges_ = false;
};

}  // namespace velmar::native_testing
