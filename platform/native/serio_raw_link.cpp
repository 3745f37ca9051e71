#include "platform/native/serio_raw_link.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <iostream>
#include <system_error>
#include <utility>

#include "platform/native/driver_control.h"
#include "platform/native/kernel_module.h"
#include "platform/native/keyboard_lights.h"
#include "platform/native/keyboard_restore.h"
#include "platform/native/uinput_keyboard.h"

namespace velmar::platform::native {
namespace {

// The kernel creates the node while the bind runs; udev may still be setting its owner.
constexpr std::chrono::milliseconds kNodeWait{1000};
constexpr std::chrono::milliseconds kNodeRetry{5};
// A port that could not be taken is not tried again for a while, so that a write does not
// stall on every byte.
constexpr std::chrono::milliseconds kBindRetry{2000};
// As long as the library waits for a command's first answer.
constexpr std::chrono::milliseconds kOwnAnswerWait{50};
constexpr std::uint8_t kSetLights = 0xED;
constexpr std::uint8_t kEnterDisplayData = 0xE7;
constexpr std::uint8_t kLeaveDisplayData = 0xE8;

std::string errorText(int error) {
  return std::generic_category().message(error);
}

}  // namespace

SerioRawLink::SerioRawLink(SerioRoots roots, KeySinkMaker makeKeys)
    : roots_(std::move(roots)),
      makeKeys_(makeKeys ? std::move(makeKeys) : [this] { return makeUinputKeyboard(); }) {}

SerioRawLink::~SerioRawLink() {
  release();
}

bool SerioRawLink::send(std::uint8_t byte, std::chrono::milliseconds hold) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !sendingLights_; });
  if (sequenceDepth_ == 0) betweenSequences_ = false;
  if (!bindLocked(lock)) return false;
  if (::write(fd_, &byte, 1) != 1) {
    // The port went away under us (unplugged, or rebound by someone else).
    endBindingLocked(lock);
    return false;
  }
  splitter_.sent(byte);
  hold_ = hold;
  extendLocked(hold);
  return true;
}

std::optional<std::uint8_t> SerioRawLink::receive(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !sendingLights_; });
  changed_.wait_for(lock, wait, [this] { return !answers_.empty() || fd_ < 0; });
  if (fd_ < 0 || answers_.empty()) return std::nullopt;
  const std::uint8_t byte = answers_.front();
  answers_.pop_front();
  return byte;
}

void SerioRawLink::beginSequence() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !sendingLights_; });
  ++sequenceDepth_;
  betweenSequences_ = false;
}

void SerioRawLink::endSequence(bool displayData, bool holdPort) {
  std::lock_guard lock(mutex_);
  if (sequenceDepth_ == 0 || --sequenceDepth_ > 0) return;
  betweenSequences_ = true;
  displayData_ = displayData;
  if (!displayData) displayDataLeft_ = false;
  rememberFarewellLocked();
  // No longer kept: the usual hold counts from now.
  if (holdPort_ && !holdPort) extendLocked(hold_);
  holdPort_ = holdPort;
  if (readerRunsLocked()) wakeReader();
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
  // A forked child's copy: the binding and its reader are the parent's, and so may have been
  // the link's lock when the process forked.
  if (const pid_t owner = boundBy_; owner != 0 && owner != ::getpid()) return;
  std::unique_lock lock(mutex_);
  endBindingLocked(lock);
  if (readerOf_ != ::getpid()) return;
  // Joined out of the lock; a bind meanwhile starts a reader of its own.
  std::jthread ended = std::move(reader_);
  lock.unlock();
}

std::uint64_t SerioRawLink::keyBytes() {
  std::lock_guard lock(mutex_);
  return keyBytes_;
}

