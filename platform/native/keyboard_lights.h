#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/native/serio_ports.h"

namespace velmar::platform::native {

// The bit of an evdev LED_* code in the state the keyboard's 0xED command takes (bit 0 Scroll,
// 1 Num, 2 Caps Lock); 0 for any other light.
std::uint8_t lightBit(std::uint16_t led);

// The lock lights atkbd last set on the keyboard of the port, as 0xED takes them: its event
// node's LED state under the device folder. 0 when atkbd does not hold the port or its node
// cannot be read.
std::uint8_t atkbdLights(const SerioPort& port, const std::filesystem::path& deviceDir);

}  // namespace velmar::platform::native
