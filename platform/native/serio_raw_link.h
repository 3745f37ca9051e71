#pragma once

#include <sys/types.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <stop_token>
#include <thread>
#include <vector>

#include "platform/native/serio_keyboard_controller.h"
#include "platform/native/serio_port_lock.h"
#include "platform/native/serio_ports.h"

namespace velmar::platform::native {

// Where the kernel shows the serio bus (/sys/bus/serio) and the device nodes (/dev), where the
// ports' locks live (/run/velmar) and what loads serio_raw when it is a module (modprobe).
struct SerioRoots {
  std::filesystem::path serioBus;
  std::filesystem::path deviceDir;
  std::filesystem::path lockDir;
  std::filesystem::path moduleLoader;
  bool sysfsOnly = true;  // every drvctl written must be the kernel's; a test's tree is not
};

// The one owner of the keyboard's serio port in the process. The keyboard stays with atkbd,
// typing for the desktop and the keyboard hooks, except while bytes flow: the first byte binds
// the port to serio_raw and the bytes go through its node; once none has flowed for the hold
// asked for, atkbd gets the port back. Keys typed while serio_raw holds it reach nobody.
// Between processes a port lock decides: one binding at a time, and only the process that
// made a binding gives it back.
class SerioRawLink final : public KeyboardLink {
 public:
  explicit SerioRawLink(SerioRoots roots) : roots_(std::move(roots)) {}
  ~SerioRawLink() override;
  SerioRawLink(const SerioRawLink&) = delete;
  SerioRawLink& operator=(const SerioRawLink&) = delete;

  bool send(std::uint8_t byte, std::chrono::milliseconds hold) override;
  std::optional<std::uint8_t> receive(std::chrono::milliseconds wait) override;
  // As the held port's type says; a PC's controller translates, so true until a port is held.
  bool translating() const override { return translating_; }

  // The ports a keyboard driver holds: atkbd, or serio_raw (a process's or a killed one's).
  std::vector<SerioPort> keyboardPorts() const;
  // Whether there is a keyboard port whose driver this process may change (root may).
  bool bindable() const;
  // Gives the keyboard back to atkbd now, if this process bound it, and waits for the idle
  // watcher to end: a host may unload the library right after.
  void release();

 private:
  using Clock = std::chrono::steady_clock;

  bool bindLocked();
  bool rawDriverReadyLocked();
  std::optional<SerioPort> claimPortLocked();
  void releaseLocked();
  void closeNodeLocked();
  void extendLocked(std::chrono::milliseconds hold);
  void startWatcherLocked();
  void watchIdle(std::stop_token stop);
  void reportOnce(bool& reported, const std::string& text);

  const SerioRoots roots_;
  std::mutex mutex_;
  std::condition_variable_any changed_;
  int fd_ = -1;
  std::optional<SerioPort> port_;      // the port held, while held
  std::optional<SerioPortLock> lock_;  // its lock, while held
  pid_t boundBy_ = 0;                  // a forked child inherits the binding, not its ownership
  std::atomic<bool> translating_ = true;
  Clock::time_point releaseAt_{};
  std::chrono::milliseconds hold_{0};
  Clock::time_point nextBind_{};  // no bind is tried before, after one failed
  bool reportedNoPort_ = false;
  bool reportedModule_ = false;
  bool reportedLock_ = false;
  bool reportedBind_ = false;
  bool reportedNode_ = false;
  // Runs while a port is held. A forked child inherits the object, not the thread.
  bool watching_ = false;
  pid_t watcherOf_ = 0;
  std::jthread watcher_;  // last: stops before the rest goes
};

}  // namespace velmar::platform::native
