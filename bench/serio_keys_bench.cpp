// What a key typed while the AT port is held costs on its way to the process's keyboard, and
// what a held binding with no typing costs, on an emulated sysfs with a pseudo-terminal for
// serio_raw's node.
#include <sys/resource.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <memory>
#include <mutex>
#include <thread>

#include "bench/timing.h"
#include "platform/native/serio_raw_link.h"
#include "tests/platform/fake_keyboard_end.h"
#include "tests/platform/fake_serio_tree.h"

using velmar::platform::native::KeySink;
using velmar::platform::native::SerioRawLink;
namespace fixtures = velmar::platform::native::fixtures;
using std::chrono::milliseconds;

namespace {

constexpr int kKeys = 500;
constexpr milliseconds kHold{60'000};
constexpr std::chrono::seconds kIdle{10};

// Counts the key events that reached it, for whoever waits for the next.
struct Arrivals {
  std::mutex mutex;
  std::condition_variable arrived;
  int count = 0;

  void waitFor(int total) {
    std::unique_lock lock(mutex);
    arrived.wait(lock, [&] { return count >= total; });
  }
};

class CountingKeyboard final : public KeySink {
 public:
  explicit CountingKeyboard(std::shared_ptr<Arrivals> arrivals) : arrivals_(std::move(arrivals)) {}
  void key(std::uint16_t, bool) override {
    std::lock_guard lock(arrivals_->mutex);
    ++arrivals_->count;
    arrivals_->arrived.notify_all();
  }

 private:
  std::shared_ptr<Arrivals> arrivals_;
};

double processCpuSeconds() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& time) { return time.tv_sec + time.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

}  // namespace

int main() {
  fixtures::FakeSerioTree tree;
  fixtures::FakeKeyboardEnd keyboard(tree.addRawNode(0));
  auto arrivals = std::make_shared<Arrivals>();
  SerioRawLink link(tree.roots(),
                    [arrivals] { return std::make_unique<CountingKeyboard>(arrivals); });
  link.send(0xF4, kHold);

  int typed = 0;
  velmar::bench::report("a key's make code, typed to its key event (median)",
                        velmar::bench::medianMicroseconds(kKeys, [&] {
                          keyboard.type({0x1E});
                          arrivals->waitFor(++typed);
                          keyboard.type({0x9E});
                          arrivals->waitFor(++typed);
                        }) / 2);

  const double cpuBefore = processCpuSeconds();
  std::this_thread::sleep_for(kIdle);
  const double cpu = processCpuSeconds() - cpuBefore;
  std::printf("%-56s %12.4f %%\n", "CPU of a held binding with no typing (of one core)",
              100 * cpu / std::chrono::duration<double>(kIdle).count());
  return 0;
}
