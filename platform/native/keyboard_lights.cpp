#include "platform/native/keyboard_lights.h"

#include <fcntl.h>
#include <linux/input.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <optional>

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
  const int fd = ::open(node->c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return 0;
  std::array<std::uint8_t, (LED_MAX + 7) / 8> lit{};
  const bool read = ::ioctl(fd, EVIOCGLED(lit.size()), lit.data()) >= 0;
  ::close(fd);
  if (!read) return 0;
  std::uint8_t lights = 0;
  for (const std::uint16_t led : {LED_NUML, LED_CAPSL, LED_SCROLLL}) {
    if (lit[led / 8] & (1u << (led % 8))) lights |= lightBit(led);
  }
  return lights;
}

}  // namespace velmar::platform::native
