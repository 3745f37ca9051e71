// Dorvel keyboards that also show the system a keyboard collection, in the two shapes the
// kernel gives them: an interface of its own, or one interface with numbered reports.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/hid_bus.h"
#include "platform/platform.h"
#include "tests/native/scenarios.h"
#include "tests/native/usb_keyboard_fixture.h"

namespace velmar::native_testing {
namespace {

std::vector<std::string> ListedPaths() {
  std::vector<std::string> paths;
  for (const platform::HidDeviceInfo& device : platform::hidBus().enumerate())
    paths.push_back(device.path);
  std::ranges::sort(paths);
  return paths;
}

TEST_F(UsbKeyboard, KeyboardInterfaceIsLeftOutAndTheVendorInterfaceTakesTheReports) {
  constexpr const char* kKeyboardInterface = "/dev/velmar-native/dev/hidraw2";
  constexpr const char* kVendorInterface = "/dev/velmar-native/dev/hidraw3";
  testbed.AddDevices("usb/two_interface_keyboard.umockdev");
  testbed.LoadIoctl(kKeyboardInterface, "usb/two_interface_keyboard_boot.ioctl");
  testbed.LoadIoctl(kVendorInterface, "usb/two_interface_keyboard_vendor.ioctl");
  testbed.LoadScript(kKeyboardInterface, ReportScript({}, kReportLength));  // takes no report
  const std::vector<std::uint8_t> bytes = VirtualKeyboardTraffic("dorvel-commands", "usb-dorvel");
  ASSERT_FALSE(bytes.empty());
  testbed.LoadScript(kVendorInterface, ReportScript(bytes, kReportLength));

  // One keyboard per device, and the mouse beside it is none.
  EXPECT_THAT(ListedPaths(), ::testing::ElementsAre(kVendorInterface));
  RunScenario("dorvel-commands");
  EXPECT_TRUE(ScriptDone(kVendorInterface));
  EXPECT_TRUE(ScriptDone(kKeyboardInterface));
}

TEST_F(UsbKeyboard, SharedInterfaceGetsTheVendorCollectionsReportId) {
  constexpr const char* kShared = "/dev/velmar-native/dev/hidraw2";
  constexpr std::uint8_t kVendorReportId = 2;
  testbed.AddDevices("usb/numbered_collections_keyboard.umockdev");
  testbed.LoadIoctl(kShared, "usb/numbered_collections_keyboard.ioctl");
  std::vector<std::uint8_t> bytes = VirtualKeyboardTraffic("dorvel-commands", "usb-dorvel");
  ASSERT_FALSE(bytes.empty());
  for (std::size_t report = 0; report < bytes.size(); report += kReportLength)
    bytes[report] = kVendorReportId;
  testbed.LoadScript(kShared, ReportScript(bytes, kReportLength));

  EXPECT_THAT(ListedPaths(), ::testing::ElementsAre(kShared));
  RunScenario("dorvel-commands");
  EXPECT_TRUE(ScriptDone(kShared));
}

}  // namespace
}  // namespace velmar::native_testing
