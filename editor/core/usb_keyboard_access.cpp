/*
 * Lists the HID devices and tells whether a keyboard of the family is present, yet none of the
 * family's devices can be opened.
 */
#include "core/usb_keyboard_access.h"

#include <array>

#include "dorvel/usb_ids.h"
#include "outside/ilvar/ilvar_protocol.h"
#include "platform/platform.h"

namespace lavrix {

bool UsbKeyboardWithoutPermission() {
  std::array<std::int32_t, velmar::dorvel::kIdEntries> vendors{};
  std::array<std::int32_t, velmar::dorvel::kIdEntries> products{};
  // The id tables are filled before the listing, since MatchingIdEntry compares each device
  // against them.
  velmar::dorvel::ReadUsbIds(vendors, products);
  bool refused = false;
  try {
    for (const auto& device : velmar::platform::hidBus().enumerate()) {
      const velmar::platform::HidAttributes ids = device.attributes;
      const bool family =
          velmar::dorvel::MatchingIdEntry(vendors, products, ids).has_value() ||
          (ids.vendorId == velmar::ilvar::kVendorId && ids.productId == velmar::ilvar::kProductId);
      if (!family) continue;
      // One accessible keyboard is enough for false, even if others listed before or after it are
      // refused; with no family device at all the result stays false.
      if (device.accessible) return false;
      refused = true;
    }
  } catch (...) {
    // A listing that faulted tells nothing.
  }
  return refused;
}

}  // namespace lavrix
