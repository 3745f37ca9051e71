// The real kernel's keyboard port, run inside the test virtual machine by bench/vm_bench.sh:
// taking the port from atkbd for serio_raw, the keyboard's answer to an echo while it is held,
// and giving the port back to atkbd.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/timing.h"
#include "platform/native/native_roots.h"
#include "platform/native/serio_raw_link.h"

using std::chrono::milliseconds;
using velmar::platform::native::SerioRawLink;

int main() {
  constexpr int kRounds = 20;
  constexpr std::uint8_t kEcho = 0xEE;
  using Clock = std::chrono::steady_clock;
  const auto since = [](Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  };
  const auto machine = velmar::platform::native::NativeRoots::under("");
  SerioRawLink link({.serioBus = machine.serioSysfs,
                     .deviceDir = machine.deviceDir,
                     .lockDir = machine.lockDir,
                     .moduleLoader = machine.moduleLoader});
  std::vector<double> binds, answers, givebacks;
  int unanswered = 0;
  for (int round = 0; round < kRounds; ++round) {
    const Clock::time_point bind = Clock::now();
    if (!link.send(kEcho, milliseconds(60'000))) {
      std::fprintf(stderr, "the port could not be taken\n");
      return 1;
    }
    binds.push_back(since(bind));
    const Clock::time_point sent = Clock::now();
    // A PC keyboard echoes; a Dorvel keyboard acknowledges: either is the answer timed.
    if (link.receive(milliseconds(500))) {
      answers.push_back(since(sent));
    } else {
      ++unanswered;
    }
    const Clock::time_point giveBack = Clock::now();
    link.release();
    givebacks.push_back(since(giveBack));
  }
  velmar::bench::report("bind to serio_raw, open the node, send 1 byte",
                        velmar::bench::median(binds));
  velmar::bench::report("give back to atkbd", velmar::bench::median(givebacks));
  if (!answers.empty()) {
    velmar::bench::report("echo answered (median)", velmar::bench::median(answers));
    velmar::bench::report("echo answered (slowest)",
                          *std::max_element(answers.begin(), answers.end()));
  }
  std::printf("echoes unanswered within 500 ms: %d of %d\n", unanswered, kRounds);
  return 0;
}
