/*
 * Finds the output report a program may write from a HID report descriptor. Items are walked one
 * by one, keeping the global state (with push and pop), the first usage since the last main item,
 * and the collection depth. Each depth-0 collection records whether its usage marks it as kept by
 * the system, and it sums the bits of the output items carrying its first output report id. The
 * first collection not kept and having output bits gives the answer. Truncated items, a bad report
 * id, unbalanced collections or a pop with nothing pushed give nullopt.
 */
#include "platform/native/hid_report_descriptor.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace velmar::platform::native {
namespace {

// A long item is this prefix, a data size byte and a tag byte, then the data; it is skipped whole.
constexpr std::uint8_t kLongItem = 0xFE;

// Item types and tags of the short items that decide which collection is written, and how.
constexpr unsigned kTypeMain = 0;
constexpr unsigned kTypeGlobal = 1;
constexpr unsigned kTypeLocal = 2;
constexpr unsigned kTagOutput = 0x9;
constexpr unsigned kTagCollection = 0xA;
constexpr unsigned kTagEndCollection = 0xC;
constexpr unsigned kTagUsagePage = 0x0;
constexpr unsigned kTagReportSize = 0x7;
constexpr unsigned kTagReportId = 0x8;
constexpr unsigned kTagReportCount = 0x9;
constexpr unsigned kTagPush = 0xA;
constexpr unsigned kTagPop = 0xB;
constexpr unsigned kTagUsage = 0x0;

constexpr std::uint32_t kGenericDesktop = 0x01;
constexpr std::uint32_t kMouse = 0x02;
constexpr std::uint32_t kKeyboard = 0x06;
constexpr std::uint32_t kKeypad = 0x07;
constexpr std::uint32_t kMaxReportId = 0xFF;

constexpr std::uint64_t kMaxBits = std::numeric_limits<std::uint64_t>::max();

struct Globals {
  std::uint32_t usagePage = 0;
  std::uint32_t reportSize = 0;
  std::uint32_t reportCount = 0;
  std::uint32_t reportId = 0;
};

// The usage a collection item takes: the first usage since the last main item, its page from
// the item itself when it names one (four data bytes), else from the usage page in force.
struct PendingUsage {
  std::uint32_t value = 0;
  bool extended = false;
  bool present = false;
};

// One per depth-0 collection, in descriptor order.
struct TopLevelCollection {
  bool keptBySystem = false;
  std::optional<std::uint32_t> reportId;  // of its first output report
  std::uint64_t bits = 0;                 // of that report
};

// Bytes are read from the last down: {0x34, 0x12} gives 0x1234, and an empty span gives 0.
std::uint32_t littleEndian(std::span<const std::uint8_t> data) {
  std::uint32_t value = 0;
  for (std::size_t i = data.size(); i-- > 0;)
    value = (value << 8) | data[i];
  return value;
}

// A hostile descriptor may declare more bits than any counter holds; they stop at the top.
std::uint64_t addBits(std::uint64_t total, std::uint32_t size, std::uint32_t count) {
  const std::uint64_t bits = std::uint64_t{size} * count;  // both below 2^32: no overflow
  // Saturates rather than wrapping: a total of kMaxBits - 4 plus 8 bits gives kMaxBits.
  return bits > kMaxBits - total ? kMaxBits : total + bits;
}

bool keptBySystem(std::uint32_t page, std::uint32_t usage) {
  return page == kGenericDesktop && (usage == kMouse || usage == kKeyboard || usage == kKeypad);
}

}  // namespace

