#pragma once

#include <sys/inotify.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/native/serio_raw_link.h"
#include "tests/platform/native_temp_dir.h"

namespace velmar::platform::native::fixtures {

// A sysfs and a /dev in a temporary folder with the two ports of a PC's keyboard controller:
// serio0 held by atkbd, translating unless told otherwise (type 8042_XL), serio1 by psmouse,
// and serio_raw's driver on the bus. serio_raw's misc device and its node are not there until
// `addRawNode`, or a FakeKernel, puts them there. The ports' locks live in its own /run/velmar,
// the module loader at its own /sbin/modprobe.
class FakeSerioTree {
 public:
  explicit FakeSerioTree(bool keyboardTranslated = true)
      : types_{{"serio0", keyboardTranslated ? "06" : "01"}, {"serio1", "01"}} {
    addPort("serio0", "atkbd");
    addPort("serio1", "psmouse");
    std::filesystem::create_directories(dev());
    std::filesystem::create_directories(rawDriver());
  }

  SerioRoots roots() const {
    return {.serioBus = dir_.path() / "sys/bus/serio",
            .deviceDir = dev(),
            .lockDir = dir_.path() / "run/velmar",
            .moduleLoader = dir_.path() / "sbin/modprobe",
            .sysfsOnly = false};
  }
  // Where the kernel shows serio_raw's driver once it is loaded.
  std::filesystem::path rawDriver() const {
    return dir_.path() / "sys/bus/serio/drivers/serio_raw";
  }
  std::filesystem::path dev() const { return dir_.path() / "dev"; }
  std::filesystem::path port(const std::string& name) const {
    return dir_.path() / "sys/devices/platform/i8042" / name;
  }
  std::filesystem::path driverControl() const { return port("serio0") / "drvctl"; }
  std::string driverControlText() const { return contents(driverControl()); }

  void setDriver(const std::string& portName, const std::string& driver) const {
    dir_.write(port(portName) / "uevent",
               "DRIVER=" + driver + "\nSERIO_TYPE=" + types_.at(portName) + "\n");
  }

  // serio_raw's misc device under serio0 and its node, a plain file that keeps what is written.
  std::filesystem::path addRawNode(int number) const {
    const std::string name = "serio_raw" + std::to_string(number);
    std::filesystem::create_directories(port("serio0") / "misc" / name);
    return dir_.write(dev() / name, "");
  }
  void removeRawNodes() const { std::filesystem::remove_all(port("serio0") / "misc"); }

  const TempDir& dir() const { return dir_; }

 private:
  void addPort(const std::string& name, const std::string& driver) const {
    dir_.write(port(name) / "drvctl", "");
    setDriver(name, driver);
    const std::filesystem::path bus = dir_.path() / "sys/bus/serio/devices";
    std::filesystem::create_directories(bus);
    std::filesystem::create_directory_symlink("../../../devices/platform/i8042/" + name,
                                              bus / name);
  }

  const std::map<std::string, std::string> types_;  // SERIO_TYPE by port
  TempDir dir_;
};

// Every driver written to a drvctl file, in order; `onWrite` runs after each, as the kernel
// acts on it.
class DriverControlLog {
 public:
  explicit DriverControlLog(std::filesystem::path driverControl,
                            std::function<void(const std::string&)> onWrite = {})
      : driverControl_(std::move(driverControl)),
        onWrite_(std::move(onWrite)),
        notifyFd_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK)) {
    ::inotify_add_watch(notifyFd_, driverControl_.c_str(), IN_CLOSE_WRITE);
    thread_ = std::jthread([this](std::stop_token stop) { run(stop); });
  }
  ~DriverControlLog() {
    thread_.request_stop();
    thread_.join();
    ::close(notifyFd_);
  }
  DriverControlLog(const DriverControlLog&) = delete;
  DriverControlLog& operator=(const DriverControlLog&) = delete;

  std::vector<std::string> written() {
    std::lock_guard lock(mutex_);
    return written_;
  }

  // Waits, without any time limit that could fail a slow run short of a minute, until `count`
  // drivers were written.
  std::vector<std::string> waitForWrites(std::size_t count) {
    for (int i = 0; i < 6000 && written().size() < count; ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return written();
  }

 private:
  void run(const std::stop_token& stop) {
    while (!stop.stop_requested()) {
      char events[4096];
      if (::read(notifyFd_, events, sizeof events) <= 0) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        continue;
      }
      const std::string driver = contents(driverControl_);
      if (onWrite_) onWrite_(driver);
      std::lock_guard lock(mutex_);
      written_.push_back(driver);
    }
  }

  const std::filesystem::path driverControl_;
  const std::function<void(const std::string&)> onWrite_;
  const int notifyFd_;
  std::mutex mutex_;
  std::vector<std::string> written_;
  std::jthread thread_;
};

// Acts on serio0's drvctl as the kernel does: binding serio_raw, when its driver is loaded,
// switches the driver and adds a misc device with the next number, binding atkbd takes it away.
class FakeKernel : public DriverControlLog {
 public:
  explicit FakeKernel(const FakeSerioTree& tree)
      : DriverControlLog(tree.driverControl(),
                         [&tree, next = 0](const std::string& driver) mutable {
                           if (driver == "serio_raw" && std::filesystem::exists(tree.rawDriver())) {
                             tree.setDriver("serio0", "serio_raw");
                             tree.addRawNode(next++);
                           } else if (driver == "atkbd") {
                             tree.removeRawNodes();
                             tree.setDriver("serio0", "atkbd");
                           }
                         }) {}
};

}  // namespace velmar::platform::native::fixtures
