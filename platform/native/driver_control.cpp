/*
 * Writes a driver name through one opened descriptor and returns 0 or an errno value.
 */
#include "platform/native/driver_control.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>

namespace velmar::platform::native {

int writeDriverControl(const std::filesystem::path& file, std::string_view driver, bool sysfsOnly) {
  const int fd = ::open(file.c_str(), O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return errno;
  struct statfs filesystem {};
  int error = 0;
  // The filesystem is read from the open descriptor rather than the path, so the file checked is
  // the file written; a file outside sysfs gives EPERM.
  if (sysfsOnly && (::fstatfs(fd, &filesystem) != 0 || filesystem.f_type != SYSFS_MAGIC)) {
    error = EPERM;
  } else if (::write(fd, driver.data(), driver.size()) != static_cast<ssize_t>(driver.size())) {
    error = errno;
  }
  ::close(fd);
  return error;
}

}  // namespace velmar::platform::native
