#pragma once

#include <gtest/gtest.h>
#include <umockdev.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace velmar::native_testing {

// An umockdev testbed holding every place the native platform uses. The platform's prefix
// (VELMAR_NATIVE_ROOT, /dev/velmar-native under ctest) is a folder no machine has; the preload
// maps it into the testbed, whose sysfs it reaches through a link. The configuration folder
// (VELMAR_CONFIG_DIR) is a fresh temporary folder that run_in_testbed.sh makes for each test.
class NativeTestbed {
 public:
  NativeTestbed();
  ~NativeTestbed();
  NativeTestbed(const NativeTestbed&) = delete;
  NativeTestbed& operator=(const NativeTestbed&) = delete;

  const std::filesystem::path& Dir() const { return dir_; }
  const std::filesystem::path& Prefix() const { return prefix_; }

  // Devices described by a fixture file (tests/native/fixtures/...), umockdev's text format.
  void AddDevices(std::string_view fixture);
  void LoadIoctl(const std::filesystem::path& node, std::string_view fixture);
  // A script of reads and writes the node answers with; a write that differs aborts the run.
  void LoadScript(const std::filesystem::path& node, const std::string& script);
  void LoadEvents(const std::filesystem::path& node, std::string_view fixture);
  void RemoveDevice(const std::string& syspath);
  // umockdev's end of a node: closing it makes every write to the node fail.
  int DeviceEnd(const std::filesystem::path& node);
  // An INI file of the configuration store, named below its folder ("SOFTWARE/.../1.0.ini").
  void WriteConfigKey(std::string_view keyFile, std::string_view contents) const;

  // Why the platform could reach something outside the testbed; empty when nothing can.
  std::vector<std::string> Leaks() const;

 private:
  UMockdevTestbed* testbed_;
  std::filesystem::path dir_;
  std::filesystem::path prefix_;
  int scripts_ = 0;
};

// A test on a testbed of its own. It refuses to run, failing, when the platform could reach
// anything outside the testbed; a derived SetUp calls this one first.
class NativeTestbedTest : public ::testing::Test {
 protected:
  void SetUp() override;

  NativeTestbed testbed;
};

std::string FixturePath(std::string_view fixture);

// Whether the process started with umockdev's preload, the only way into a testbed.
bool UnderPreload();

// One line of a script: `op` 'w' for bytes the program must write, 'r' for bytes it reads.
std::string ScriptLine(char op, const std::vector<std::uint8_t>& bytes);

// The script of a keyboard that must receive exactly `bytes`, as `reports` writes of
// `reportLength` bytes, then the closing mark ScriptDone sends.
std::string ReportScript(const std::vector<std::uint8_t>& bytes, std::size_t reportLength);

// Sends the closing mark and waits for the script's answer: a script that is still waiting
// for an earlier report, or that got a report more, aborts on the mark.
bool ScriptDone(const std::filesystem::path& node);

// What the virtual keyboard `device` received in `scenario`, run in a process of its own on
// the simulated platform.
std::vector<std::uint8_t> VirtualKeyboardTraffic(std::string_view scenario,
                                                 std::string_view device);

}  // namespace velmar::native_testing
