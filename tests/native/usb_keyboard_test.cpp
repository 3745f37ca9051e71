// Dorvel and Ilvar keyboards on hidraw, reached through hidapi and libudev as on a real machine.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <tuple>

#include "dorvel/dorvel_32.h"
#include "platform/hid_bus.h"
#include "platform/platform.h"
#include "tests/native/scenarios.h"
#include "tests/native/usb_keyboard_fixture.h"

namespace velmar::native_testing {
namespace {

// The recorded traffic becomes the node's script before the scenario runs, so each write is
// checked as it happens; ScriptDone then shows that nothing expected was left unwritten.
TEST_F(UsbKeyboard, DiscoveryOpensTheKeyboardByItsBuiltInIds) {
  AddDorvel();
  ExpectTrafficOf("dorvel-open");
  RunScenario("dorvel-open");
  EXPECT_EQ(IsDorvelUsbOn(), 1);
  EXPECT_TRUE(ScriptDone(kDorvel));
}

// Exactly one entry is expected: the other HID device from SetUp must not be listed, and the
// keyboard's node must not appear twice.
TEST_F(UsbKeyboard, EnumerationListsEachWritableNodeOnceWithItsIds) {
  AddDorvel();
  std::vector<std::tuple<std::string, int, int>> listed;
  for (const platform::HidDeviceInfo& device : platform::hidBus().enumerate())
    listed.emplace_back(device.path, device.attributes.vendorId, device.attributes.productId);
  // The mouse has nothing but its mouse collection.
  EXPECT_THAT(listed, ::testing::ElementsAre(std::tuple(kDorvel, 0x1753, 0x0101)));
}

// With no configured ids this product is not opened, so the empty script would abort on any
// report.
TEST_F(UsbKeyboard, ConfiguredIdsAreNeededForAnotherProduct) {
  testbed.AddDevices("usb/configured_keyboard.umockdev");
  testbed.LoadIoctl(kDorvel, "usb/dorvel_keyboard.ioctl");
  testbed.LoadScript(kDorvel, ReportScript({}, kReportLength));
  RunScenario("dorvel-open");
  EXPECT_EQ(IsDorvelUsbOn(), 0);
  EXPECT_TRUE(ScriptDone(kDorvel));
}

// This is the same fixture as the test above and only the INI file differs, so the successful open
// comes from the configured ids.
TEST_F(UsbKeyboard, DiscoveryOpensTheKeyboardByTheIdsOfTheIniFile) {
  testbed.AddDevices("usb/configured_keyboard.umockdev");
  testbed.LoadIoctl(kDorvel, "usb/dorvel_keyboard.ioctl");
  testbed.WriteConfigKey("SOFTWARE/VELMAR/Dorvel USB/1.0.ini", "Vend=ABCD;\nProd=0001;\n");
  ExpectTrafficOf("dorvel-open");
  RunScenario("dorvel-open");
  EXPECT_EQ(IsDorvelUsbOn(), 1);
  EXPECT_TRUE(ScriptDone(kDorvel));
}

class UsbScenario : public UsbKeyboard, public ::testing::WithParamInterface<const char*> {};

TEST_P(UsbScenario, WritesWhatTheVirtualKeyboardReceived) {
  AddDorvel();
  ExpectTrafficOf(GetParam());
  RunScenario(GetParam());
  EXPECT_TRUE(ScriptDone(kDorvel));
}

INSTANTIATE_TEST_SUITE_P(Dorvel, UsbScenario,
                         ::testing::Values("dorvel-program", "dorvel-commands"),
                         [](const auto& info) {
                           // Test names allow only letters, digits and underscores, so dashes are
                           // dropped, e.g. dorvel-program becomes dorvelprogram.
                           std::string name = info.param;
                           std::erase(name, '-');
                           return name;
                         });

TEST_F(UsbKeyboard, IlvarKeyboardIsProgrammedThroughItsLibrary) {
  testbed.AddDevices("usb/ilvar_keyboard.umockdev");
  testbed.LoadIoctl(kDorvel, "usb/dorvel_keyboard.ioctl");
  // The expected bytes come from the Ilvar virtual device, yet they are received at the same
  // hidraw0 node the Dorvel tests use.
  const std::vector<std::uint8_t> expected = VirtualKeyboardTraffic("ilvar-program", "usb-ilvar");
  ASSERT_FALSE(expected.empty());
  // Read at the node's end: the library closes the keyboard and opens it again in
  // IlvarProgKeyboard, and umockdev would play a script from its start at that opening.
  KeyboardEnd keyboard(testbed, kDorvel, expected.size() / kReportLength);
  RunScenario("ilvar-program");
  EXPECT_EQ(keyboard.Received(), expected);
}

TEST_F(UsbKeyboard, NodeWithoutPermissionFailsWithOneMessageNamingTheRule) {
  AddDorvel();
  testbed.LoadScript(kDorvel, ReportScript({}, kReportLength));
  // Dropping the leading slash makes the node path join below the testbed root; the node is a
  // link, and the file it names loses all permissions.
  const std::filesystem::path pty = std::filesystem::read_symlink(testbed.Dir() / &kDorvel[1]);
  ASSERT_EQ(::chmod(pty.c_str(), 0), 0);
  // The root folder gets 0755 so the unprivileged user can still reach the node and be refused by
  // its own mode.
  ASSERT_EQ(::chmod(testbed.Dir().c_str(), 0755), 0);
  // Root opens any node; a user without the rule's access is what the machine meets.
  if (::geteuid() == 0) {
    // Saved uid 0 lets TearDown become root again, and the flag tells it to.
    ASSERT_EQ(::setresuid(65534, 65534, 0), 0);
    droppedPrivileges_ = true;
  }

  ::testing::internal::CaptureStderr();
  OpenDorvel();
  EXPECT_EQ(DispStr("sem acesso"), 0);
  EXPECT_EQ(IsDorvelUsbOn(), 0);
  const std::string told = ::testing::internal::GetCapturedStderr();
  std::size_t times = 0;
  // Counting the rule's name makes sure the permission failure is reported once, although both
  // OpenDorvel and DispStr run.
  for (std::size_t at = told.find("60-velmar-keyboards.rules"); at != std::string::npos;
       at = told.find("60-velmar-keyboards.rules", at + 1))
    ++times;
  EXPECT_EQ(times, 1u) << told;
}

}  // namespace
}  // namespace velmar::native_testing
