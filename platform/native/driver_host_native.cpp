/*
 * Adapts a shared serio keyboard to the driver host interface. The host opens a port driver device
 * over held ports of that keyboard. Its service manager offers one service, whose start reports
 * whether the link can be bound and whose stop releases it. Every object here keeps its own
 * shared_ptr, so the keyboard lives as long as any of them does.
 */
#include <unistd.h>

#include <algorithm>
#include <cctype>

#include "platform/common/driver_file_copy.h"
#include "platform/common/port_driver_device.h"
#include "platform/native/native_services.h"

namespace velmar::platform::native {
namespace {

// Device and service names compare without regard to case, as Windows compares them.
bool sameName(std::string_view a, std::string_view b) {
  // std::ranges::equal also compares lengths, and each char is taken as unsigned char so that
  // tolower never sees a negative value.
  return std::ranges::equal(
      a, b, [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

// The driver device shares the keyboard, so that it outlives the host that opened it.
class NtPortDevice final : public DriverDevice {
 public:
  explicit NtPortDevice(std::shared_ptr<SerioKeyboard> keyboard)
      : ports_(makeHeldPorts(std::move(keyboard), kCommandHold)),
        device_(makePortDriverDevice(*ports_, false)) {}

  bool control(std::uint32_t code, std::span<const std::uint8_t> in,
               std::span<std::uint8_t> out) override {
    return device_->control(code, in, out);
  }

 private:
  // Declared before device_, which is built from *ports_: members are built in declaration order
  // and destroyed in reverse, so the ports are made first and outlive the device.
  std::unique_ptr<PortIo> ports_;
  std::unique_ptr<DriverDevice> device_;
};

class SerioPortService final : public Service {
 public:
  explicit SerioPortService(std::shared_ptr<SerioKeyboard> keyboard)
      : keyboard_(std::move(keyboard)) {}

  // Starting binds nothing; it only reports whether the link can be bound now.
  bool start() override { return keyboard_->link.bindable(); }
  bool stop() override {
    keyboard_->link.release();
    return true;
  }

 private:
  std::shared_ptr<SerioKeyboard> keyboard_;
};

class SerioServiceManager final : public ServiceManager {
 public:
  explicit SerioServiceManager(std::shared_ptr<SerioKeyboard> keyboard)
      : keyboard_(std::move(keyboard)) {}

  std::unique_ptr<Service> openService(std::string_view name) override {
    // Any name other than the driver service, compared without case, gives nullptr.
    if (!sameName(name, kDriverService)) return nullptr;
    return std::make_unique<SerioPortService>(keyboard_);
  }

  // serio_raw comes with the kernel, so there is nothing to create.
  bool createService(std::string_view, std::string_view, std::string_view) override {
    // So creating a service fails for every name.
    return false;
  }

 private:
  std::shared_ptr<SerioKeyboard> keyboard_;
};

class NativeDriverHost final : public DriverHost {
 public:
  NativeDriverHost(std::shared_ptr<SerioKeyboard> keyboard, std::filesystem::path systemDirectory)
      : keyboard_(std::move(keyboard)), systemDirectory_(std::move(systemDirectory)) {}

  std::unique_ptr<DriverDevice> openDevice(std::string_view name) override {
    // nullptr for another device name or while the link cannot be bound.
    if (!sameName(name, kNtDriverDevice) || !keyboard_->link.bindable()) return nullptr;
    return std::make_unique<NtPortDevice>(keyboard_);
  }

  ServiceManagerOpen openServiceManager(ServiceManagerAccess access) override {
    // Installing and starting drivers takes an administrator; on Linux that is root.
    if (access == ServiceManagerAccess::Full && ::geteuid() != 0) {
      return {.manager = nullptr, .accessDenied = true};
    }
    return {.manager = std::make_unique<SerioServiceManager>(keyboard_)};
  }

  std::string systemDirectory() override { return systemDirectory_.string(); }

  DriverFileCopy installDriverFile(const std::filesystem::path& source,
                                   std::string_view name) override {
    return copyDriverFile(source, systemDirectory_ / "Drivers", name);
  }

 private:
  std::shared_ptr<SerioKeyboard> keyboard_;
  const std::filesystem::path systemDirectory_;
};

}  // namespace

std::unique_ptr<DriverHost> makeDriverHost(std::shared_ptr<SerioKeyboard> keyboard,
                                           const std::filesystem::path& systemDirectory) {
  return std::make_unique<NativeDriverHost>(std::move(keyboard), systemDirectory);
}

}  // namespace velmar::platform::native
