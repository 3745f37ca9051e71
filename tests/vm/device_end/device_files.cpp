/*
 * Writes a device's observable outputs into one folder. Traffic is appended line by line, while
 * the EEPROM, state and display files are replaced whole through a temporary file renamed over the
 * target. Each call opens and closes its own stream, so nothing stays open between calls.
 */
#include "tests/vm/device_end/device_files.h"

#include <cstdio>
#include <fstream>
#include <utility>

namespace velmar::vm {

DeviceFiles::DeviceFiles(std::filesystem::path folder, std::string device)
    : folder_(std::move(folder)), device_(std::move(device)) {
  // Creates the folder and its parents up front. Without an error_code argument this throws
  // std::filesystem::filesystem_error on failure.
  std::filesystem::create_directories(folder_);
}

// Writes one line per call: the device name, then each byte as a space and two hex digits. For
// example, device "at-dorvel" with byte 0xED gives "at-dorvel ed".
void DeviceFiles::appendTraffic(std::span<const std::uint8_t> bytes) const {
  std::string line = device_;
  // Four chars hold the space, two hex digits and the terminator.
  char hex[4];
  for (const std::uint8_t byte : bytes) {
    std::snprintf(hex, sizeof hex, " %02x", byte);
    line += hex;
  }
  std::ofstream(folder_ / "traffic.log", std::ios::app) << line << '\n';
}

void DeviceFiles::writeEeprom(std::span<const std::uint8_t> eeprom) const {
  replace("eeprom-" + device_ + ".bin",
          std::string_view(reinterpret_cast<const char*>(eeprom.data()), eeprom.size()));
}

void DeviceFiles::writeState(std::string_view text) const {
  replace("state-" + device_ + ".txt", text);
}

void DeviceFiles::writeDisplay(std::string_view text) const {
  replace("display.txt", text);
}

void DeviceFiles::replace(const std::string& name, std::string_view content) const {
  const std::filesystem::path part = folder_ / (name + ".part");
  std::ofstream(part, std::ios::binary | std::ios::trunc)
      .write(content.data(), static_cast<std::streamsize>(content.size()));
  // On POSIX, rename replaces an existing target in one step, so a reader sees either the old file
  // or the new one.
  std::filesystem::rename(part, folder_ / name);
}

}  // namespace velmar::vm
