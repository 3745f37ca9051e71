#include "platform/native/keyboard_restore.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/syscall.h>
#include <time.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "platform/native/keyboard_byte_splitter.h"
#include "platform/native/serio_ports.h"

namespace velmar::platform::native {
namespace {

constexpr std::array kFatalSignals{SIGHUP, SIGINT,  SIGQUIT, SIGILL,  SIGABRT,
                                   SIGFPE, SIGSEGV, SIGBUS,  SIGPIPE, SIGTERM};
constexpr long long kFarewellAnswerMs = 100;

// A signal handler can reach nothing but plain static data, so the remembered port lives here
// rather than in the platform's instance.
struct Remembered {
  std::array<char, 4096> path{};
  std::atomic<bool> armed = false;
  std::atomic<pid_t> owner = 0;    // the process that armed it; a forked child is not it
  std::atomic<int> node = -1;      // the port's raw node while open, and the byte to send
  std::atomic<int> farewell = -1;  // through it before the port goes back
  std::array<struct sigaction, kFatalSignals.size()> previous{};
};
Remembered remembered;
std::once_flag handlersInstalled;

long long monotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return now.tv_sec * 1000LL + now.tv_nsec / 1'000'000;
}

// The farewell's answer must come before atkbd's first command, which would take it for its
// own and fail its probe of the keyboard. The port's reader may read it first: its coming is
// enough.
void awaitFarewellAnswer(int node, std::uint8_t farewell, bool inSignalHandler) {
  KeyboardByteSplitter splitter;
  splitter.sent(farewell);
  const long long until = monotonicMs() + kFarewellAnswerMs;
  for (long long left = kFarewellAnswerMs; left > 0; left = until - monotonicMs()) {
    pollfd ready{node, POLLIN, 0};
    timespec wait{.tv_sec = left / 1000, .tv_nsec = left % 1000 * 1'000'000};
    const long got = inSignalHandler ? ::syscall(SYS_ppoll, &ready, 1, &wait, nullptr, 0)
                                     : ::ppoll(&ready, 1, &wait, nullptr);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0 || !(ready.revents & POLLIN)) return;
    std::uint8_t byte = 0;
    const long read =
        inSignalHandler ? ::syscall(SYS_read, node, &byte, 1) : ::read(node, &byte, 1);
    if (read != 1 || splitter.take(byte) == KeyboardByteSplitter::Kind::Answer) return;
  }
}

// At exit through the ordinary calls. In a signal handler through raw system calls, since a
// preloaded library (a test's device emulation) may wrap open and write with locks that the
// interrupted code holds.
void giveBack(bool inSignalHandler) {
  const auto self = static_cast<pid_t>(inSignalHandler ? ::syscall(SYS_getpid) : ::getpid());
  if (self != remembered.owner || !remembered.armed.exchange(false)) return;
  const int node = remembered.node.exchange(-1);
  if (const int farewell = remembered.farewell; node >= 0 && farewell >= 0) {
    const auto byte = static_cast<std::uint8_t>(farewell);
    const long sent =
        inSignalHandler ? ::syscall(SYS_write, node, &byte, 1) : ::write(node, &byte, 1);
    if (sent == 1) awaitFarewellAnswer(node, byte, inSignalHandler);
  }
  const char* path = remembered.path.data();
  constexpr int kFlags = O_WRONLY | O_TRUNC | O_NOFOLLOW | O_CLOEXEC;
  const int fd = inSignalHandler ? static_cast<int>(::syscall(SYS_openat, AT_FDCWD, path, kFlags))
                                 : ::open(path, kFlags);
  if (fd < 0) return;
  if (inSignalHandler) {
    ::syscall(SYS_write, fd, kKeyboardDriver.data(), kKeyboardDriver.size());
    ::syscall(SYS_close, fd);
  } else {
    [[maybe_unused]] const ssize_t written =
        ::write(fd, kKeyboardDriver.data(), kKeyboardDriver.size());
    ::close(fd);
  }
}

void giveBackAtExit() {
  giveBack(false);
}

// Only the default action ends the process: a handler of the program's own decides for itself,
// and the port stays bound while the program goes on.
void onFatalSignal(int signal, siginfo_t* info, void* context) {
  const int savedErrno = errno;
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    if (kFatalSignals[i] != signal) continue;
    const struct sigaction& previous = remembered.previous[i];
    if (previous.sa_flags & SA_SIGINFO) {
      previous.sa_sigaction(signal, info, context);
    } else if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN) {
      previous.sa_handler(signal);
    } else {
      giveBack(true);
      // The default action ends the process once this handler returns.
      ::sigaction(signal, &previous, nullptr);
      ::raise(signal);
    }
  }
  errno = savedErrno;
}

void installHandlers() {
  std::atexit(giveBackAtExit);
  struct sigaction action {};
  action.sa_sigaction = onFatalSignal;
  action.sa_flags = SA_SIGINFO | SA_RESTART;
  sigemptyset(&action.sa_mask);
  for (std::size_t i = 0; i < kFatalSignals.size(); ++i) {
    struct sigaction& previous = remembered.previous[i];
    if (::sigaction(kFatalSignals[i], nullptr, &previous) != 0) continue;
    // A signal the program ignores ends nothing.
    if (!(previous.sa_flags & SA_SIGINFO) && previous.sa_handler == SIG_IGN) continue;
    ::sigaction(kFatalSignals[i], &action, nullptr);
  }
}

}  // namespace

void armKeyboardRestore(const std::filesystem::path& driverControl) {
  std::call_once(handlersInstalled, installHandlers);
  remembered.armed = false;
  const std::string& path = driverControl.native();
  const std::size_t length = std::min(path.size(), remembered.path.size() - 1);
  std::memcpy(remembered.path.data(), path.data(), length);
  remembered.path[length] = '\0';
  remembered.owner = ::getpid();
  remembered.armed = true;
}

void rememberFarewell(int node, std::optional<std::uint8_t> byte) {
  remembered.farewell = byte ? *byte : -1;
  remembered.node = node;
}

bool disarmKeyboardRestore() {
  return remembered.owner == ::getpid() && remembered.armed.exchange(false);
}

}  // namespace velmar::platform::native
