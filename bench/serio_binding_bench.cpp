// What taking the keyboard's serio port from atkbd and giving it back costs on an emulated
// sysfs (files in the temporary folder), and what one byte costs while it is held.
#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "bench/timing.h"
#include "platform/native/serio_raw_link.h"
#include "tests/platform/fake_serio_tree.h"

using velmar::platform::native::SerioRawLink;
namespace fixtures = velmar::platform::native::fixtures;
using std::chrono::milliseconds;

namespace {

constexpr int kRounds = 200;
constexpr milliseconds kHold{60'000};  // never given back by the idle time during a round

// Medians of the two halves of `rounds` bind and give-back cycles, in microseconds.
std::pair<double, double> bindAndGiveBack(SerioRawLink& link, int rounds,
                                          const std::function<void()>& afterGiveBack = {}) {
  std::vector<double> binds;
  std::vector<double> givebacks;
  using Clock = std::chrono::steady_clock;
  auto since = [](Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  };
  for (int i = 0; i < rounds; ++i) {
    const Clock::time_point bind = Clock::now();
    link.send(0xE0, kHold);
    binds.push_back(since(bind));
    const Clock::time_point giveBack = Clock::now();
    link.release();
    givebacks.push_back(since(giveBack));
    if (afterGiveBack) afterGiveBack();
  }
  return {velmar::bench::median(binds), velmar::bench::median(givebacks)};
}

}  // namespace

int main() {
  {
    fixtures::FakeSerioTree tree;
    tree.addRawNode(0);
    SerioRawLink link(tree.roots());
    const auto [bind, giveBack] = bindAndGiveBack(link, kRounds);
    velmar::bench::report("bind to serio_raw, open the node, send 1 byte", bind);
    velmar::bench::report("give back to atkbd (close the node, drvctl)", giveBack);
    link.send(0xE0, kHold);
    velmar::bench::report("one byte while held (write, look for an answer)",
                          velmar::bench::medianMicroseconds(kRounds, [&] {
                            link.send(0xE1, kHold);
                            link.receive(milliseconds(0));
                          }));
  }
  {
    // The node appears only after the bind, as the kernel registers it.
    fixtures::FakeSerioTree tree;
    fixtures::FakeKernel kernel(tree);
    SerioRawLink link(tree.roots());
    const auto [bind, giveBack] =
        bindAndGiveBack(link, 20, [&] { kernel.waitForWrites(kernel.written().size() + 1); });
    velmar::bench::report("bind, node made by a watcher of drvctl", bind);
    velmar::bench::report("give back, node made by a watcher of drvctl", giveBack);
  }
  return 0;
}