bool SerioRawLink::bindLocked(std::unique_lock<std::mutex>& lock) {
  if (fd_ >= 0) return true;
  if (Clock::now() < nextBind_) return false;
  nextBind_ = Clock::now() + kBindRetry;
  if (!rawDriverReadyLocked()) return false;
  std::optional<SerioPort> port = claimPortLocked();
  if (!port) return false;
  lightsAtBind_ = atkbdLights(*port, roots_.deviceDir);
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
  wakeFd_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (wakeFd_ < 0) lastError = errno;
  for (const auto until = Clock::now() + kNodeWait; wakeFd_ >= 0;) {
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
    releaseLocked(lock);
    return false;
  }
  nextBind_ = {};
  translation_ = {};
  splitter_ = {};
  decoder_ = {};
  answers_.clear();
  endAsked_ = false;
  lights_.reset();
  keys_ = makeKeys_();
  startReaderLocked();
  // The library still holds the keyboard in display data, which the last give-back left.
  if (std::exchange(displayDataLeft_, false) && displayData_)
    sendOwnLocked(kEnterDisplayData, lock, false);
  rememberFarewellLocked();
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

std::unique_ptr<KeySink> SerioRawLink::makeUinputKeyboard() {
  const std::filesystem::path node = roots_.deviceDir / "uinput";
  int error = 0;
  std::unique_ptr<KeySink> keys = UinputKeyboard::create(node, lightsAtBind_, error);
  if (!keys) {
    reportOnce(reportedKeys_, "não foi possível criar um teclado em " + node.string() + " (" +
                                  errorText(error) +
                                  "): as teclas digitadas enquanto a porta do teclado estiver "
                                  "em uso se perdem");
  }
  return keys;
}

// Only the reader closes the node while it runs: it waits on it out of the lock.
void SerioRawLink::releaseLocked(std::unique_lock<std::mutex>& lock) {
  if (fd_ >= 0 && boundBy_ == ::getpid()) {
    // atkbd's probe of the keyboard would be written on its display.
    if (displayData_) {
      sendOwnLocked(kLeaveDisplayData, lock, true);
      displayDataLeft_ = true;
    }
    // Keys typed in the last instant are still in serio_raw's buffer, which goes with it.
    readNodeLocked();
  }
  closeNodeLocked();
  keys_.reset();
  releaseAt_ = {};
  changed_.notify_all();
  if (!port_) return;
  const SerioPort port = *std::exchange(port_, std::nullopt);
  std::optional<SerioPortLock> portLock = std::exchange(lock_, std::nullopt);
  // A forked child's copy: the port and its lock stay with the process that bound it.
  if (boundBy_ != ::getpid()) return;
  if (disarmKeyboardRestore()) {
    if (const int error =
            writeDriverControl(port.driverControl(), kKeyboardDriver, roots_.sysfsOnly)) {
      std::cerr << "velmar: cannot give " << port.name << " back to atkbd: " << errorText(error)
                << '\n';
    }
  }
  portLock->giveUp();
}

void SerioRawLink::endBindingLocked(std::unique_lock<std::mutex>& lock) {
  if (!readerRunsLocked()) {
    releaseLocked(lock);
    return;
  }
  endAsked_ = true;
  wakeReader();
  changed_.wait(lock, [this] { return !reading_; });
}

bool SerioRawLink::readerRunsLocked() const {
  return reading_ && readerOf_ == ::getpid();
}

void SerioRawLink::closeNodeLocked() {
  if (boundBy_ == ::getpid()) rememberFarewell(-1, std::nullopt);
  for (int* fd : {&fd_, &wakeFd_}) {
    if (*fd >= 0) ::close(*fd);
    *fd = -1;
  }
}

void SerioRawLink::extendLocked(std::chrono::milliseconds hold) {
  releaseAt_ = std::max(releaseAt_, Clock::now() + hold);
}

void SerioRawLink::startReaderLocked() {
  const pid_t self = ::getpid();
  if (reading_ && readerOf_ == self) return;
  if (readerOf_ == self && reader_.joinable()) {
    // It left its loop under the lock this thread now holds: only its return is left.
    reader_.join();
  } else if (readerOf_ != self && reader_.joinable()) {
    // The parent's thread: joining or replacing its object here would wait for it forever,
    // so the object is left to the child's end.
    new std::jthread(std::move(reader_));
  }
  reading_ = true;
  readerOf_ = self;
  reader_ = std::jthread([this](std::stop_token stop) { serve(std::move(stop)); });
}

// Reads the keyboard's bytes as they come until the port has been idle for the hold, then
// gives it back.
void SerioRawLink::serve(std::stop_token stop) {
  std::unique_lock lock(mutex_);
  bool nodeReadable = true;
  while (!stop.stop_requested() && fd_ >= 0) {
    const Clock::time_point now = Clock::now();
    // A node that gives no more (the port went away) is not kept for the program.
    const bool kept = holdPort_ && nodeReadable;
    if (endAsked_ || (!kept && now >= releaseAt_)) {
      releaseLocked(lock);
      break;
    }
    if (lightsMayGoLocked()) {
      sendLightsLocked(lock);
      continue;
    }
    const auto left = kept ? std::chrono::milliseconds(-1)
                           : std::chrono::ceil<std::chrono::milliseconds>(releaseAt_ - now);
    std::array<pollfd, 3> ready{{{wakeFd_, POLLIN, 0},
                                 {nodeReadable ? fd_ : -1, POLLIN, 0},
                                 {keys_ ? keys_->lightsChanged() : -1, POLLIN, 0}}};
    lock.unlock();
    ::poll(ready.data(), ready.size(),
           static_cast<int>(std::min<long long>(left.count(), INT_MAX)));
    lock.lock();
    if (ready[0].revents & POLLIN) {
      std::uint64_t wakes = 0;
      [[maybe_unused]] const ssize_t taken = ::read(wakeFd_, &wakes, sizeof wakes);
    }
    if (ready[1].revents & POLLIN) {
      nodeReadable = readNodeLocked();
    } else if (ready[1].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      nodeReadable = false;
    }
    if ((ready[2].revents & POLLIN) && keys_) {
      if (const std::optional<std::uint8_t> lights = keys_->takeLights()) lights_ = lights;
    }
  }
  reading_ = false;
  changed_.notify_all();
}

// Everything the node holds now; false when it will give no more (the port is gone).
bool SerioRawLink::readNodeLocked() {
  std::array<std::uint8_t, 64> bytes{};
  for (;;) {
    const ssize_t count = ::read(fd_, bytes.data(), bytes.size());
    if (count > 0) {
      for (ssize_t i = 0; i < count; ++i)
        takeLocked(bytes[i]);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    return count < 0 && errno == EAGAIN;
  }
}

// Answers wait for `receive`; keys go to the process's keyboard at once.
void SerioRawLink::takeLocked(std::uint8_t fromKeyboard) {
  extendLocked(hold_);
  const std::optional<std::uint8_t> byte =
      translating_ ? fromKeyboard : translation_.take(fromKeyboard);
  if (!byte) return;
  if (splitter_.take(*byte) == KeyboardByteSplitter::Kind::Answer) {
    answers_.push_back(*byte);
    changed_.notify_all();
    return;
  }
  ++keyBytes_;
  const std::optional<TypedKey> event = decoder_.take(*byte);
  if (event && keys_) keys_->key(event->code, event->down);
}

// What a process ending without letting go of the port sends before atkbd has it.
void SerioRawLink::rememberFarewellLocked() const {
  if (fd_ < 0 || boundBy_ != ::getpid()) return;
  rememberFarewell(fd_, displayData_ ? std::optional(kLeaveDisplayData) : std::nullopt);
}

bool SerioRawLink::lightsMayGoLocked() const {
  return lights_ && betweenSequences_ && fd_ >= 0;
}

// What atkbd does when the desktop changes the lights: 0xED and their state.
void SerioRawLink::sendLightsLocked(std::unique_lock<std::mutex>& lock) {
  sendingLights_ = true;
  std::vector<std::uint8_t> bytes{kSetLights, *std::exchange(lights_, std::nullopt)};
  if (displayData_) {
    bytes.insert(bytes.begin(), kLeaveDisplayData);
    bytes.push_back(kEnterDisplayData);
  }
  for (const std::uint8_t byte : bytes)
    sendOwnLocked(byte, lock, false);
  sendingLights_ = false;
  changed_.notify_all();
}

// A byte of the link's own: its answer is no one else's, and keys typed meanwhile are typed as
// ever. The lock is let go while waiting, except while the port is being given back.
void SerioRawLink::sendOwnLocked(std::uint8_t byte, std::unique_lock<std::mutex>& lock,
                                 bool givingBack) {
  if (fd_ < 0 || ::write(fd_, &byte, 1) != 1) return;
  splitter_.sent(byte);
  extendLocked(hold_);
  const std::size_t waiting = answers_.size();
  const Clock::time_point until = Clock::now() + kOwnAnswerWait;
  if (readerRunsLocked() && reader_.get_id() != std::this_thread::get_id()) {
    changed_.wait_until(lock, until, [&] { return answers_.size() > waiting || fd_ < 0; });
  } else {
    while (fd_ >= 0 && answers_.size() == waiting) {
      const auto left = std::chrono::ceil<std::chrono::milliseconds>(until - Clock::now());
      if (left.count() <= 0) break;
      pollfd ready{fd_, POLLIN, 0};
      if (!givingBack) lock.unlock();
      ::poll(&ready, 1, static_cast<int>(left.count()));
      if (!givingBack) lock.lock();
      if (fd_ < 0 || !(ready.revents & POLLIN) || !readNodeLocked()) break;
    }
  }
  if (answers_.size() > waiting)
    answers_.erase(answers_.begin() + static_cast<std::ptrdiff_t>(waiting));
}

void SerioRawLink::wakeReader() const {
  const std::uint64_t wake = 1;
  [[maybe_unused]] const ssize_t written = ::write(wakeFd_, &wake, sizeof wake);
}

void SerioRawLink::reportOnce(bool& reported, const std::string& text) {
  if (reported) return;
  reported = true;
  std::cerr << "velmar: " << text << '\n';
}

}  // namespace velmar::platform::native
