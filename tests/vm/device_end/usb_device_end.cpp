/*
 * Plays a simulated USB keyboard on a HID gadget node. Each output report from the host is read,
 * given to the keyboard and logged, and any changed EEPROM, state or display is rewritten. One
 * template serves both keyboard types, and the display is written only for a type that has one,
 * checked at compile time. After the stop, reports still queued are drained before the node
 * closes.
 */
#include "tests/vm/device_end/usb_device_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <span>

#include "virtual_keyboards/usb_dorvel_keyboard.h"
#include "virtual_keyboards/usb_ilvar_keyboard.h"

namespace velmar::vm {
namespace {

constexpr std::size_t kReportLength = 64;

template <typename Keyboard>
void Receive(Keyboard& keyboard, std::span<const std::uint8_t> report, const DeviceFiles& files) {
  const sim::DeviceChanges changes = keyboard.receive(report);
  files.appendTraffic(report);
  if (changes.eeprom) files.writeEeprom(keyboard.eeprom());
  if (changes.state) files.writeState(keyboard.stateText());
  // The requires-expression drops the display write at compile time for a keyboard without
  // display().
  if constexpr (requires { keyboard.display(); }) {
    if (changes.display) files.writeDisplay(keyboard.display().text());
  }
}

// Takes one report; false when none was waiting.
template <typename Keyboard>
bool TakeReport(int node, Keyboard& keyboard, const DeviceFiles& files) {
  // Read one byte in, so that a report without its id byte gets the id 0 the keyboards count.
  std::array<std::uint8_t, kReportLength + 1> buffer{};
  const ssize_t length = read(node, buffer.data() + 1, buffer.size() - 1);
  if (length <= 0) {
    // Unplugged: the gadget's node answers again once the host has it back.
    if (length < 0 && errno != EAGAIN) usleep(20'000);
    return false;
  }
  const auto received = static_cast<std::size_t>(length);
  // A 63-byte read is taken from buffer[0], whose 0 becomes the report id, giving 64 bytes. Any
  // other length, 64 included, is passed on as read.
  const std::span<const std::uint8_t> report = received == kReportLength - 1
                                                   ? std::span(buffer).first(kReportLength)
                                                   : std::span(buffer).subspan(1, received);
  Receive(keyboard, report, files);
  return true;
}

template <typename Keyboard>
int Play(Keyboard& keyboard, const UsbEndOptions& options, const DeviceFiles& files,
         const StopSignal& stop) {
  const int node = open(options.node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (node < 0) {
    std::fprintf(stderr, "%s: %s\n", options.node.c_str(), std::strerror(errno));
    return 1;
  }
  files.writeEeprom(keyboard.eeprom());
  files.writeState(keyboard.stateText());
  // With reads off, only the stop is awaited and the node is held open without being read.
  while (!stop.waitForNodeOrStop(options.reads ? node : -1))
    TakeReport(node, keyboard, files);
  // Drains until a read returns nothing.
  while (options.reads && TakeReport(node, keyboard, files)) {
  }
  close(node);
  return 0;
}

}  // namespace

int PlayUsbKeyboard(const UsbEndOptions& options, const DeviceFiles& files,
                    const StopSignal& stop) {
  // Any device other than "usb-ilvar" gets the Dorvel keyboard.
  if (options.device == "usb-ilvar") {
    sim::UsbIlvarKeyboard keyboard;
    return Play(keyboard, options, files, stop);
  }
  sim::UsbDorvelKeyboard keyboard;
  return Play(keyboard, options, files, stop);
}

}  // namespace velmar::vm
