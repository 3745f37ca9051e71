#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

namespace velmar::platform::native {

// The output report a program may write to one top-level collection of a HID device.
struct CollectionOutput {
  std::uint8_t reportId = 0;  // 0 when the descriptor numbers no reports
  std::size_t length = 0;     // in bytes, report id byte included even when it is 0
};

// The first output report of the first top-level collection that is neither a keyboard, a
// keypad nor a mouse (those the original platform keeps to itself, so they are never the
// device to write to). nullopt when there is none or the descriptor is malformed.
std::optional<CollectionOutput> writableCollection(std::span<const std::uint8_t> descriptor);

}  // namespace velmar::platform::native
