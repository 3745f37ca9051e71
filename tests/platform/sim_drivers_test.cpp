/*
 * Exercises the simulated driver layer reached through drivers(): the service manager and its
 * driver service, the NT and 9x device handles with their port controls, and the private system
 * directory. Each test first sets the simulator up through the VelmarSim functions, by attaching a
 * keyboard, choosing a service fault or choosing a platform, and then makes the calls under test.
 * The NT device opens only while the driver service runs.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <array>

#include <filesystem>
#include <string>

#include "platform/platform.h"
#include "platform/velmar_sim.h"

namespace velmar::platform {
namespace {

// Returns null both when the manager cannot be opened with the given access and when it has no
// driver service, so callers see either failure the same way.
std::unique_ptr<Service> openDriverService(
    ServiceManagerAccess access = ServiceManagerAccess::Full) {
  auto opened = drivers().openServiceManager(access);
  return opened.manager ? opened.manager->openService(kDriverService) : nullptr;
}

TEST(SimDriverService, DeviceOpensOnlyWhileTheServiceRuns) {
  ASSERT_EQ(VelmarSimAttach("at-dorvel"), 1);
  // Before the service starts, the device cannot be opened.
  EXPECT_EQ(drivers().openDevice(kNtDriverDevice), nullptr);
  auto service = openDriverService();
  ASSERT_NE(service, nullptr);
  EXPECT_TRUE(service->start());
  // A second start fails while the first one still runs.
  EXPECT_FALSE(service->start()) << "already running";
  EXPECT_EQ(VelmarSimServiceRunning(), 1);

  auto device = drivers().openDevice(kNtDriverDevice);
  ASSERT_NE(device, nullptr);
  // The buffer names the port in its first two bytes, 0x60 then 0x00, and then the byte to write;
  // the keyboard's answer is read back below.
  const std::array<std::uint8_t, 3> write{0x60, 0x00, 0xE4};
  EXPECT_TRUE(device->control(kIoctlWritePort, write, {}));
  std::array<std::uint8_t, 1> value{};
  const std::array<std::uint8_t, 2> status{0x64, 0x00};
  // Bit 0 of status port 0x64 is set while an answer waits in data port 0x60.
  EXPECT_TRUE(device->control(kIoctlReadPort, status, value));
  EXPECT_EQ(value[0] & 0x01, 0x01) << "the keyboard answered";
  const std::array<std::uint8_t, 2> data{0x60, 0x00};
  EXPECT_TRUE(device->control(kIoctlReadPort, data, value));
  EXPECT_EQ(value[0], 0xFA);

  EXPECT_TRUE(service->stop());
  // Stopping the service closes the device again.
  EXPECT_EQ(drivers().openDevice(kNtDriverDevice), nullptr);
}

// Each VelmarSimSetService mode breaks the table differently: "absent" has no driver service until
// createService makes one, "denied" refuses full access, "startfails" lets start fail, and an
// unknown mode is refused with 0.
TEST(SimDriverService, FaultsOfTheServiceTable) {
  ASSERT_EQ(VelmarSimSetService("absent"), 1);
  EXPECT_EQ(openDriverService(), nullptr);
  auto opened = drivers().openServiceManager(ServiceManagerAccess::Full);
  ASSERT_NE(opened.manager, nullptr);
  EXPECT_TRUE(
      opened.manager->createService(kDriverService, "kbdorvel", "System32\\Drivers\\kbdorvel.sys"));
  EXPECT_FALSE(opened.manager->createService(kDriverService, "kbdorvel", "x")) << "exists now";
  EXPECT_NE(openDriverService(), nullptr);

  ASSERT_EQ(VelmarSimSetService("denied"), 1);
  auto denied = drivers().openServiceManager(ServiceManagerAccess::Full);
  EXPECT_EQ(denied.manager, nullptr);
  EXPECT_TRUE(denied.accessDenied);
  // With full access denied, read-only access still reaches the service.
  EXPECT_NE(openDriverService(ServiceManagerAccess::ReadOnly), nullptr);

  ASSERT_EQ(VelmarSimSetService("startfails"), 1);
  EXPECT_FALSE(openDriverService()->start());
  EXPECT_EQ(VelmarSimSetService("broken"), 0);
}

TEST(SimDriverService, The9xDeviceOpensOnlyOn9x) {
  EXPECT_EQ(drivers().openDevice(k9xDriverDevice), nullptr);
  ASSERT_EQ(VelmarSimSetPlatform("9x"), 1);
  auto device = drivers().openDevice(k9xDriverDevice);
  ASSERT_NE(device, nullptr);
  std::array<std::uint8_t, 3> echo{};
  const std::array<std::uint8_t, 3> write{0x60, 0xE0, 0xE0};
  // On 9x the output buffer comes back holding the same three bytes that were written.
  EXPECT_TRUE(device->control(kIoctlWritePort, write, echo));
  EXPECT_EQ(echo, write);
}

// systemDirectory must make its own folder rather than follow a link laid at a foreseeable name.
TEST(SimDriverService, SystemDirectoryIsAFreshPrivateFolderWithDrivers) {
  // Where the folder used to be, foreseeable from the process id: a link someone else laid.
  const std::filesystem::path foreseen =
      std::filesystem::temp_directory_path() / ("velmar-sim-" + std::to_string(getpid()));
  const std::filesystem::path elsewhere = foreseen.string() + "-elsewhere";
  std::filesystem::create_directories(elsewhere);
  // If systemDirectory followed this link, its Drivers folder would appear inside elsewhere.
  std::filesystem::create_directory_symlink(elsewhere, foreseen);

  const std::filesystem::path system = drivers().systemDirectory();
  const std::filesystem::path folder = system.parent_path();
  EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
  std::filesystem::remove(foreseen);
  std::filesystem::remove(elsewhere);
  // Checked before anything is removed: this test must never touch a real system folder.
  ASSERT_EQ(folder.parent_path(), std::filesystem::temp_directory_path());
  ASSERT_TRUE(folder.filename().string().starts_with("velmar-sim-")) << folder;
  // symlink_status looks at the folder itself, so a link cannot pass; the mode must be owner read,
  // write and execute only.
  EXPECT_EQ(std::filesystem::symlink_status(folder).permissions(),
            std::filesystem::perms::owner_all);
  EXPECT_TRUE(std::filesystem::is_directory(system / "Drivers"));
  // A second call returns the same path rather than a new folder.
  EXPECT_EQ(drivers().systemDirectory(), system) << "one folder for the process";
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace velmar::platform
