/*
 * Builds HID report descriptors from small byte pieces and runs writableCollection over a table of
 * cases. For each case it expects either no collection or the report id and length to write. The
 * cases cover which top-level collection is chosen, how long its report is, and which malformed
 * inputs give no answer at all.
 */
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "platform/native/hid_report_descriptor.h"

namespace velmar::platform::native {
namespace {

using Bytes = std::vector<std::uint8_t>;

// a is taken by value and appended to, so descriptors can be written as sums of pieces without
// changing the originals.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// A top-level collection of usage `page`:`usage` holding `items`.
Bytes collection(std::uint8_t page, std::uint8_t usage, const Bytes& items) {
  return Bytes{0x05, page, 0x09, usage, 0xA1, 0x01} + items + Bytes{0xC0};
}
Bytes vendor(const Bytes& items) {
  return Bytes{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01} + items + Bytes{0xC0};
}
// The id is one byte, so the "above 255" case writes its item by hand.
Bytes reportId(std::uint8_t id) {
  return {0x85, id};
}
// `count` bytes of output (report size 8).
Bytes outputBytes(std::uint8_t count) {
  return {0x75, 0x08, 0x95, count, 0x91, 0x02};
}
Bytes inputBytes(std::uint8_t count) {
  return {0x75, 0x08, 0x95, count, 0x81, 0x02};
}

// A boot keyboard: 8 bytes in, the 5 LED bits and 3 of padding out.
const Bytes kBootKeyboard =
    collection(0x01, 0x06, {0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01,
                            0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08, 0x81, 0x01, 0x95, 0x05,
                            0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02, 0x95, 0x01,
                            0x75, 0x03, 0x91, 0x01, 0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65,
                            0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00});
// 64 bytes in and 63 out, with no report ids, which gives {0, 64}.
const Bytes kVendor63 = vendor(inputBytes(64) + outputBytes(63));

// An empty expected means either no writable collection or a malformed descriptor; the two are not
// told apart.
struct DescriptorCase {
  const char* name;
  Bytes descriptor;
  std::optional<CollectionOutput> expected;
};

// The bit total the huge-size case stops at instead of wrapping.
const std::uint64_t kAllBits = std::numeric_limits<std::uint64_t>::max();

// Lengths are one byte more than the chosen report's output bytes, and reportId is 0 when the
// descriptor uses none, so 63 unnumbered bytes give {0, 64}. With ids, the keyboard's 40 bytes are
// passed over and the vendor's id 2 with 15 bytes gives {2, 16}. An id that appears twice adds its
// pieces, 7 + 10 = 17, so it gives {1, 18}. With huge sizes the bits stop at kAllBits: kAllBits /
// 8 whole bytes, one more for the 7 bits left over, and one more as always, hence kAllBits / 8 +
// 2.
const DescriptorCase kCases[] = {
    // Which collection
    {"vendor collection without report ids", kVendor63, CollectionOutput{0, 64}},
    {"keyboard only", kBootKeyboard, std::nullopt},
    {"keypad and mouse only",
     collection(0x01, 0x07, outputBytes(1)) + collection(0x01, 0x02, outputBytes(1)), std::nullopt},
    {"keyboard and vendor with report ids: the vendor's id and its own length",
     collection(0x01, 0x06, reportId(1) + inputBytes(8) + outputBytes(40)) +
         vendor(reportId(2) + outputBytes(15)),
     CollectionOutput{2, 16}},
    {"keyboard, mouse and vendor",
     kBootKeyboard + collection(0x01, 0x02, inputBytes(4)) + vendor(outputBytes(31)),
     CollectionOutput{0, 32}},
    {"a collection without output is passed over",
     vendor(inputBytes(8)) + collection(0x0C, 0x01, reportId(4) + outputBytes(9)),
     CollectionOutput{4, 10}},
    {"the first of a collection's output reports",
     vendor(reportId(2) + outputBytes(15) + reportId(3) + outputBytes(40)),
     CollectionOutput{2, 16}},
    {"a report's items summed across other reports",
     vendor(reportId(1) + outputBytes(7) + reportId(2) + outputBytes(16) + reportId(1) +
            outputBytes(10)),
     CollectionOutput{1, 18}},
    {"nested collections count for their top-level one",
     vendor(Bytes{0x09, 0x02, 0xA1, 0x02} + outputBytes(20) + Bytes{0xC0}) + kVendor63,
     CollectionOutput{0, 21}},
    {"a keyboard's nested vendor collection stays the keyboard's",
     collection(0x01, 0x06,
                Bytes{0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x02} + outputBytes(20) + Bytes{0xC0}) +
         kVendor63,
     CollectionOutput{0, 64}},
    {"a usage naming its own page",
     Bytes{0x06, 0x00, 0xFF, 0x0B, 0x06, 0x00, 0x01, 0x00, 0xA1, 0x01} + outputBytes(8) +
         Bytes{0xC0} + kVendor63,
     CollectionOutput{0, 64}},
    {"output outside any collection is no collection's", outputBytes(10) + kVendor63,
     CollectionOutput{0, 64}},
    {"pop restores pushed globals",
     vendor(Bytes{0x75, 0x08, 0x95, 0x04, 0xA4, 0x95, 0x20, 0x85, 0x07, 0xB4, 0x91, 0x02}),
     CollectionOutput{0, 5}},
    // How long
    {"bits round up to a byte", vendor({0x75, 0x01, 0x95, 0x0D, 0x91, 0x02}),
     CollectionOutput{0, 3}},
    {"four-byte item data",
     vendor({0x77, 0x08, 0x00, 0x00, 0x00, 0x97, 0x02, 0x00, 0x00, 0x00, 0x91, 0x02}),
     CollectionOutput{0, 3}},
    {"long item skipped whole",
     vendor(Bytes{0xFE, 0x06, 0x00, 0x75, 0x08, 0x95, 0x20, 0x91, 0x02} + outputBytes(4)),
     CollectionOutput{0, 5}},
    {"huge sizes saturate instead of wrapping",
     vendor({0x77, 0xFF, 0xFF, 0xFF, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0xFF, 0x91, 0x02, 0x91, 0x02}),
     CollectionOutput{0, static_cast<std::size_t>(kAllBits / 8 + 2)}},
    {"empty", {}, std::nullopt},
    // Malformed
    {"short item cut off", Bytes{0x75, 0x08, 0x95}, std::nullopt},
    {"four-byte item cut off", kVendor63 + Bytes{0x27, 0xFF, 0xFF}, std::nullopt},
    {"long item header cut off", kVendor63 + Bytes{0xFE, 0x02}, std::nullopt},
    {"long item data cut off", kVendor63 + Bytes{0xFE, 0x05, 0x00, 0x01, 0x02}, std::nullopt},
    {"pop without push", vendor(Bytes{0xB4} + outputBytes(1)), std::nullopt},
    {"collection never closed", Bytes(kVendor63.begin(), kVendor63.end() - 1), std::nullopt},
    {"end collection without a collection", kVendor63 + Bytes{0xC0}, std::nullopt},
    {"report id 0", vendor(Bytes{0x85, 0x00} + outputBytes(1)), std::nullopt},
    {"report id above 255", vendor(Bytes{0x86, 0x00, 0x01} + outputBytes(1)), std::nullopt},
};

TEST(NativeHidReportDescriptorTest, WritableCollection) {
  for (const DescriptorCase& c : kCases) {
    const auto found = writableCollection(c.descriptor);
    // A mismatch in presence ends the whole test here, so later cases go unchecked, and the lines
    // below never read an empty expected.
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.name;
    // Cases that expect nothing have nothing more to compare.
    if (!found) continue;
    EXPECT_EQ(found->reportId, c.expected->reportId) << c.name;
    EXPECT_EQ(found->length, c.expected->length) << c.name;
  }
}

}  // namespace
}  // namespace velmar::platform::native
