/*
 * Turns SIGTERM and SIGINT into a readable descriptor, so a device end can wait on its nodes and
 * on the stop request in one poll. The constructor blocks both signals and opens the signalfd. The
 * wait methods poll it alongside the given descriptors and copy their readiness back.
 */
#include "tests/vm/device_end/stop_signal.h"

#include <signal.h>
#include <sys/signalfd.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>
#include <vector>

namespace velmar::vm {
namespace {

sigset_t StopSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGTERM);
  sigaddset(&signals, SIGINT);
  return signals;
}

}  // namespace

StopSignal::StopSignal() {
  const sigset_t signals = StopSignals();
  // The signals must be blocked so they queue on the descriptor instead of ending the process.
  // This applies to the calling thread; threads created afterwards inherit the mask.
  sigprocmask(SIG_BLOCK, &signals, nullptr);
  descriptor_ = signalfd(-1, &signals, SFD_CLOEXEC);
  if (descriptor_ < 0) throw std::system_error(errno, std::generic_category(), "signalfd");
}

StopSignal::~StopSignal() {
  close(descriptor_);
}

bool StopSignal::waitForNodeOrStop(int node) const {
  pollfd waits[1] = {{node, POLLIN, 0}};
  // A negative node gives an empty span, so only the signal descriptor is polled.
  return waitForNodesOrStop(std::span(waits, node < 0 ? 0 : 1));
}

bool StopSignal::waitForNodesOrStop(std::span<pollfd> nodes) const {
  // The signal descriptor sits at index 0 and the nodes follow, so node i's result is at i + 1.
  std::vector<pollfd> waits{{descriptor_, POLLIN, 0}};
  waits.insert(waits.end(), nodes.begin(), nodes.end());
  // Waits with no timeout and retries after EINTR.
  while (poll(waits.data(), waits.size(), -1) < 0) {
    if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
  }
  for (std::size_t i = 0; i < nodes.size(); ++i)
    nodes[i].revents = waits[i + 1].revents;
  // The signal is never read from the descriptor, so once it arrives every later wait also returns
  // true at once.
  return (waits[0].revents & POLLIN) != 0;
}

}  // namespace velmar::vm
