// Report descriptors come from whatever device is plugged in. Besides running clean, a
// descriptor keeps its collection behind an empty long item, and a well-formed one turns
// malformed when it ends in the middle of an item.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <vector>

#include "platform/native/hid_report_descriptor.h"

using velmar::platform::native::CollectionOutput;
using velmar::platform::native::writableCollection;

namespace {

bool same(const std::optional<CollectionOutput>& a, const std::optional<CollectionOutput>& b) {
  if (!a || !b) return a.has_value() == b.has_value();
  return a->reportId == b->reportId && a->length == b->length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> descriptor(data, size);
  const auto collection = writableCollection(descriptor);

  std::vector<std::uint8_t> behindLongItem{0xFE, 0x00, 0x00};
  behindLongItem.insert(behindLongItem.end(), descriptor.begin(), descriptor.end());
  if (!same(writableCollection(behindLongItem), collection)) std::abort();

  std::vector<std::uint8_t> cut(descriptor.begin(), descriptor.end());
  cut.push_back(0x75);  // a report size without its data byte
  if (collection && writableCollection(cut)) std::abort();
  return 0;
}
