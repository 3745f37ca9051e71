#pragma once

#include <optional>
#include <string>

#include "keyboard_test/dorvel_calls.h"
#include "keyboard_test/host_keyboard.h"

namespace lavrix {

enum class KeyboardLink { None, Usb, At };

// Which keyboard answers the device library.
struct KeyboardPresence {
  KeyboardLink link = KeyboardLink::None;
  std::optional<UsbIds> ids;  // on USB
  bool libraryMissing = false;

  bool operator==(const KeyboardPresence&) const = default;
};

// Asks the library: USB first; without it, one byte the AT keyboard acknowledges and otherwise
// ignores (leave display data).
KeyboardPresence ProbeKeyboard(DorvelCalls& dorvel, HostKeyboard& host);

// "USB (fornecedor 1753, produto 0101)", "AT" or "nenhum teclado responde".
std::string PresenceText(const KeyboardPresence& presence);

}  // namespace lavrix
