/*
 * Implements "teclados". KeyboardsPresent gathers the reachable keyboards and reports whether USB
 * listing failed. Warnings go to err: a failed listing, USB nodes without permission, AT ports
 * held by serio_raw, and an empty result. The list itself goes to out, either as aligned rows or
 * as one JSON object that also carries the stored write records. An empty list yields kNotDone
 * even when printed as JSON.
 */
#include "cli/keyboards_command.h"

#include <cstdio>
#include <string>

#include "cli/exit_status.h"
#include "cli/json_writer.h"
#include "cli/present_keyboards.h"
#include "cli/record_store.h"
#include "core/usb_permission.h"

namespace lavrix::cli {
namespace {

// Pads the bus name to 4 columns and the node or port to 24, so that rows line up. The precision
// takes the view's size because the bus text need not end in a null byte.
std::string Row(std::string_view bus, const std::string& where, const std::string& rest) {
  char row[200];
  std::snprintf(row, sizeof row, "%-4.*s %-24s %s\n", static_cast<int>(bus.size()), bus.data(),
                where.c_str(), rest.c_str());
  return row;
}

std::string Ids(velmar::platform::HidAttributes ids) {
  char text[10];
  // Prints each id as four zero-padded hex digits: 0x12 prints as "0012".
  std::snprintf(text, sizeof text, "%04x:%04x", ids.vendorId, ids.productId);
  return text;
}

std::string RowOf(const PresentKeyboard& keyboard) {
  // A keyboard without USB data is an AT port, shown with the driver holding it.
  if (!keyboard.usb) return Row("AT", keyboard.atPort, "driver " + keyboard.atDriver);
  const UsbKeyboard& usb = *keyboard.usb;
  return Row("USB", usb.path,
             Ids(usb.ids) + "  " + std::string(usb.family) +
                 (usb.serialNumber.empty() ? "" : "  série " + usb.serialNumber) +
                 (usb.accessible ? "" : "  sem permissão"));
}

}  // namespace

int RunKeyboards(bool json, std::ostream& out, std::ostream& err) {
  bool usbFault = false;
  const std::vector<PresentKeyboard> keyboards = KeyboardsPresent(usbFault);
  if (usbFault) err << "Não foi possível listar os dispositivos USB.\n";
  bool refused = false;
  for (const PresentKeyboard& keyboard : keyboards) {
    // One node without access is enough to print the permission hint.
    if (keyboard.usb && !keyboard.usb->accessible) refused = true;
    if (keyboard.atDriver == "serio_raw") {
      err << "A porta " << keyboard.atPort << " está com o serio_raw: o teclado não digita "
          << "enquanto um programa envia bytes. Se nenhum estiver enviando, devolva-o com:\n"
          << "  echo -n atkbd | sudo tee /sys/bus/serio/devices/" << keyboard.atPort << "/drvctl\n";
    }
  }
  // Printed once, however many nodes lacked permission.
  if (refused) err << kUsbWithoutPermission << "\n";
  if (keyboards.empty()) {
    err << "Nenhum teclado ao alcance: nenhum teclado USB Dorvel ou Ilvar e nenhuma porta AT "
           "com teclado.\n";
  }
  if (json) {
    const std::vector<KeyboardRecord> records = RecordStore::Current();
    JsonWriter writer;
    writer.BeginObject().Key("comando").String("teclados").Key("teclados").BeginArray();
    for (const PresentKeyboard& keyboard : keyboards)
      WriteKeyboardJson(writer, keyboard, &records);
    writer.EndArray().Key("falha_usb").Bool(usbFault).EndObject();
    out << writer.Text() << "\n";
  } else {
    for (const PresentKeyboard& keyboard : keyboards)
      out << RowOf(keyboard);
  }
  return keyboards.empty() ? kNotDone : kSucceeded;
}

}  // namespace lavrix::cli
