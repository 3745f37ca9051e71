#include "cli/keyboards_command.h"

#include <cstdio>
#include <string>

#include "cli/exit_status.h"
#include "cli/usb_keyboard_watch.h"
#include "core/usb_permission.h"
#include "platform/platform.h"

namespace lavrix::cli {
namespace {

std::string Row(std::string_view bus, const std::string& where, const std::string& rest) {
  char row[160];
  std::snprintf(row, sizeof row, "%-4.*s %-24s %s\n", static_cast<int>(bus.size()), bus.data(),
                where.c_str(), rest.c_str());
  return row;
}

std::string Ids(velmar::platform::HidAttributes ids) {
  char text[10];
  std::snprintf(text, sizeof text, "%04x:%04x", ids.vendorId, ids.productId);
  return text;
}

}  // namespace

int RunKeyboards(std::ostream& out, std::ostream& err) {
  int found = 0;
  try {
    bool refused = false;
    for (const UsbKeyboard& keyboard : UsbKeyboardsPresent()) {
      out << Row("USB", keyboard.path,
                 Ids(keyboard.ids) + "  " + std::string(keyboard.family) +
                     (keyboard.accessible ? "" : "  sem permissão"));
      refused = refused || !keyboard.accessible;
      ++found;
    }
    if (refused) err << kUsbWithoutPermission << "\n";
  } catch (...) {
    err << "Não foi possível listar os dispositivos USB.\n";
  }
  for (const velmar::platform::KeyboardPortInfo& port : velmar::platform::ports().keyboardPorts()) {
    out << Row("AT", port.port, "driver " + port.driver);
    if (port.driver == "serio_raw") {
      err << "A porta " << port.port << " está com o serio_raw: o teclado não digita enquanto "
          << "um programa envia bytes. Se nenhum estiver enviando, devolva-o com:\n"
          << "  echo -n atkbd | sudo tee /sys/bus/serio/devices/" << port.port << "/drvctl\n";
    }
    ++found;
  }
  if (found == 0) {
    err << "Nenhum teclado ao alcance: nenhum teclado USB Dorvel ou Ilvar e nenhuma porta AT "
           "com teclado.\n";
    return kNotDone;
  }
  return kSucceeded;
}

}  // namespace lavrix::cli
