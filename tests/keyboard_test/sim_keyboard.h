#pragma once

#include <string>

#include "platform/velmar_sim.h"

namespace lavrix::testing {

// What the virtual keyboard holds now.
inline std::string SimState(const char* device = "usb-dorvel") {
  char text[4096];
  VelmarSimDeviceState(device, text, sizeof text);
  return text;
}

inline std::string SimDisplay() {
  char text[256];
  VelmarSimDisplay(text, sizeof text);
  return text;
}

// The library's directory: the platform library lies among the deliverables.
inline const void* DeliverablesAnchor() {
  return reinterpret_cast<const void*>(&VelmarSimAttach);
}

}  // namespace lavrix::testing
