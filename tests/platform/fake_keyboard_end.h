#pragma once

#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

namespace velmar::platform::native::fixtures {

// The keyboard's end of a raw serio node: a pseudo-terminal in raw mode stands in for
// serio_raw's node, so that what the link writes comes out here and what is typed here comes
// to the link, as it would from the wire.
class FakeKeyboardEnd {
 public:
  // Puts the terminal where the node would be.
  explicit FakeKeyboardEnd(const std::filesystem::path& node)
      : master_(::posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC | O_NONBLOCK)) {
    if (master_ < 0 || ::grantpt(master_) != 0 || ::unlockpt(master_) != 0)
      throw std::runtime_error("no pseudo-terminal");
    const std::filesystem::path terminal = ::ptsname(master_);
    // Held open, so that the link's closing the node does not hang the terminal up.
    terminal_ = ::open(terminal.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    termios raw{};
    if (terminal_ < 0 || ::tcgetattr(terminal_, &raw) != 0) throw std::runtime_error("no tty");
    ::cfmakeraw(&raw);
    ::tcsetattr(terminal_, TCSANOW, &raw);
    std::filesystem::remove(node);
    std::filesystem::create_symlink(terminal, node);
  }
  ~FakeKeyboardEnd() {
    ::close(terminal_);
    ::close(master_);
  }
  FakeKeyboardEnd(const FakeKeyboardEnd&) = delete;
  FakeKeyboardEnd& operator=(const FakeKeyboardEnd&) = delete;

  void type(const std::vector<std::uint8_t>& bytes) const {
    if (::write(master_, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
      throw std::runtime_error("cannot type");
  }

  // Waits, without any time limit that could fail a slow run short of a minute, until `count`
  // bytes came from the link; all that came so far.
  std::vector<std::uint8_t> received(std::size_t count) {
    for (int i = 0; i < 6000 && received_.size() < count; ++i) {
      receivedNow();
      if (received_.size() < count) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return received_;
  }

  // All that came from the link so far, without waiting.
  std::vector<std::uint8_t> receivedNow() {
    std::uint8_t byte = 0;
    while (::read(master_, &byte, 1) == 1)
      received_.push_back(byte);
    return received_;
  }

 private:
  const int master_;
  int terminal_ = -1;
  std::vector<std::uint8_t> received_;
};

}  // namespace velmar::platform::native::fixtures
