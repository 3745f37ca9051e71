#pragma once

#include <string>

#include "tests/vm/device_end/device_files.h"
#include "tests/vm/device_end/stop_signal.h"

namespace velmar::vm {

struct UsbEndOptions {
  std::string device;  // "usb-dorvel" or "usb-ilvar"
  std::string node;    // the gadget function's /dev/hidgN
  bool reads = true;   // false: holds the node and takes no report, as a hung keyboard
};

// Plays a virtual USB keyboard on a HID gadget node: every output report the host sent goes to
// the keyboard and into the files, until the stop signal; reports already queued are taken
// before the end. 0 on a clean stop.
int PlayUsbKeyboard(const UsbEndOptions& options, const DeviceFiles& files, const StopSignal& stop);

}  // namespace velmar::vm
