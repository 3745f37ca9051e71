#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/velmar_sim.h"

namespace lavrix::testing {

// What the virtual keyboard holds now.
inline std::string SimState(const char* device = "usb-dorvel") {
  char text[4096];
  VelmarSimDeviceState(device, text, sizeof text);
  return text;
}

// The AT bytes or USB reports the keyboard received.
inline std::vector<std::uint8_t> SimTraffic(const char* device) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(VelmarSimTraffic(device, nullptr, 0)));
  VelmarSimTraffic(device, bytes.data(), static_cast<int>(bytes.size()));
  return bytes;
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
