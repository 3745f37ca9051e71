#include "platform/native/kernel_module.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <string>

namespace velmar::platform::native {

bool loadKernelModule(const std::filesystem::path& loader, std::string_view module) {
  std::string program = loader.string();
  std::string name(module);
  char* arguments[] = {program.data(), name.data(), nullptr};
  char path[] = "PATH=/usr/sbin:/usr/bin:/sbin:/bin";
  char* environment[] = {path, nullptr};
  pid_t child = 0;
  if (::posix_spawn(&child, program.c_str(), nullptr, nullptr, arguments, environment) != 0) {
    return false;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    // A host that ignores or reaps SIGCHLD itself takes the status: the caller looks at the bus.
    if (errno != EINTR) return false;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace velmar::platform::native
