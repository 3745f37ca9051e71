#pragma once

#include <chrono>

#include "platform/native/serio_keyboard_controller.h"
#include "platform/native/serio_raw_link.h"

namespace velmar::platform::native {

// How long the port stays with serio_raw after the last byte. A layout write pauses 1.8 s
// with no byte after pages 1 and 3, and one binding must cover it: rebinding atkbd makes the
// kernel probe the keyboard between two blocks. A point-of-sale program updates the display
// every second or so while a customer is served, and every give-back and binding costs the
// keys typed while atkbd probes the keyboard and while the port changes hands, whereas a held
// port costs nothing: it goes back between customers. (Display mode and echo hold it longer.)
inline constexpr std::chrono::milliseconds kProgrammingHold{2500};  // Inp32/Out32
inline constexpr std::chrono::milliseconds kCommandHold{2500};      // the port driver device

// The keyboard behind the PC's keyboard port: one controller over one serio link, shared by
// every user of the ports in the process.
struct SerioKeyboard {
  explicit SerioKeyboard(SerioRoots roots) : link(std::move(roots)), controller(link) {}
  SerioRawLink link;
  SerioKeyboardController controller;
};

}  // namespace velmar::platform::native
