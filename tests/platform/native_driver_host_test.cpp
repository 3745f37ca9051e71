/*
 * Tests the native driver host and port I/O built on a SerioKeyboard over a FakeSerioTree. In that
 * tree serio0 starts with atkbd and already has raw node 0, a plain file that keeps every byte
 * written. The checks read serio0's drvctl text and the node's contents. They show that opening
 * the device or starting the service binds nothing, that the first port write binds serio_raw, and
 * that stopping the service hands the port back to atkbd. No FakeKernel runs here, so drvctl holds
 * only the last driver written.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "platform/native/native_services.h"
#include "tests/platform/fake_serio_tree.h"

namespace velmar::platform::native {
namespace {

class NativeDriverHostTest : public ::testing::Test {
 protected:
  // Added before any SerioKeyboard exists, so every test's keyboard finds the node ready.
  NativeDriverHostTest() { node_ = tree_.addRawNode(0); }

  // Each call builds a separate SerioKeyboard; tests that need one binding keep a single instance
  // and pass it to both factories.
  std::shared_ptr<SerioKeyboard> keyboard() {
    return std::make_shared<SerioKeyboard>(tree_.roots());
  }

  fixtures::FakeSerioTree tree_;
  std::filesystem::path node_;
};

TEST_F(NativeDriverHostTest, NtDeviceSendsToTheKeyboardAfterTheHostIsGone) {
  auto host = makeDriverHost(keyboard(), tree_.dir().path());
  auto device = host->openDevice(kNtDriverDevice);
  ASSERT_NE(device, nullptr);
  // The device is used only after the host is released, so its writes must not depend on the host
  // staying alive.
  host.reset();
  EXPECT_EQ(tree_.driverControlText(), "") << "opening binds nothing";

  // The node receives only the last of the three bytes; the 0x60 names the port, just as in
  // ports->write(0x60, ...).
  const std::array<std::uint8_t, 3> write{0x60, 0x00, 0xE0};
  EXPECT_TRUE(device->control(kIoctlWritePort, write, {}));
  EXPECT_EQ(tree_.driverControlText(), "serio_raw");
  EXPECT_EQ(fixtures::contents(node_), "\xE0");

  // Set to 0xAA beforehand, so reading 0x00 proves the read filled the buffer rather than leaving
  // it untouched.
  std::array<std::uint8_t, 1> out{0xAA};
  const std::array<std::uint8_t, 2> status{0x64, 0x00};
  EXPECT_TRUE(device->control(kIoctlReadPort, status, out));
  EXPECT_EQ(out[0], 0x00) << "this node never answers";
}

TEST_F(NativeDriverHostTest, PortsAndDriverDeviceShareOneBinding) {
  auto shared = keyboard();
  auto ports = makePortIo(shared);
  auto device = makeDriverHost(shared, tree_.dir().path())->openDevice(kNtDriverDevice);
  ASSERT_NE(device, nullptr);

  EXPECT_TRUE(ports->write(0x60, 0xE2));
  const std::array<std::uint8_t, 3> write{0x60, 0x00, 0xE4};
  EXPECT_TRUE(device->control(kIoctlWritePort, write, {}));
  // Both writes arrive in order in the same node file, one through the port object and one through
  // the device.
  EXPECT_EQ(fixtures::contents(node_), "\xE2\xE4") << "one node opened once";
}

TEST_F(NativeDriverHostTest, PortsListTheKeyboardPortWithTheDriverHoldingIt) {
  auto ports = makePortIo(keyboard());
  auto listed = [&] {
    std::vector<std::pair<std::string, std::string>> found;
    for (const KeyboardPortInfo& port : ports->keyboardPorts())
      found.emplace_back(port.port, port.driver);
    return found;
  };
  using Found = std::vector<std::pair<std::string, std::string>>;
  // Only serio0 is listed; serio1, held by psmouse, is left out.
  EXPECT_EQ(listed(), (Found{{"serio0", "atkbd"}})) << "the mouse port is no keyboard's";
  tree_.setDriver("serio0", "serio_raw");
  EXPECT_EQ(listed(), (Found{{"serio0", "serio_raw"}})) << "left raw by a killed process";
  // With psmouse holding serio0 the list is empty, so a port is a keyboard port by its driver, not
  // by its name.
  tree_.setDriver("serio0", "psmouse");
  EXPECT_EQ(listed(), Found{});
}

TEST_F(NativeDriverHostTest, OnlyTheNtDeviceOpens) {
  auto host = makeDriverHost(keyboard(), tree_.dir().path());
  for (std::string_view name :
       {k9xDriverDevice, std::string_view("\\\\.\\other"), std::string_view("")}) {
    // The 9x device, any other name and the empty name all give nullptr.
    EXPECT_EQ(host->openDevice(name), nullptr) << name;
  }
}

TEST_F(NativeDriverHostTest, ServiceIsInstalledStartsWhenThePortMayBeBoundAndStopGivesItBack) {
  auto shared = keyboard();
  auto host = makeDriverHost(shared, tree_.dir().path());
  auto opened = host->openServiceManager(ServiceManagerAccess::ReadOnly);
  ASSERT_NE(opened.manager, nullptr);
  EXPECT_FALSE(opened.accessDenied);

  EXPECT_EQ(opened.manager->openService("other"), nullptr);
  EXPECT_FALSE(opened.manager->createService(kDriverService, "Dorvel", "kbdorvel.sys"))
      << "already installed";
  auto service = opened.manager->openService(kDriverService);
  ASSERT_NE(service, nullptr);
  EXPECT_TRUE(service->start());
  // Starting the service leaves drvctl untouched; only the later port write binds serio_raw.
  EXPECT_EQ(tree_.driverControlText(), "") << "starting binds nothing";

  EXPECT_TRUE(makePortIo(shared)->write(0x60, 0xE0));
  EXPECT_EQ(tree_.driverControlText(), "serio_raw");
  EXPECT_TRUE(service->stop());
  // Stopping writes atkbd back, which returns the port to the keyboard driver.
  EXPECT_EQ(tree_.driverControlText(), "atkbd");
}

TEST_F(NativeDriverHostTest, FullServiceManagerAccessTakesRoot) {
  auto opened = makeDriverHost(keyboard(), tree_.dir().path())
                    ->openServiceManager(ServiceManagerAccess::Full);
  // The expected result follows the effective user, so the test passes both as root and not;
  // exactly one of manager and accessDenied holds.
  const bool root = ::geteuid() == 0;
  EXPECT_EQ(opened.manager != nullptr, root);
  EXPECT_EQ(opened.accessDenied, !root);
}

TEST_F(NativeDriverHostTest, WithoutKeyboardPortNothingOpensOrStarts) {
  // With psmouse on serio0 there is no keyboard port: the device does not open, and the service
  // opens but will not start.
  tree_.setDriver("serio0", "psmouse");
  auto host = makeDriverHost(keyboard(), tree_.dir().path());
  EXPECT_EQ(host->openDevice(kNtDriverDevice), nullptr);
  auto service =
      host->openServiceManager(ServiceManagerAccess::ReadOnly).manager->openService(kDriverService);
  ASSERT_NE(service, nullptr);
  EXPECT_FALSE(service->start());
}

TEST_F(NativeDriverHostTest, SystemDirectoryIsTheOneGiven) {
  EXPECT_EQ(makeDriverHost(keyboard(), "/opt/velmar/system")->systemDirectory(),
            "/opt/velmar/system");
}

}  // namespace
}  // namespace velmar::platform::native
