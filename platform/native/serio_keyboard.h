#pragma once

#include <chrono>

#include "platform/native/serio_keyboard_controller.h"
#include "platform/native/serio_raw_link.h"

namespace velmar::platform::native {

// How long the port stays with serio_raw after the last byte. A layout write pauses 1.8 s
// with no byte after pages 1 and 3, and one binding must cover it: rebinding atkbd makes the
// kernel probe the keyboard between two blocks. A point-of-sale program's display and beeper
// commands come in bursts of a few milliseconds, and its operator keeps typing right after.
inline constexpr std::chrono::milliseconds kProgrammingHold{2500};  // Inp32/Out32
inline constexpr std::chrono::milliseconds kCommandHold{250};       // the port driver device

// The keyboard behind the PC's keyboard port: one controller over one serio link, shared by
// every user of the ports in the process.
struct SerioKeyboard {
  explicit SerioKeyboard(SerioRoots roots) : link(std::move(roots)), controller(link) {}
  SerioRawLink link;
  SerioKeyboardController controller;
};

}  // namespace velmar::platform::native
