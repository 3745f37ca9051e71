#include "platform/native/uinput_keyboard.h"

#include <fcntl.h>
#include <linux/uinput.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/native/keyboard_lights.h"

namespace velmar::platform::native {
namespace {

// As atkbd shows a translating keyboard, so that whoever looks for the AT keyboard finds it.
constexpr std::uint16_t kVendor = 0x0001;
constexpr std::uint16_t kProduct = 0x0001;
constexpr std::uint16_t kVersion = 0xAB41;
constexpr char kName[] = "Teclado AT (velmar)";

bool setUp(int fd) {
  bool ok = true;
  for (const int type : {EV_KEY, EV_LED, EV_REP, EV_SYN})
    ok = ok && ::ioctl(fd, UI_SET_EVBIT, type) == 0;
  for (int code = KEY_ESC; ok && code < BTN_MISC; ++code)
    ok = ::ioctl(fd, UI_SET_KEYBIT, code) == 0;
  for (const int led : {LED_NUML, LED_CAPSL, LED_SCROLLL})
    ok = ok && ::ioctl(fd, UI_SET_LEDBIT, led) == 0;
  uinput_setup setup{};
  setup.id = {.bustype = BUS_I8042, .vendor = kVendor, .product = kProduct, .version = kVersion};
  std::strncpy(setup.name, kName, sizeof setup.name - 1);
  return ok && ::ioctl(fd, UI_DEV_SETUP, &setup) == 0 && ::ioctl(fd, UI_DEV_CREATE) == 0;
}

// A uinput keyboard starts dark; the kernel keeps the state it is then written, and hands the
// events back to this descriptor, where they ask for what the keyboard already shows.
bool light(int fd, std::uint8_t lights) {
  std::vector<input_event> events;
  for (const std::uint16_t led : {LED_NUML, LED_CAPSL, LED_SCROLLL}) {
    if (lights & lightBit(led))
      events.push_back({.time = {}, .type = EV_LED, .code = led, .value = 1});
  }
  if (events.empty()) return true;
  events.push_back({.time = {}, .type = EV_SYN, .code = SYN_REPORT, .value = 0});
  const auto size = static_cast<ssize_t>(events.size() * sizeof(input_event));
  return ::write(fd, events.data(), static_cast<std::size_t>(size)) == size;
}

}  // namespace

std::unique_ptr<UinputKeyboard> UinputKeyboard::create(const std::filesystem::path& node,
                                                       std::uint8_t lights, int& error) {
  const int fd = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return nullptr;
  }
  if (!setUp(fd)) {
    error = errno;
    ::close(fd);
    return nullptr;
  }
  // Left dark, the keyboard still types.
  return std::unique_ptr<UinputKeyboard>(new UinputKeyboard(fd, light(fd, lights) ? lights : 0));
}

UinputKeyboard::~UinputKeyboard() {
  ::close(fd_);
}

void UinputKeyboard::key(std::uint16_t code, bool down) {
  const std::array<input_event, 2> events{{
      {.time = {}, .type = EV_KEY, .code = code, .value = down ? 1 : 0},
      {.time = {}, .type = EV_SYN, .code = SYN_REPORT, .value = 0},
  }};
  // A keyboard that cannot take a key has nowhere else to send it.
  [[maybe_unused]] const ssize_t written = ::write(fd_, events.data(), sizeof events);
}

// The kernel hands the desktop's LED events of this keyboard to the descriptor that made it.
std::optional<std::uint8_t> UinputKeyboard::takeLights() {
  std::array<input_event, 16> events{};
  for (;;) {
    const ssize_t got = ::read(fd_, events.data(), sizeof events);
    if (got <= 0) break;
    for (std::size_t i = 0; i < static_cast<std::size_t>(got) / sizeof(input_event); ++i) {
      const input_event& event = events[i];
      if (event.type != EV_LED) continue;
      const std::uint8_t bit = lightBit(event.code);
      asked_ = static_cast<std::uint8_t>(event.value ? asked_ | bit : asked_ & ~bit);
    }
  }
  if (asked_ == lights_) return std::nullopt;
  lights_ = asked_;
  return lights_;
}

}  // namespace velmar::platform::native
