#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "tests/native/native_testbed.h"

// A testbed with an unrelated HID device that must never get a report; tests add the Dorvel
// keyboard.
namespace velmar::native_testing {

inline constexpr std::size_t kReportLength = 64;  // from the fixtures' report descriptors

class UsbKeyboard : public NativeTestbedTest {
 protected:
  void SetUp() override {
    NativeTestbedTest::SetUp();
    ASSERT_FALSE(HasFailure());
    testbed.AddDevices("usb/other_hid_device.umockdev");
    testbed.LoadIoctl(kOther, "usb/other_hid_device.ioctl");
    testbed.LoadScript(kOther, ReportScript({}, kReportLength));  // takes no report
  }
  void TearDown() override {
    // Root again (kept as saved user), to check the nodes and remove the testbed.
    if (droppedPrivileges_) {
      ASSERT_EQ(::setresuid(0, 0, 0), 0);
    }
    EXPECT_TRUE(ScriptDone(kOther)) << "the other device got a report";
  }

  void AddDorvel() {
    testbed.AddDevices("usb/dorvel_keyboard.umockdev");
    testbed.LoadIoctl(kDorvel, "usb/dorvel_keyboard.ioctl");
  }

  // The keyboard expects exactly what the virtual keyboard `device` received in `scenario`.
  void ExpectTrafficOf(std::string_view scenario, std::string_view device = "usb-dorvel") {
    const std::vector<std::uint8_t> bytes = VirtualKeyboardTraffic(scenario, device);
    ASSERT_FALSE(bytes.empty()) << scenario;
    testbed.LoadScript(kDorvel, ReportScript(bytes, kReportLength));
  }

  static constexpr const char* kDorvel = "/dev/velmar-native/dev/hidraw0";
  static constexpr const char* kOther = "/dev/velmar-native/dev/hidraw1";
  bool droppedPrivileges_ = false;
};

// Plays a keyboard at its node's own end, without a script (umockdev plays a script from its
// start again whenever the program closes the node): takes `reports` reports, then hands the
// end to `then`, which may leave the bus. The end is kept from the programs the test starts: an
// end they inherited would keep the node writable after the keyboard left.
class KeyboardEnd {
 public:
  KeyboardEnd(NativeTestbed& testbed, const char* node, std::size_t reports,
              std::function<void(int end)> then = {})
      : end_(testbed.DeviceEnd(node)),
        wanted_(reports * kReportLength),
        then_(std::move(then)),
        thread_([this] { Run(); }) {
    ::fcntl(end_, F_SETFD, FD_CLOEXEC);
  }
  ~KeyboardEnd() {
    if (thread_.joinable()) thread_.join();
  }
  KeyboardEnd(const KeyboardEnd&) = delete;
  KeyboardEnd& operator=(const KeyboardEnd&) = delete;

  // What it took, once it has taken all or given up.
  const std::vector<std::uint8_t>& Received() {
    if (thread_.joinable()) thread_.join();
    return received_;
  }

 private:
  void Run() {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (end_ >= 0 && received_.size() < wanted_ && std::chrono::steady_clock::now() < deadline) {
      pollfd ready{end_, POLLIN, 0};
      std::uint8_t buffer[kReportLength];
      const ssize_t got =
          ::poll(&ready, 1, 100) > 0
              ? ::read(end_, buffer, std::min(sizeof buffer, wanted_ - received_.size()))
              : 0;
      if (got > 0) {
        received_.insert(received_.end(), buffer, buffer + got);
      } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // nobody has the node open
      }
    }
    if (then_) then_(end_);
  }

  const int end_;
  const std::size_t wanted_;
  const std::function<void(int)> then_;
  std::vector<std::uint8_t> received_;
  std::thread thread_;
};

}  // namespace velmar::native_testing
