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
  bool usbWithoutPermission = false;  // with no link: a USB keyboard this user may not open

  bool operator==(const KeyboardPresence&) const = default;
};

// Asks the library: USB first; without it, one byte the AT keyboard acknowledges and otherwise
// ignores (leave display data).
KeyboardPresence ProbeKeyboard(DorvelCalls& dorvel, HostKeyboard& host);

// Follows which keyboard answers without disturbing an AT keyboard, which the system probes
// again (losing typed keys) for every byte sent to it: each refresh asks the library and the
// bus, which send the keyboard nothing, and the AT keyboard gets its byte only on the first
// refresh, once USB has gone, or when asked to.
class PresenceWatch {
 public:
  KeyboardPresence Refresh(DorvelCalls& dorvel, HostKeyboard& host, bool askAt);

 private:
  std::optional<KeyboardPresence> atAnswer_;  // the last answer without USB
};

// "USB (fornecedor 1753, produto 0101)", "AT" or "nenhum teclado responde".
std::string PresenceText(const KeyboardPresence& presence);

}  // namespace lavrix
