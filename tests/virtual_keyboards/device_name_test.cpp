/*
 * Tests parseDeviceName, which reads a keyboard name and returns its kind, vendor and product ids,
 * a file tag and an optional serial number. It also tests splitDeviceList, which splits a
 * comma-separated list of names. Accepted forms are a bare kind name, or kind:vendor:product with
 * one to four hex digits for each id, and either form may end in @serial. A bare USB name gets the
 * default ids shown in the first cases, while at-dorvel gets zero ids and takes neither suffix.
 * The file tag turns the colons into dashes and keeps the @serial part.
 */
#include "virtual_keyboards/device_name.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmar::sim {
namespace {

struct ValidName {
  std::string text;
  DeviceKind kind;
  std::uint16_t vendorId;
  std::uint16_t productId;
  std::string fileTag;
  // This is empty by default, so cases without '@' do not have to give a serial.
  std::string serialNumber = {};
};

void PrintTo(const ValidName& c, std::ostream* out) {
  *out << c.text;
}

class DeviceNameTest : public ::testing::TestWithParam<ValidName> {};

TEST_P(DeviceNameTest, ParsesKindIdsAndFileTag) {
  const ValidName& c = GetParam();
  const std::optional<DeviceName> device = parseDeviceName(c.text);
  ASSERT_TRUE(device);
  EXPECT_EQ(device->kind, c.kind);
  EXPECT_EQ(device->vendorId, c.vendorId);
  EXPECT_EQ(device->productId, c.productId);
  // The name field holds the whole input unchanged, including any ids and serial.
  EXPECT_EQ(device->name, c.text);
  EXPECT_EQ(device->fileTag, c.fileTag);
  EXPECT_EQ(device->serialNumber, c.serialNumber);
}

// "usb-dorvel:F:aB" shows that digits of either case are accepted, and so are fewer than four
// digits. The file tag keeps the digits as they were typed.
INSTANTIATE_TEST_SUITE_P(
    Sim, DeviceNameTest,
    ::testing::Values(ValidName{"usb-dorvel", DeviceKind::UsbDorvel, 0x1753, 0x0101, "usb-dorvel"},
                      ValidName{"usb-ilvar", DeviceKind::UsbIlvar, 0x1753, 0x0301, "usb-ilvar"},
                      ValidName{"at-dorvel", DeviceKind::AtDorvel, 0, 0, "at-dorvel"},
                      ValidName{"usb-dorvel:abcd:0001", DeviceKind::UsbDorvel, 0xABCD, 0x0001,
                                "usb-dorvel-abcd-0001"},
                      ValidName{"usb-ilvar:1234:5678", DeviceKind::UsbIlvar, 0x1234, 0x5678,
                                "usb-ilvar-1234-5678"},
                      ValidName{"usb-dorvel:F:aB", DeviceKind::UsbDorvel, 0x000F, 0x00AB,
                                "usb-dorvel-F-aB"},
                      ValidName{"usb-ilvar:0:0000", DeviceKind::UsbIlvar, 0, 0, "usb-ilvar-0-0000"},
                      ValidName{"usb-dorvel@K0001", DeviceKind::UsbDorvel, 0x1753, 0x0101,
                                "usb-dorvel@K0001", "K0001"},
                      ValidName{"usb-ilvar:abcd:0001@a-b_9", DeviceKind::UsbIlvar, 0xABCD, 0x0001,
                                "usb-ilvar-abcd-0001@a-b_9", "a-b_9"}));

class DeviceNameRejectTest : public ::testing::TestWithParam<std::string> {};

TEST_P(DeviceNameRejectTest, NamesNoKeyboard) {
  EXPECT_FALSE(parseDeviceName(GetParam()));
}

// The rejected names include: any change of case or added spaces; ids on at-dorvel; empty, missing
// or extra id fields; five digits; non-hex, signed or 0x-prefixed ids; and the dash form, which is
// only a file tag. Also rejected are an empty serial, a serial containing a space, '/' or a second
// '@', a serial on at-dorvel, and ids placed after the serial.
INSTANTIATE_TEST_SUITE_P(
    Sim, DeviceNameRejectTest,
    ::testing::Values("", "none", "USB-DORVEL", "Usb-dorvel", "usb-dorvel ", " usb-dorvel",
                      "usb-dorvelx", "usb", "at-dorvel:1:2", "usb-dorvel:", "usb-dorvel:1",
                      "usb-dorvel:1:", "usb-dorvel::1", "usb-dorvel:12345:1", "usb-dorvel:1:12345",
                      "usb-dorvel:1:2:3", "usb-dorvel:g:1", "usb-dorvel:1:G", "usb-dorvel:+1:1",
                      "usb-ilvar:1:-1", "usb-ilvar:0x1:1", "usb-dorvel-abcd-0001", "usb-dorvel@",
                      "at-dorvel@K1", "usb-dorvel@K 1", "usb-dorvel@K/1", "usb-dorvel@K@1",
                      "usb-dorvel@K1:1:2"));

struct ListCase {
  std::string list;
  std::vector<std::string> names;
};

void PrintTo(const ListCase& c, std::ostream* out) {
  *out << ::testing::PrintToString(c.list);
}

class DeviceListTest : public ::testing::TestWithParam<ListCase> {};

// Items are trimmed of spaces and tabs and kept in order. Only lowercase "none" and blank items
// are dropped. "None" and "bogus" pass through because splitting does not check the names.
TEST_P(DeviceListTest, SplitsOnCommasAndDropsBlanksAndNone) {
  EXPECT_EQ(splitDeviceList(GetParam().list), GetParam().names);
}

INSTANTIATE_TEST_SUITE_P(Sim, DeviceListTest,
                         ::testing::Values(ListCase{"", {}}, ListCase{"none", {}},
                                           ListCase{" , ,\t", {}},
                                           ListCase{"usb-dorvel", {"usb-dorvel"}},
                                           ListCase{" usb-dorvel , at-dorvel,usb-ilvar:1:2 ",
                                                    {"usb-dorvel", "at-dorvel", "usb-ilvar:1:2"}},
                                           ListCase{"none,usb-ilvar,,none", {"usb-ilvar"}},
                                           ListCase{"None,bogus", {"None", "bogus"}}));

}  // namespace
}  // namespace velmar::sim
