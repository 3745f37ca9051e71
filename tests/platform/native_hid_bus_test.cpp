/*
 * Tests the native hidraw helpers against a fake sysfs built in a TempDir. makeHidBus must refuse
 * a path that does not exist. hidrawWritableCollection reads a node's report descriptor to find a
 * collection it may write and that collection's report length. hidrawBusPath follows the class
 * folder's links to name the USB device above a node, and falls back to the node's own path when
 * there is none.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/native/hidraw_sysfs.h"
#include "platform/native/native_services.h"
#include "tests/platform/native_temp_dir.h"

namespace velmar::platform::native {
namespace {

// 63 output bytes without report ids.
const std::string kDescriptor("\x06\x00\xFF\x09\x01\xA1\x01\x75\x08\x95\x3F\x09\x02\x91\x02\xC0",
                              16);
// The same reports in a keyboard's collection.
const std::string kKeyboardDescriptor(
    "\x05\x01\x09\x06\xA1\x01\x75\x08\x95\x3F\x09\x02\x91\x02\xC0", 15);

TEST(NativeHidBusTest, BadPathDoesNotOpen) {
  fixtures::TempDir dir;
  EXPECT_EQ(makeHidBus(dir.path())->open("/nonexistent/hidraw0"), nullptr);
}

TEST(NativeHidBusTest, WritableCollectionFromTheSysfsDescriptor) {
  fixtures::TempDir sysfs;
  // Each folder is named after the node's name without /dev/, so /dev/hidraw3 reads
  // hidraw3/device/report_descriptor.
  sysfs.write("hidraw3/device/report_descriptor", kDescriptor);
  // Only the first ten bytes, which leaves the descriptor cut off in the middle.
  sysfs.write("hidraw4/device/report_descriptor", kDescriptor.substr(0, 10));  // cut off
  sysfs.write("hidraw6/device/report_descriptor", kKeyboardDescriptor);
  sysfs.write("hidraw/device/report_descriptor", kDescriptor);

  // 64 is the 63 output bytes plus one byte, the place of the report id the multi-collection tests
  // write into the first byte.
  const struct {
    const char* devicePath;
    std::size_t length;  // 0: no collection to write to
  } cases[] = {
      {"/dev/hidraw3", 64},
      {"/dev/hidraw4", 0},   // malformed descriptor
      {"/dev/hidraw5", 0},   // no descriptor
      {"/dev/hidraw6", 0},   // a keyboard only
      {"/dev/hidraw", 0},    // no device number
      {"/dev/hidraw3x", 0},  //
      {"/dev/event3", 0},    //
      {"", 0},
  };
  for (const auto& c : cases) {
    const auto collection = hidrawWritableCollection(sysfs.path(), c.devicePath);
    // A missing collection is compared as length 0, the same as the cases' marker for "no
    // collection to write to".
    EXPECT_EQ(collection ? collection->length : 0, c.length) << c.devicePath;
  }
}

// The class folder's links lead into the device tree, as the kernel lays it out.
TEST(NativeHidBusTest, BusPathIsTheUsbDeviceAboveTheHidNode) {
  fixtures::TempDir sysfs;
  const std::filesystem::path devices = sysfs.path() / "devices";
  const std::filesystem::path hub =
      devices / "pci0000:00/0000:00:14.0/usb1/1-2/1-2.3/1-2.3:1.0/0003:1753:0101.0004";
  std::filesystem::create_directories(hub);
  // A uhid device lives under virtual/misc rather than under a USB hub, so its node has no USB
  // device above it.
  std::filesystem::create_directories(devices / "virtual/misc/uhid/0003:1753:0101.0005");
  std::filesystem::create_directories(sysfs.path() / "class/hidraw2");
  std::filesystem::create_directories(sysfs.path() / "class/hidraw3");
  std::filesystem::create_directory_symlink(hub, sysfs.path() / "class/hidraw2/device");
  std::filesystem::create_directory_symlink(devices / "virtual/misc/uhid/0003:1753:0101.0005",
                                            sysfs.path() / "class/hidraw3/device");

  const std::filesystem::path classFolder = sysfs.path() / "class";
  // The answer is the USB device's folder, 1-2.3, above the interface folder 1-2.3:1.0 and the HID
  // device folder.
  EXPECT_EQ(hidrawBusPath(classFolder, "/dev/hidraw2"), "1-2.3");
  // Where no USB device is found, the device path itself comes back unchanged.
  EXPECT_EQ(hidrawBusPath(classFolder, "/dev/hidraw3"), "/dev/hidraw3") << "not on USB";
  EXPECT_EQ(hidrawBusPath(classFolder, "/dev/hidraw9"), "/dev/hidraw9") << "no such node";
}

}  // namespace
}  // namespace velmar::platform::native
