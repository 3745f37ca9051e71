#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace velmar::platform::native {

// One process's claim on an AT port between processes: an flock on <folder>/<port>.lock, held
// while the port is bound to serio_raw. The kernel drops it when its holder ends, however it
// ends, so a port found on serio_raw by the next taker was left behind by a dead holder.
class SerioPortLock {
 public:
  // The port's lock, taken without waiting; nullopt with the error number when another process
  // holds it (EWOULDBLOCK) or the lock file cannot be made.
  static std::optional<SerioPortLock> tryTake(const std::filesystem::path& folder,
                                              std::string_view port, int& error);

  SerioPortLock(SerioPortLock&& other) noexcept;
  SerioPortLock& operator=(SerioPortLock&& other) noexcept;
  ~SerioPortLock();

  // Lets the lock go for every process sharing it (a forked child included); only the process
  // that took it calls this, the others just close their copy.
  void giveUp();

 private:
  explicit SerioPortLock(int fd) : fd_(fd) {}

  int fd_ = -1;
};

}  // namespace velmar::platform::native
