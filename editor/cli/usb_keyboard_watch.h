#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/hid_bus.h"

namespace lavrix::cli {

// A USB keyboard a write reaches: a Dorvel one by the ids its library accepts (built-in and
// configured), or an Ilvar one.
struct UsbKeyboard {
  std::string path;
  velmar::platform::HidAttributes ids;
  std::string_view family;   // "Dorvel" or "Ilvar"
  bool accessible = true;    // false: on the bus, but this user may not open it
  std::string serialNumber;  // empty when the keyboard has none
  std::string busPath;
};

// The USB keyboards a write reaches on the bus now. Throws when the listing faults.
std::vector<UsbKeyboard> UsbKeyboardsPresent();

// Whether one is on the bus now; a listing that faulted finds none.
bool UsbKeyboardPresent();

}  // namespace lavrix::cli
