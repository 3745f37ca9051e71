#pragma once

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A desktop's view of the AT keyboard, for the benches in the test virtual machine: every key
// press of each keyboard node on the i8042 bus, followed as the nodes come and go (atkbd's, and
// the uinput keyboard of a program holding the port). Like a desktop, it sees a node only from
// the moment it opens it, once the kernel has made it.
namespace velmar::bench {

using MonotonicTime = std::chrono::microseconds;  // CLOCK_MONOTONIC, as steady_clock in Linux

struct FollowedKey {
  MonotonicTime at;  // the kernel's time of the event
  std::uint16_t code;
  bool held;  // through the uinput keyboard of a program holding the port
};

// When the view had a node of the keyboard open.
struct FollowedNode {
  MonotonicTime opened;
  MonotonicTime closed;  // zero while open
  bool held;
};

class KeyFollower {
 public:
  KeyFollower();  // throws std::system_error
  ~KeyFollower();
  KeyFollower(const KeyFollower&) = delete;
  KeyFollower& operator=(const KeyFollower&) = delete;

  std::vector<FollowedKey> keys();
  std::vector<FollowedNode> nodes();

 private:
  struct Node {
    std::string name;
    int fd;
    std::size_t index;  // in nodes_
  };

  void follow(std::stop_token stop);
  void open(const std::string& name);
  // False once the node is gone.
  bool read(const Node& node);
  void close(const Node& node);

  int notify_;
  int wake_;
  std::vector<Node> open_;  // the thread's own
  std::mutex mutex_;
  std::vector<FollowedKey> keys_;
  std::vector<FollowedNode> nodes_;
  std::jthread thread_;  // last: stops before the rest goes
};

MonotonicTime Now();

}  // namespace velmar::bench
