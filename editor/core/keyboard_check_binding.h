#pragma once

#include "core/keyboard_check_calls.h"
#include "core/lazy_library.h"

namespace lavrix {

// The check's entries bound by name beside the program, each at its first call: the device
// libraries are those Varno loaded, so they answer from the state Varno's write will meet.
class KeyboardCheckBinding final : public KeyboardCheckCalls {
 public:
  explicit KeyboardCheckBinding(const void* besideAddress);

  std::optional<bool> IsDorvelUsbOn() override;
  std::optional<bool> IsIlvarUsbOn() override;
  std::optional<std::uint8_t> ExchangeAtByte(std::uint8_t byte) override;
  std::optional<AtRead> LastAtRead() override;
  void Pause(int milliseconds) override;
  bool UsbKeyboardDenied() override;

 private:
  LazyLibrary dorvel_;
  LazyLibrary ilvar_;
  LazyLibrary varno_;
};

}  // namespace lavrix
