/*
 * Lists the keyboards a write could reach and chooses among them. KeyboardsPresent gathers USB
 * keyboards, then AT ports, and KeyboardWritten picks the target of a write. ModelMismatch refuses
 * a layout whose model does not fit a USB keyboard's family. WriteKeyboardJson describes one
 * keyboard, optionally with its stored record. Records are looked up by Identity, so that string
 * must stay the same for the same keyboard.
 */
#include "cli/present_keyboards.h"

#include <algorithm>
#include <cstdio>

#include "cli/layout_view.h"
#include "platform/platform.h"

namespace lavrix::cli {
namespace {

// The model number of the Ilvar family: a USB Ilvar keyboard takes only this model, and any other
// USB keyboard takes every model but this.
constexpr std::int16_t kIlvarModel = 17;

std::string Hex4(std::uint16_t value) {
  char text[5];
  // Four lowercase hex digits with leading zeros plus the terminator fill the five chars: 0x00ff
  // gives "00ff".
  std::snprintf(text, sizeof text, "%04x", value);
  return text;
}

std::string KindText(const PresentKeyboard& keyboard) {
  if (!keyboard.usb) return "AT";
  return "USB " + std::string(keyboard.usb->family);
}

}  // namespace

std::string PresentKeyboard::Identity() const {
  if (!usb) return "at:" + atPort;
  const std::string ids = Hex4(usb->ids.vendorId) + ":" + Hex4(usb->ids.productId);
  // A serial number follows the keyboard to any socket. Without one, the bus path is used, so
  // moving such a keyboard gives it a new identity. For example, ids 0x1234 and 0x0001 with serial
  // ABC give "usb:1234:0001:serie:ABC".
  if (!usb->serialNumber.empty()) return "usb:" + ids + ":serie:" + usb->serialNumber;
  return "usb:" + ids + ":porta:" + usb->busPath;
}

std::vector<PresentKeyboard> KeyboardsPresent(bool& usbFault) {
  std::vector<PresentKeyboard> keyboards;
  usbFault = false;
  // A throw from the USB listing adds no USB entries and only sets the flag; the AT ports are
  // still listed below.
  try {
    for (UsbKeyboard& usb : UsbKeyboardsPresent())
      keyboards.push_back({.usb = std::move(usb), .atPort = {}, .atDriver = {}});
  } catch (...) {
    usbFault = true;
  }
  for (const velmar::platform::KeyboardPortInfo& port : velmar::platform::ports().keyboardPorts())
    keyboards.push_back({.usb = std::nullopt, .atPort = port.port, .atDriver = port.driver});
  return keyboards;
}

const PresentKeyboard* KeyboardWritten(const std::vector<PresentKeyboard>& keyboards) {
  // Family order decides, not list order: any accessible Dorvel keyboard wins over an Ilvar one.
  // Keyboards this user cannot open are passed over.
  for (const std::string_view family : {"Dorvel", "Ilvar"}) {
    const auto usb = std::ranges::find_if(keyboards, [&](const PresentKeyboard& keyboard) {
      return keyboard.usb && keyboard.usb->family == family && keyboard.usb->accessible;
    });
    if (usb != keyboards.end()) return &*usb;
  }
  // The AT fallback also applies when USB keyboards are listed but none of them is accessible.
  const auto at = std::ranges::find_if(
      keyboards, [](const PresentKeyboard& keyboard) { return !keyboard.usb; });
  return at == keyboards.end() ? nullptr : &*at;
}

std::optional<std::string> ModelMismatch(std::int16_t model, const PresentKeyboard& keyboard) {
  // Behind an AT port any model's keyboard may sit; on USB the family tells.
  if (!keyboard.usb) return std::nullopt;
  const bool ilvarKeyboard = keyboard.usb->family == "Ilvar";
  if (ilvarKeyboard == (model == kIlvarModel)) return std::nullopt;
  return "O layout é do modelo " + ModelText(model) + ", que não serve para o teclado " +
         KindText(keyboard) + " conectado. Gravação não efetuada.";
}

void WriteKeyboardJson(JsonWriter& json, const PresentKeyboard& keyboard,
                       const std::vector<KeyboardRecord>* records) {
  json.BeginObject();
  if (keyboard.usb) {
    const UsbKeyboard& usb = *keyboard.usb;
    json.Key("tipo").String("usb").Key("familia").String(usb.family);
    json.Key("no").String(usb.path).Key("porta_usb").String(usb.busPath);
    json.Key("fabricante").String(Hex4(usb.ids.vendorId));
    json.Key("produto").String(Hex4(usb.ids.productId));
    json.Key("serie");
    if (usb.serialNumber.empty()) {
      json.Null();
    } else {
      json.String(usb.serialNumber);
    }
    json.Key("acessivel").Bool(usb.accessible);
  } else {
    json.Key("tipo").String("at").Key("porta").String(keyboard.atPort);
    json.Key("driver").String(keyboard.atDriver);
  }
  json.Key("identidade").String(keyboard.Identity());
  if (records) {
    json.Key("registro");
    // Found by Identity, so a serial-less keyboard moved to another socket finds no record and
    // gets null.
    if (const KeyboardRecord* record = RecordOf(*records, keyboard.Identity())) {
      json.BeginObject().Key("sha256").String(record->sha256).Key("modelo").Number(record->model);
      json.Key("hora").String(record->time).Key("versao").String(record->version).EndObject();
    } else {
      json.Null();
    }
  }
  json.EndObject();
}

}  // namespace lavrix::cli
