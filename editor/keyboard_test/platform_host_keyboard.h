#pragma once

#include "keyboard_test/host_keyboard.h"

namespace lavrix {

// The host's view through the platform layer, with the USB ids the device library accepts.
class PlatformHostKeyboard final : public HostKeyboard {
 public:
  std::optional<UsbIds> DorvelUsbIds() override;
  std::optional<LockLights> ReadLockLights() override;
  bool InputAccessRefused() override;
  std::uint64_t ReportsNotTaken() override;
};

}  // namespace lavrix
