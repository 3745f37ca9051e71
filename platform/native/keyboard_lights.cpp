#include "platform/native/keyboard_lights.h"

#include <linux/input.h>

#include <optional>

#include "platform/native/evdev_device.h"

namespace velmar::platform::native {
namespace {

// The event node atkbd made for the port: <port>/input/inputN/eventM.
std::optional<std::filesystem::path> atkbdEventNode(const SerioPort& port,
                                                    const std::filesystem::path& deviceDir) {
  std::error_code error;
  for (const auto& input : std::filesystem::directory_iterator(port.directory / "input", error)) {
    for (const auto& entry : std::filesystem::directory_iterator(input.path(), error)) {
      const std::string name = entry.path().filename().string();
      if (name.starts_with("event")) return deviceDir / "input" / name;
    }
  }
  return std::nullopt;
}

}  // namespace

std::uint8_t lightBit(std::uint16_t led) {
  switch (led) {
    case LED_SCROLLL:
      return 1;
    case LED_NUML:
      return 2;
    case LED_CAPSL:
      return 4;
    default:
      return 0;
  }
}

std::uint8_t atkbdLights(const SerioPort& port, const std::filesystem::path& deviceDir) {
  if (port.driver != kKeyboardDriver) return 0;
  const std::optional<std::filesystem::path> node = atkbdEventNode(port, deviceDir);
  if (!node) return 0;
  const std::shared_ptr<EvdevDevice> device = EvdevDevice::open(*node);
  if (!device) return 0;
  std::uint8_t lights = 0;
  for (const std::uint16_t led : {LED_NUML, LED_CAPSL, LED_SCROLLL}) {
    if (libevdev_get_event_value(device->evdev(), EV_LED, led)) lights |= lightBit(led);
  }
  return lights;
}

}  // namespace velmar::platform::native
