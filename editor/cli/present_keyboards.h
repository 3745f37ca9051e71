#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cli/json_writer.h"
#include "cli/keyboard_record.h"
#include "cli/usb_keyboard_watch.h"

namespace lavrix::cli {

// A keyboard a write could reach now: a USB one, or the keyboard behind an AT port.
struct PresentKeyboard {
  std::optional<UsbKeyboard> usb;
  std::string atPort;    // AT only
  std::string atDriver;  // AT only: the driver holding the port

  // What tells this keyboard from any other on the machine: the USB serial number with the
  // ids, else the USB socket it is plugged into; the port of an AT keyboard.
  std::string Identity() const;
};

// The keyboards present now, USB ones first. A USB listing that faulted lists the AT ports
// alone and sets `usbFault`.
std::vector<PresentKeyboard> KeyboardsPresent(bool& usbFault);

// The keyboard a write goes to, in the order Varno looks: a Dorvel USB keyboard, else an
// Ilvar one, else the AT port; nullptr when there is none.
const PresentKeyboard* KeyboardWritten(const std::vector<PresentKeyboard>& keyboards);

// Why a layout of `model` must not go to the keyboard; nullopt when it may.
std::optional<std::string> ModelMismatch(std::int16_t model, const PresentKeyboard& keyboard);

// The keyboard as a JSON object: tipo, familia, no or porta, ids, serie, identidade; with
// `record`, also registro: what the last confirmed write left in it (null when none did).
void WriteKeyboardJson(JsonWriter& json, const PresentKeyboard& keyboard,
                       const std::vector<KeyboardRecord>* records = nullptr);

}  // namespace lavrix::cli
