#include "platform/native/serio_raw_link.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <iostream>
#include <system_error>
#include <utility>

#include "platform/native/driver_control.h"
#include "platform/native/kernel_module.h"
#include "platform/native/keyboard_restore.h"

namespace velmar::platform::native {
namespace {

// The kernel creates the node while the bind runs; udev may still be setting its owner.
constexpr std::chrono::milliseconds kNodeWait{1000};
constexpr std::chrono::milliseconds kNodeRetry{5};
// A port that could not be taken is not tried again for a while, so that a write does not
// stall on every byte.
constexpr std::chrono::milliseconds kBindRetry{2000};

std::string errorText(int error) {
  return std::generic_category().message(error);
}

}  // namespace

SerioRawLink::~SerioRawLink() {
  release();
}

bool SerioRawLink::send(std::uint8_t byte, std::chrono::milliseconds hold) {
  std::lock_guard lock(mutex_);
  if (!bindLocked()) return false;
  if (::write(fd_, &byte, 1) != 1) {
    // The port went away under us (unplugged, or rebound by someone else).
    releaseLocked();
    return false;
  }
  hold_ = hold;
  extendLocked(hold);
  return true;
}

std::optional<std::uint8_t> SerioRawLink::receive(std::chrono::milliseconds wait) {
  std::lock_guard lock(mutex_);
  if (fd_ < 0) return std::nullopt;
  pollfd ready{fd_, POLLIN, 0};
  if (::poll(&ready, 1, static_cast<int>(wait.count())) <= 0 || !(ready.revents & POLLIN)) {
    return std::nullopt;
  }
  std::uint8_t byte = 0;
  if (::read(fd_, &byte, 1) != 1) return std::nullopt;
  extendLocked(hold_);
  return byte;
}

std::vector<SerioPort> SerioRawLink::keyboardPorts() const {
  std::vector<SerioPort> ports = listSerioPorts(roots_.serioBus);
  std::erase_if(ports, [](const SerioPort& port) {
    return port.driver != kKeyboardDriver && port.driver != kRawDriver;
  });
  return ports;
}

bool SerioRawLink::bindable() const {
  const std::vector<SerioPort> ports = keyboardPorts();
  return !ports.empty() && ::access(ports.front().driverControl().c_str(), W_OK) == 0;
}

void SerioRawLink::release() {
  std::unique_lock lock(mutex_);
  releaseLocked();
  if (watcherOf_ != ::getpid()) return;
  changed_.wait(lock, [this] { return !watching_; });
  // Joined out of the lock; a bind meanwhile starts a watcher of its own.
  std::jthread ended = std::move(watcher_);
  lock.unlock();
}

bool SerioRawLink::bindLocked() {
  if (fd_ >= 0) return true;
  if (Clock::now() < nextBind_) return false;
  nextBind_ = Clock::now() + kBindRetry;
  if (!rawDriverReadyLocked()) return false;
  std::optional<SerioPort> port = claimPortLocked();
  if (!port) return false;
  if (const int error = writeDriverControl(port->driverControl(), kRawDriver, roots_.sysfsOnly)) {
    reportOnce(reportedBind_, "cannot bind " + port->name + " to serio_raw (" +
                                  port->driverControl().string() + "): " + errorText(error));
    std::exchange(lock_, std::nullopt)->giveUp();
    return false;
  }
  armKeyboardRestore(port->driverControl());
  translating_ = port->translated;
  port_ = std::move(port);
  boundBy_ = ::getpid();

  int lastError = ENOENT;
  std::filesystem::path node;
  for (const auto until = Clock::now() + kNodeWait;;) {
    if (const std::optional<std::string> name = rawNodeName(*port_)) {
      node = roots_.deviceDir / *name;
      fd_ = ::open(node.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      if (fd_ >= 0) break;
      lastError = errno;
    }
    if (Clock::now() >= until) break;
    std::this_thread::sleep_for(kNodeRetry);
  }
  if (fd_ < 0) {
    reportOnce(reportedNode_, "cannot open the raw node of " + port_->name +
                                  (node.empty() ? "" : " (" + node.string() + ")") + ": " +
                                  errorText(lastError));
    releaseLocked();
    return false;
  }
  nextBind_ = {};
  startWatcherLocked();
  return true;
}

// serio_raw may be a module, which binding through drvctl does not load.
bool SerioRawLink::rawDriverReadyLocked() {
  const std::filesystem::path driver = roots_.serioBus / "drivers" / kRawDriver;
  std::error_code error;
  if (std::filesystem::exists(driver, error)) return true;
  loadKernelModule(roots_.moduleLoader, kRawDriver);
  if (std::filesystem::exists(driver, error)) return true;
  reportOnce(reportedModule_, "serio_raw is not in the kernel and " + roots_.moduleLoader.string() +
                                  " could not load it");
  return false;
}

// The first keyboard port no other process holds, with its lock taken. A port found on
// serio_raw under a free lock was left there by a holder that died: it goes back to atkbd.
std::optional<SerioPort> SerioRawLink::claimPortLocked() {
  const std::vector<SerioPort> ports = keyboardPorts();
  if (ports.empty()) {
    reportOnce(reportedNoPort_,
               "no AT keyboard port under " + (roots_.serioBus / "devices").string());
    return std::nullopt;
  }
  int lockError = 0;
  for (const SerioPort& port : ports) {
    std::optional<SerioPortLock> lock =
        SerioPortLock::tryTake(roots_.lockDir, port.name, lockError);
    if (!lock) continue;
    if (port.driver == kRawDriver) {
      if (const int error =
              writeDriverControl(port.driverControl(), kKeyboardDriver, roots_.sysfsOnly)) {
        std::cerr << "velmar: cannot give " << port.name << " back to atkbd: " << errorText(error)
                  << '\n';
        lock->giveUp();
        continue;
      }
    }
    lock_ = std::move(lock);
    return port;
  }
  reportOnce(reportedLock_, "cannot take the lock of " + ports.front().name + " in " +
                                roots_.lockDir.string() + ": " + errorText(lockError));
  return std::nullopt;
}

void SerioRawLink::releaseLocked() {
  closeNodeLocked();
  releaseAt_ = {};
  changed_.notify_all();  // the idle watcher ends with the binding
  if (!port_) return;
  const SerioPort port = *std::exchange(port_, std::nullopt);
  std::optional<SerioPortLock> lock = std::exchange(lock_, std::nullopt);
  // A forked child's copy: the port and its lock stay with the process that bound it.
  if (boundBy_ != ::getpid()) return;
  if (disarmKeyboardRestore()) {
    if (const int error =
            writeDriverControl(port.driverControl(), kKeyboardDriver, roots_.sysfsOnly)) {
      std::cerr << "velmar: cannot give " << port.name << " back to atkbd: " << errorText(error)
                << '\n';
    }
  }
  lock->giveUp();
}

void SerioRawLink::closeNodeLocked() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

void SerioRawLink::extendLocked(std::chrono::milliseconds hold) {
  releaseAt_ = std::max(releaseAt_, Clock::now() + hold);
}

void SerioRawLink::startWatcherLocked() {
  const pid_t self = ::getpid();
  if (watching_ && watcherOf_ == self) return;
  if (watcherOf_ == self && watcher_.joinable()) {
    // It left its loop under the lock this thread now holds: only its return is left.
    watcher_.join();
  } else if (watcherOf_ != self && watcher_.joinable()) {
    // The parent's thread: joining or replacing its object here would wait for it forever,
    // so the object is left to the child's end.
    new std::jthread(std::move(watcher_));
  }
  watching_ = true;
  watcherOf_ = self;
  watcher_ = std::jthread([this](std::stop_token stop) { watchIdle(std::move(stop)); });
}

void SerioRawLink::watchIdle(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  while (!stop.stop_requested() && fd_ >= 0) {
    if (Clock::now() >= releaseAt_) {
      releaseLocked();
    } else {
      // The idle time only grows: wake at the old end and look again.
      const Clock::time_point until = releaseAt_;
      changed_.wait_until(lock, stop, until, [this] { return fd_ < 0; });
    }
  }
  watching_ = false;
  changed_.notify_all();
}

void SerioRawLink::reportOnce(bool& reported, const std::string& text) {
  if (reported) return;
  reported = true;
  std::cerr << "velmar: " << text << '\n';
}

}  // namespace velmar::platform::native
