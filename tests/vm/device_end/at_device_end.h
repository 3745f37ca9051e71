#pragma once

#include <string>

#include "tests/vm/device_end/device_files.h"
#include "tests/vm/device_end/stop_signal.h"

namespace velmar::vm {

// Plays the virtual AT keyboard on the user serio node (/dev/userio): opening it plugs a serio
// port in, every byte the port's driver sends goes to the keyboard and into the files, and the
// keyboard's answers go back as the port's received bytes, until the stop signal unplugs it.
// Text written to the FIFO `keys` (made here) is typed on the keyboard, as a card reader types.
// 0 on a clean stop.
int PlayAtKeyboard(const std::string& node, const std::string& keys, const DeviceFiles& files,
                   const StopSignal& stop);

}  // namespace velmar::vm
