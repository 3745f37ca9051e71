#include "platform/log_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace velmar::platform {

bool appendToOwnFile(const std::filesystem::path& file, std::string_view text) {
  // Non-blocking, so that a pipe in the file's place cannot hold the caller.
  const int fd =
      ::open(file.c_str(), O_WRONLY | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  struct stat status {};
  bool written =
      ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid();
  for (std::size_t done = 0; written && done < text.size();) {
    const ssize_t put = ::write(fd, text.data() + done, text.size() - done);
    written = put > 0;
    if (written) done += static_cast<std::size_t>(put);
  }
  ::close(fd);
  return written;
}

}  // namespace velmar::platform
