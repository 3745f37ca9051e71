#pragma once

#include <cstdint>
#include <optional>

namespace lavrix {

struct UsbIds {
  std::uint16_t vendor = 0;
  std::uint16_t product = 0;

  bool operator==(const UsbIds&) const = default;
};

// The PC's lock keys, whose states the keyboard's lights follow.
struct LockLights {
  bool num = false;
  bool caps = false;
};

// What the PC itself knows about the keyboard, beside what the device library says.
class HostKeyboard {
 public:
  virtual ~HostKeyboard() = default;
  // The ids of the Dorvel keyboard on the USB bus; nullopt when none is listed.
  virtual std::optional<UsbIds> DorvelUsbIds() = 0;
  // nullopt when the states cannot be read.
  virtual std::optional<LockLights> ReadLockLights() = 0;
  // Whether a keyboard's input is there but this process may not read it, so that card reads
  // cannot be seen.
  virtual bool InputAccessRefused() = 0;
  // Reports to USB keyboards that did not go out, since the program started: a command during
  // which the count grew did not reach the keyboard, whatever its export says.
  virtual std::uint64_t ReportsNotTaken() = 0;
};

// Whether the reports of a command went out, counted from when it is made.
class ReportWatch {
 public:
  explicit ReportWatch(HostKeyboard& host) : host_(host), before_(host.ReportsNotTaken()) {}
  bool KeyboardStopped() const { return host_.ReportsNotTaken() != before_; }

 private:
  HostKeyboard& host_;
  const std::uint64_t before_;
};

}  // namespace lavrix
