#pragma once

#include <poll.h>

#include <span>

#include <poll.h>

namespace velmar::vm {

// SIGTERM and SIGINT taken as a readable descriptor, so that a device end waits on its node and
// on being told to stop in one poll, and finishes what it holds before it exits.
class StopSignal {
 public:
  StopSignal();
  ~StopSignal();
  StopSignal(const StopSignal&) = delete;
  StopSignal& operator=(const StopSignal&) = delete;

  // Waits until `node` has something to read (POLLIN) or a stop was asked for; true for the
  // stop. A negative `node` waits for the stop alone.
  bool waitForNodeOrStop(int node) const;
  // The same over several descriptors, whose revents tell which are ready.
  bool waitForNodesOrStop(std::span<pollfd> nodes) const;

 private:
  int descriptor_;
};

}  // namespace velmar::vm