std::optional<CollectionOutput> writableCollection(std::span<const std::uint8_t> descriptor) {
  Globals globals;
  std::vector<Globals> pushed;
  PendingUsage usage;
  std::vector<TopLevelCollection> collections;
  std::size_t depth = 0;

  std::size_t at = 0;
  while (at < descriptor.size()) {
    const std::uint8_t prefix = descriptor[at];
    if (prefix == kLongItem) {
      if (descriptor.size() - at < 3) return std::nullopt;
      const std::size_t dataSize = descriptor[at + 1];
      if (descriptor.size() - at - 3 < dataSize) return std::nullopt;
      at += 3 + dataSize;
      continue;
    }
    const std::size_t sizeCode = prefix & 0x3;
    const std::size_t dataSize = sizeCode == 3 ? 4 : sizeCode;
    // at is below the size here, so the subtraction cannot wrap; an item whose data runs past the
    // end is malformed.
    if (descriptor.size() - at - 1 < dataSize) return std::nullopt;
    const std::uint32_t data = littleEndian(descriptor.subspan(at + 1, dataSize));
    const unsigned type = (prefix >> 2) & 0x3;
    // For example, prefix 0x75 gives size code 1 (one data byte), type 1 (global) and tag 7
    // (report size).
    const unsigned tag = prefix >> 4;
    at += 1 + dataSize;

    if (type == kTypeMain) {
      if (tag == kTagCollection) {
        // Only an opening at depth 0 starts a top-level collection; nested ones add their outputs
        // to it.
        if (depth++ == 0) {
          // A four-byte usage carries its page in the upper half: 0x00010006 gives page 1 and
          // usage 6, which keptBySystem counts as a keyboard.
          const std::uint32_t page = usage.extended ? usage.value >> 16 : globals.usagePage;
          collections.push_back({keptBySystem(page, usage.value & 0xFFFF), {}, 0});
        }
      } else if (tag == kTagEndCollection) {
        if (depth == 0) return std::nullopt;
        --depth;
      } else if (tag == kTagOutput && depth > 0) {
        TopLevelCollection& collection = collections.back();
        // The first output item fixes the collection's report id (0 when no Report ID item came
        // before it); later outputs under other ids are not counted.
        if (!collection.reportId) collection.reportId = globals.reportId;
        if (*collection.reportId == globals.reportId)
          collection.bits = addBits(collection.bits, globals.reportSize, globals.reportCount);
      }
      // Every main item ends the pending usage, so the next collection waits for a usage of its
      // own.
      usage = {};
    } else if (type == kTypeGlobal) {
      switch (tag) {
        case kTagUsagePage:
          globals.usagePage = data;
          break;
        case kTagReportSize:
          globals.reportSize = data;
          break;
        case kTagReportId:
          // The kernel refuses a descriptor with report id 0 or above 255.
          if (data == 0 || data > kMaxReportId) return std::nullopt;
          globals.reportId = data;
          break;
        case kTagReportCount:
          globals.reportCount = data;
          break;
        case kTagPush:
          pushed.push_back(globals);
          break;
        case kTagPop:
          if (pushed.empty()) return std::nullopt;
          globals = pushed.back();
          pushed.pop_back();
          break;
        default:
          break;
      }
    } else if (type == kTypeLocal && tag == kTagUsage && !usage.present) {
      usage = {data, dataSize == 4, true};
    }
  }
  if (depth != 0) return std::nullopt;  // an unclosed collection: the kernel refuses it too

  const auto writable = std::ranges::find_if(
      collections, [](const auto& c) { return !c.keptBySystem && c.bits > 0; });
  if (writable == collections.end()) return std::nullopt;
  // Bits round up to whole bytes, plus one for the report id byte: 12 bits give 2 + 1 = 3 bytes.
  const std::uint64_t bytes = writable->bits / 8 + (writable->bits % 8 != 0) + 1;
  // The collection found has bits, so an output item set its report id, which the Report ID check
  // keeps at most 255.
  return CollectionOutput{static_cast<std::uint8_t>(*writable->reportId),
                          static_cast<std::size_t>(std::min<std::uint64_t>(
                              bytes, std::numeric_limits<std::size_t>::max()))};
}

}  // namespace velmar::platform::native
