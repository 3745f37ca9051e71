/*
 * Finds the USB keyboards a write can reach by listing the HID bus and sorting each device into a
 * family by its vendor and product ids. UsbKeyboardsPresent lets a listing fault escape as an
 * exception. UsbKeyboardPresent turns that fault into false for callers that poll.
 */
#include "cli/usb_keyboard_watch.h"

#include "dorvel/usb_ids.h"
#include "outside/ilvar/ilvar_protocol.h"
#include "platform/platform.h"

namespace lavrix::cli {

std::vector<UsbKeyboard> UsbKeyboardsPresent() {
  std::array<std::int32_t, velmar::dorvel::kIdEntries> vendors{};
  std::array<std::int32_t, velmar::dorvel::kIdEntries> products{};
  // The accepted id table is filled on every call, before the bus is listed.
  velmar::dorvel::ReadUsbIds(vendors, products);
  std::vector<UsbKeyboard> found;
  for (const velmar::platform::HidDeviceInfo& device : velmar::platform::hidBus().enumerate()) {
    const velmar::platform::HidAttributes ids = device.attributes;
    // A device in the Dorvel table is taken as Dorvel even if it also has the Ilvar ids; other HID
    // devices are left out.
    if (velmar::dorvel::MatchingIdEntry(vendors, products, ids).has_value()) {
      found.push_back(
          {device.path, ids, "Dorvel", device.accessible, device.serialNumber, device.busPath});
    } else if (ids.vendorId == velmar::ilvar::kVendorId &&
               ids.productId == velmar::ilvar::kProductId) {
      found.push_back(
          {device.path, ids, "Ilvar", device.accessible, device.serialNumber, device.busPath});
    }
  }
  return found;
}

bool UsbKeyboardPresent() {
  try {
    return !UsbKeyboardsPresent().empty();
  } catch (...) {
    // A listing that faulted finds nothing; the next look tries again.
    return false;
  }
}

}  // namespace lavrix::cli
