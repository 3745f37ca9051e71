#include "tests/vm/device_end/at_device_end.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "virtual_keyboards/at_dorvel_keyboard.h"

namespace velmar::vm {

int PlayAtKeyboard(const std::string& node, const DeviceFiles& files, const StopSignal& stop) {
  const int port = open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (port < 0) {
    std::fprintf(stderr, "%s: %s\n", node.c_str(), std::strerror(errno));
    return 1;
  }
  sim::AtDorvelKeyboard keyboard;
  files.writeEeprom(keyboard.eeprom());
  files.writeState(keyboard.stateText());
  std::vector<std::uint8_t> answers;
  while (!stop.waitForNodeOrStop(port)) {
    std::array<std::uint8_t, 256> bytes{};
    const ssize_t length = read(port, bytes.data(), bytes.size());
    for (ssize_t i = 0; i < length; ++i) {
      answers.clear();
      const sim::DeviceChanges changes = keyboard.receive(bytes[i], answers);
      if (!answers.empty() && write(port, answers.data(), answers.size()) < 0) {
        std::fprintf(stderr, "%s: %s\n", node.c_str(), std::strerror(errno));
        return 1;
      }
      files.appendTraffic(std::span(bytes).subspan(static_cast<std::size_t>(i), 1));
      if (changes.eeprom) files.writeEeprom(keyboard.eeprom());
      if (changes.state) files.writeState(keyboard.stateText());
      if (changes.display) files.writeDisplay(keyboard.display().text());
    }
  }
  close(port);
  return 0;
}

}  // namespace velmar::vm
