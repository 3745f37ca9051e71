#pragma once

#include <filesystem>

#include "platform/common/os_version.h"
#include "platform/sim/sim_config_store.h"
#include "platform/sim/sim_devices.h"
#include "platform/sim/sim_drivers.h"
#include "platform/sim/sim_files.h"
#include "platform/sim/sim_keyboard_input.h"

namespace velmar::platform::sim {

class SimPorts final : public PortIo {
 public:
  explicit SimPorts(SimDevices& devices) : devices_(devices) {}
  std::optional<std::uint8_t> read(std::uint16_t port) override { return devices_.readPort(port); }
  bool write(std::uint16_t port, std::uint8_t value) override {
    devices_.writePort(port, value);
    return true;
  }
  std::vector<KeyboardPortInfo> keyboardPorts() override { return devices_.keyboardPorts(); }
  // The virtual keyboards type through the keyboard hook, never into the answers.
  std::uint64_t keyBytesSetAside() override { return 0; }
  // Their lock lights are set in place: nothing of the platform's goes between the bytes.
  void beginKeyboardSequence() override {}
  void endKeyboardSequence(bool, bool) override {}

 private:
  SimDevices& devices_;
};

class SimHidBus final : public HidBus {
 public:
  explicit SimHidBus(SimDevices& devices) : devices_(devices) {}
  std::vector<HidDeviceInfo> enumerate() override { return devices_.enumerate(); }
  std::unique_ptr<HidDevice> open(const std::string& path) override { return devices_.open(path); }
  std::uint64_t writesFailed() const override { return devices_.writesFailed(); }

 private:
  SimDevices& devices_;
};

// The simulated machine: its keyboards, its controller, its driver service and registry.
struct World {
  // `directory` is VELMAR_SIM_DIR (empty for none), `devices` VELMAR_SIM_DEVICES.
  World(const std::filesystem::path& directory, std::string_view devices, SettableOsVersion& os);

  SimFiles files;
  SimDevices devices;
  SimPorts ports;
  SimHidBus hid;
  SimDriverHost drivers;
  SimConfigStore config;
  SimKeyboardInput keyboard;
};

}  // namespace velmar::platform::sim
