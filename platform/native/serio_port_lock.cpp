/*
 * Takes an exclusive flock on <folder>/<port>.lock without waiting, creating the folder and file
 * as needed, and wraps the descriptor in a move-only owner. The destructor only closes its own
 * descriptor. giveUp unlocks the shared open file description, which frees the lock for every
 * process holding a copy. A moved-from object holds -1 and does nothing.
 */
#include "platform/native/serio_port_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

namespace velmar::platform::native {

std::optional<SerioPortLock> SerioPortLock::tryTake(const std::filesystem::path& folder,
                                                    std::string_view port, int& error) {
  std::error_code ignored;
  // A folder that cannot be made is not reported here: open then fails and returns its errno.
  std::filesystem::create_directories(folder, ignored);
  const std::filesystem::path file = folder / (std::string(port) + ".lock");
  // O_NOFOLLOW refuses a symbolic link at the lock file's path.
  const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, 0600);
  if (fd < 0) {
    error = errno;
    return std::nullopt;
  }
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    error = errno;
    ::close(fd);
    return std::nullopt;
  }
  return SerioPortLock(fd);
}

SerioPortLock::SerioPortLock(SerioPortLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

SerioPortLock& SerioPortLock::operator=(SerioPortLock&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

// Closing alone keeps the lock while a forked copy of the descriptor lives on.
SerioPortLock::~SerioPortLock() {
  if (fd_ >= 0) ::close(fd_);
}

void SerioPortLock::giveUp() {
  if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

}  // namespace velmar::platform::native
