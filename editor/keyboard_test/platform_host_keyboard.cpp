/*
 * Answers the keyboard test's questions about the host through the platform layer. It finds which
 * attached HID device carries USB ids that the device library lists, reads the Num Lock and Caps
 * Lock states, asks whether keyboard input reading is refused, and counts failed HID writes.
 */
#include "keyboard_test/platform_host_keyboard.h"

#include <array>

#include "dorvel/usb_ids.h"
#include "platform/platform.h"
#include "platform/virtual_keys.h"

namespace lavrix {
namespace {

using IdTable = std::array<std::int32_t, velmar::dorvel::kIdEntries>;

}  // namespace

std::optional<UsbIds> PlatformHostKeyboard::DorvelUsbIds() {
  IdTable vendors{};
  IdTable products{};
  velmar::dorvel::ReadUsbIds(vendors, products);
  try {
    for (const auto& device : velmar::platform::hidBus().enumerate()) {
      if (velmar::dorvel::MatchingIdEntry(vendors, products, device.attributes)) {
        // The first matching device wins, and the devices after it are not looked at.
        return UsbIds{device.attributes.vendorId, device.attributes.productId};
      }
    }
  } catch (...) {
    // A listing that faulted finds nothing; the next look tries again.
  }
  return std::nullopt;
}

std::optional<LockLights> PlatformHostKeyboard::ReadLockLights() {
  velmar::platform::KeyboardInput& keyboard = velmar::platform::keyboard();
  const std::optional<bool> num = keyboard.lockState(velmar::platform::keys::kNumLock);
  const std::optional<bool> caps = keyboard.lockState(velmar::platform::keys::kCapsLock);
  // Both states are needed, so one unreadable lock gives no lights at all.
  if (!num || !caps) return std::nullopt;
  return LockLights{*num, *caps};
}

bool PlatformHostKeyboard::InputAccessRefused() {
  return velmar::platform::keyboard().readRefused(velmar::dorvel::FamilyKeyboardFilter(true));
}

std::uint64_t PlatformHostKeyboard::ReportsNotTaken() {
  return velmar::platform::hidBus().writesFailed();
}

}  // namespace lavrix
