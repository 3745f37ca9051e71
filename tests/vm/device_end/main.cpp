// The devices' ends in the test virtual machine, played by the virtual keyboards:
//   vm_device_end usb-dorvel|usb-ilvar <hidg node> <folder> [--no-read]
//   vm_device_end at-dorvel <userio node> <folder>    (text written to <folder>/keys is typed)
//   vm_device_end type <hidg keyboard node> <text>
// The keyboards run until SIGTERM and keep their traffic, EEPROM, state and display in <folder>
// as the simulated platform keeps them in VELMAR_SIM_DIR; "type" writes the boot-keyboard
// reports of <text> and ends.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include "tests/vm/device_end/at_device_end.h"
#include "tests/vm/device_end/key_reports.h"
#include "tests/vm/device_end/usb_device_end.h"

namespace {

int TypeText(const char* node, std::string_view text) {
  const int keyboard = open(node, O_WRONLY | O_CLOEXEC);
  if (keyboard < 0) {
    std::fprintf(stderr, "%s: %s\n", node, std::strerror(errno));
    return 1;
  }
  for (const auto& report : velmar::vm::BootReportsFor(text)) {
    if (write(keyboard, report.data(), report.size()) != static_cast<ssize_t>(report.size())) {
      std::fprintf(stderr, "%s: %s\n", node, std::strerror(errno));
      close(keyboard);
      return 1;
    }
  }
  close(keyboard);
  return 0;
}

int Usage(const char* program) {
  std::fprintf(stderr,
               "usage: %s usb-dorvel|usb-ilvar <hidg node> <folder> [--no-read]\n"
               "       %s at-dorvel <userio node> <folder>\n"
               "       %s type <hidg keyboard node> <text>\n",
               program, program, program);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) return Usage(argv[0]);
  const std::string_view mode = argv[1];
  try {
    if (mode == "type" && argc == 4) return TypeText(argv[2], argv[3]);
    const velmar::vm::StopSignal stop;
    const velmar::vm::DeviceFiles files(argv[3], argv[1]);
    if (mode == "at-dorvel" && argc == 4) {
      return velmar::vm::PlayAtKeyboard(argv[2], std::string(argv[3]) + "/keys", files, stop);
    }
    if ((mode == "usb-dorvel" || mode == "usb-ilvar") &&
        (argc == 4 || (argc == 5 && std::string_view(argv[4]) == "--no-read"))) {
      return velmar::vm::PlayUsbKeyboard({.device = argv[1], .node = argv[2], .reads = argc == 4},
                                         files, stop);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
  return Usage(argv[0]);
}
