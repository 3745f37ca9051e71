/*
 * Copies a driver file by writing a hidden ".name.new" file beside the target and renaming it over
 * the target, so the target is always either the old file or the whole new one. No path is
 * followed through a link. The source must be a regular file, and the folder must belong to the
 * effective user with no group or other write bit.
 */
#include "platform/common/driver_file_copy.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <string>
#include <utility>

namespace velmar::platform {
namespace {

class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;

  int get() const { return fd_; }
  bool valid() const { return fd_ >= 0; }
  // Closes now, reporting whether the data reached the file.
  bool close() { return ::close(std::exchange(fd_, -1)) == 0; }

 private:
  int fd_;
};

// Loops over each write because one write may put fewer bytes than asked. A read error or a write
// that puts nothing ends the copy as failed.
bool copyAll(int from, int to) {
  std::array<char, 65536> buffer;
  for (;;) {
    const ssize_t got = ::read(from, buffer.data(), buffer.size());
    if (got < 0) return false;
    if (got == 0) return true;
    for (ssize_t done = 0; done < got;) {
      const ssize_t put = ::write(to, buffer.data() + done, static_cast<std::size_t>(got - done));
      if (put <= 0) return false;
      done += put;
    }
  }
}

// For example, mode 0755 owned by the effective user passes, while 0775 fails on the group write
// bit.
bool ownFolder(int folder) {
  struct stat status {};
  return ::fstat(folder, &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == ::geteuid() &&
         (status.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

}  // namespace

DriverFileCopy copyDriverFile(const std::filesystem::path& source,
                              const std::filesystem::path& folder, std::string_view name) {
  // Non-blocking, so that a pipe put in the file's place cannot hold the caller.
  Descriptor in(::open(source.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
  struct stat status {};
  if (!in.valid() || ::fstat(in.get(), &status) != 0 || !S_ISREG(status.st_mode)) {
    return DriverFileCopy::NoSource;
  }
  Descriptor directory(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  if (!directory.valid() || !ownFolder(directory.get())) return DriverFileCopy::Failed;

  // Only this user writes here: a leftover of an interrupted copy is ours to replace.
  const std::string temporary = "." + std::string(name) + ".new";
  ::unlinkat(directory.get(), temporary.c_str(), 0);
  Descriptor out(::openat(directory.get(), temporary.c_str(),
                          O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
  if (!out.valid()) return DriverFileCopy::Failed;
  const std::string target(name);
  // A write error seen by fsync or close stops the rename, so the target is only replaced by a
  // complete copy. On any failure the temporary file is removed.
  if (!copyAll(in.get(), out.get()) || ::fsync(out.get()) != 0 || !out.close() ||
      ::renameat(directory.get(), temporary.c_str(), directory.get(), target.c_str()) != 0) {
    ::unlinkat(directory.get(), temporary.c_str(), 0);
    return DriverFileCopy::Failed;
  }
  return DriverFileCopy::Copied;
}

}  // namespace velmar::platform
