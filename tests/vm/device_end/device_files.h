#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace velmar::vm {

// What a device end keeps in its folder, in the simulated platform's own file layout
// (traffic.log, eeprom-<device>.bin, state-<device>.txt, display.txt), so that a guest run and
// a simulated run of one scenario compare file by file.
class DeviceFiles {
 public:
  DeviceFiles(std::filesystem::path folder, std::string device);

  void appendTraffic(std::span<const std::uint8_t> bytes) const;
  void writeEeprom(std::span<const std::uint8_t> eeprom) const;
  void writeState(std::string_view text) const;
  void writeDisplay(std::string_view text) const;

 private:
  // Replaces a file whole, so that a reader never sees half of it.
  void replace(const std::string& name, std::string_view content) const;

  std::filesystem::path folder_;
  std::string device_;
};

}  // namespace velmar::vm
