#include "keyboard_test/keyboard_presence.h"

#include <cstdio>

#include "core/usb_permission.h"
#include "keyboard_test/keyboard_commands.h"

namespace lavrix {
namespace {

constexpr std::int32_t kLeaveDisplayData = 0xE8;
constexpr std::int32_t kAcknowledge = 0xFA;

// What the library and the bus tell; nullopt when only the AT keyboard can.
std::optional<KeyboardPresence> BusPresence(DorvelCalls& dorvel, HostKeyboard& host) {
  KeyboardPresence presence;
  const std::optional<std::uint8_t> usb = dorvel.IsDorvelUsbOn();
  if (!usb) {
    presence.libraryMissing = true;
    return presence;
  }
  if (*usb == 0) return std::nullopt;
  // The library keeps its link up until a write fails: the bus says whether it is still there.
  presence.ids = host.DorvelUsbIds();
  if (presence.ids) presence.link = KeyboardLink::Usb;
  return presence;
}

KeyboardPresence AtPresence(DorvelCalls& dorvel, HostKeyboard& host) {
  KeyboardPresence presence;
  if (dorvel.TxKbd(kLeaveDisplayData) == kAcknowledge) {
    presence.link = KeyboardLink::At;
  } else {
    // The library cannot open such a keyboard and says only that none is there.
    presence.usbWithoutPermission = host.UsbKeyboardDenied();
  }
  return presence;
}

}  // namespace

KeyboardPresence ProbeKeyboard(DorvelCalls& dorvel, HostKeyboard& host) {
  std::optional<KeyboardPresence> bus = BusPresence(dorvel, host);
  return bus ? *bus : AtPresence(dorvel, host);
}

KeyboardPresence PresenceWatch::Refresh(DorvelCalls& dorvel, HostKeyboard& host, bool askAt) {
  if (std::optional<KeyboardPresence> bus = BusPresence(dorvel, host)) {
    atAnswer_.reset();
    return *bus;
  }
  if (!atAnswer_ || askAt) atAnswer_ = AtPresence(dorvel, host);
  return *atAnswer_;
}

std::string PresenceText(const KeyboardPresence& presence) {
  if (presence.libraryMissing) return std::string(kDorvelMissing);
  switch (presence.link) {
    case KeyboardLink::Usb: {
      char text[64];
      std::snprintf(text, sizeof text, "USB (fornecedor %04x, produto %04x)", presence.ids->vendor,
                    presence.ids->product);
      return text;
    }
    case KeyboardLink::At:
      return "AT";
    case KeyboardLink::None:
      break;
  }
  if (presence.usbWithoutPermission) return std::string(kUsbWithoutPermission);
  return "nenhum teclado responde";
}

}  // namespace lavrix
