/*
 * Plays a simulated AT keyboard on a serio node. Each byte the host driver writes is fed alone to
 * the keyboard, its answers are written back, and the byte is logged with any changed EEPROM,
 * state or display rewritten. Text written to a FIFO is turned into set-2 scan codes and written
 * to the port as keystrokes. One poll waits on both descriptors and the stop signal, and the loop
 * ends once stop is reported.
 */
#include "tests/vm/device_end/at_device_end.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <vector>

#include "tests/vm/device_end/key_reports.h"
#include "virtual_keyboards/at_dorvel_keyboard.h"

namespace velmar::vm {

namespace {

// Prints the errno message for `what` and returns 1 as the exit status. It must run right after
// the failing call, while errno still holds its error.
int Failed(const std::string& what) {
  std::fprintf(stderr, "%s: %s\n", what.c_str(), std::strerror(errno));
  return 1;
}

}  // namespace

int PlayAtKeyboard(const std::string& node, const std::string& keys, const DeviceFiles& files,
                   const StopSignal& stop) {
  // Non-blocking, so a read after a wakeup cannot hang the loop.
  const int port = open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (port < 0) return Failed(node);
  // Opened for writing too, so that a writer closing it does not leave it forever readable.
  if (mkfifo(keys.c_str(), 0600) != 0 && errno != EEXIST) return Failed(keys);
  const int typed = open(keys.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (typed < 0) return Failed(keys);
  sim::AtDorvelKeyboard keyboard;
  // The files are written once before any traffic, so the folder shows the keyboard's starting
  // EEPROM and state.
  files.writeEeprom(keyboard.eeprom());
  files.writeState(keyboard.stateText());
  std::vector<std::uint8_t> answers;
  pollfd waits[2] = {{port, POLLIN, 0}, {typed, POLLIN, 0}};
  while (!stop.waitForNodesOrStop(waits)) {
    std::array<std::uint8_t, 256> bytes{};
    if (waits[1].revents & POLLIN) {
      const ssize_t length = read(typed, bytes.data(), bytes.size());
      // A failed read (for example EAGAIN) becomes empty text, which yields no codes and no write.
      const std::string_view text(reinterpret_cast<const char*>(bytes.data()),
                                  static_cast<std::size_t>(std::max<ssize_t>(length, 0)));
      const std::vector<std::uint8_t> codes = AtSet2BytesFor(text);
      if (!codes.empty() && write(port, codes.data(), codes.size()) < 0) return Failed(node);
    }
    // When only the FIFO woke the poll, go back to waiting.
    if (!(waits[0].revents & POLLIN)) continue;
    const ssize_t length = read(port, bytes.data(), bytes.size());
    // Feeding one byte at a time lets each byte's answers follow it at once and gives each byte
    // its own traffic line. The answers are cleared first so earlier ones are not sent again.
    for (ssize_t i = 0; i < length; ++i) {
      answers.clear();
      const sim::DeviceChanges changes = keyboard.receive(bytes[i], answers);
      if (!answers.empty() && write(port, answers.data(), answers.size()) < 0) {
        return Failed(node);
      }
      files.appendTraffic(std::span(bytes).subspan(static_cast<std::size_t>(i), 1));
      if (changes.eeprom) files.writeEeprom(keyboard.eeprom());
      if (changes.state) files.writeState(keyboard.stateText());
      if (changes.display) files.writeDisplay(keyboard.display().text());
    }
  }
  close(typed);
  close(port);
  return 0;
}

}  // namespace velmar::vm
