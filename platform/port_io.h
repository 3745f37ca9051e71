#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/export.h"

namespace velmar::platform {

// A keyboard port of the PC's keyboard controller and the driver that holds it now.
struct KeyboardPortInfo {
  std::string port;    // "serio0"
  std::string driver;  // "atkbd"; "serio_raw" while bytes flow or after a process was killed
};

// Single-byte access to the PC's I/O ports (the keyboard controller at 0x60/0x64).
class VELMAR_PLATFORM_API PortIo {
 public:
  virtual ~PortIo() = default;
  // The byte at the port, or nullopt when the ports cannot be reached.
  virtual std::optional<std::uint8_t> read(std::uint16_t port) = 0;
  // False when the ports cannot be reached.
  virtual bool write(std::uint16_t port, std::uint8_t value) = 0;
  // The keyboard ports behind the controller; empty when there is no keyboard port.
  virtual std::vector<KeyboardPortInfo> keyboardPorts() = 0;
  // Bytes of keys typed while this process held the keyboard port, as scan code set 1 (0x1E
  // 0x9E for an "a"): kept apart from the answers and typed on the process's own keyboard.
  virtual std::uint64_t keyBytesSetAside() = 0;
  // A library's command to the keyboard, its framing included, starts and ends: nothing of the
  // platform's own (the desktop's lock lights) goes to the keyboard between its bytes. They
  // nest. `displayData`: the command left the keyboard taking display data. `holdPort`: the
  // program keeps talking to the keyboard (display data, echo), so a port taken from the
  // system's keyboard driver for it is kept until a command ends without it.
  virtual void beginKeyboardSequence() = 0;
  virtual void endKeyboardSequence(bool displayData, bool holdPort) = 0;
};

}  // namespace velmar::platform
