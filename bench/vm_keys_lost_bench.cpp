// Keys lost on the virtual AT keyboard while a program updates the display, run inside the test
// virtual machine by bench/vm_bench.sh: 1000 keys typed at 20 a second through the device end's
// typing FIFO while DispStr runs every <interval> ms, which keeps the port with serio_raw or
// takes it back and forth; with an interval of 0 nothing is displayed and atkbd keeps the port.
// Keys typed faster than the hold keep the port themselves, so the keys may come in bursts with
// pauses that let it go back to atkbd. A key is lost when the desktop's view never sees it
// pressed; its latency runs from the FIFO to the kernel's time of the key event.
//   vm_keys_lost_bench <keys FIFO> <display interval in ms, or 0> [keys per burst]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "bench/key_follower.h"
#include "bench/timing.h"
#include "dorvel/dorvel_32.h"
#include "platform/virtual_keys.h"

namespace {

using std::chrono::milliseconds;
using velmar::bench::FollowedKey;
using velmar::bench::FollowedNode;
using velmar::bench::MonotonicTime;

constexpr int kKeys = 1000;
constexpr milliseconds kKeyInterval{50};
constexpr milliseconds kPause{500};  // twice the port's hold: it goes back to atkbd in each
// A key is told from the next one of its letter, 1.3 s later, by when it was typed.
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";

struct TypedKey {
  MonotonicTime at;
  char letter;
  int seen = 0;
  MonotonicTime latency{};
  bool held = false;
};

// A point-of-sale program's display, updated every `interval` until destroyed.
class DisplayUpdates {
 public:
  explicit DisplayUpdates(milliseconds interval)
      : thread_([this, interval](std::stop_token stop) {
          std::mutex mutex;
          std::unique_lock lock(mutex);
          for (int update = 0; !stop.stop_requested(); ++update) {
            DispStr(("Total: " + std::to_string(update)).c_str());
            wakes_.wait_for(lock, stop, interval, [] { return false; });
          }
        }) {}

 private:
  std::condition_variable_any wakes_;
  std::jthread thread_;  // last: stops before the rest goes
};

std::vector<TypedKey> Type(const char* fifo, int burst) {
  const int keys = open(fifo, O_WRONLY | O_CLOEXEC);
  if (keys < 0) throw std::system_error(errno, std::generic_category(), fifo);
  std::vector<TypedKey> typed;
  auto next = std::chrono::steady_clock::now();
  for (int i = 0; i < kKeys; ++i) {
    if (burst > 0 && i > 0 && i % burst == 0) next += kPause;
    std::this_thread::sleep_until(next);
    next += kKeyInterval;
    const char letter = kLetters[static_cast<std::size_t>(i) % kLetters.size()];
    typed.push_back({.at = velmar::bench::Now(), .letter = letter});
    if (write(keys, &letter, 1) != 1) throw std::system_error(errno, std::generic_category(), fifo);
  }
  close(keys);
  return typed;
}

// Each press seen goes to the last key of its letter typed before it.
void Match(std::vector<TypedKey>& typed, const std::vector<FollowedKey>& pressed) {
  for (const FollowedKey& key : pressed) {
    const auto* info = velmar::platform::keys::findByLinuxKey(key.code);
    if (!info) continue;
    const char letter = static_cast<char>(std::tolower(info->plain));
    const auto it = std::find_if(typed.rbegin(), typed.rend(), [&](const TypedKey& candidate) {
      return candidate.letter == letter && candidate.at <= key.at;
    });
    if (it == typed.rend() || it->seen++ > 0) continue;
    it->latency = key.at - it->at;
    it->held = key.held;
  }
}

// The node the view had open when the key was typed: 0 none, 1 atkbd's, 2 the uinput keyboard.
int NodeOpenAt(const std::vector<FollowedNode>& nodes, MonotonicTime at) {
  const auto node = std::ranges::find_if(nodes, [&](const FollowedNode& candidate) {
    return candidate.opened <= at && (candidate.closed == MonotonicTime{} || at < candidate.closed);
  });
  return node == nodes.end() ? 0 : node->held ? 2 : 1;
}

void Report(const std::string& run, const std::vector<TypedKey>& typed,
            const std::vector<FollowedNode>& nodes) {
  int lost = 0, doubled = 0;
  std::array<int, 3> lostWithNode{};
  std::vector<double> direct, held;
  for (const TypedKey& key : typed) {
    if (key.seen == 0) {
      ++lost;
      ++lostWithNode[NodeOpenAt(nodes, key.at)];
      continue;
    }
    doubled += key.seen - 1;
    (key.held ? held : direct).push_back(static_cast<double>(key.latency.count()));
  }
  const auto heldNodes = std::ranges::count_if(nodes, [](const auto& node) { return node.held; });
  const auto atkbdNodes = static_cast<long long>(nodes.size()) - heldNodes;
  std::printf("%s: %d keys typed at %lld/s, %d lost (%.1f per 1000), %d doubled\n", run.c_str(),
              kKeys, static_cast<long long>(1000 / kKeyInterval.count()), lost,
              1000.0 * lost / kKeys, doubled);
  std::printf("  lost while the view had open no node: %d, atkbd's: %d, the uinput one: %d\n",
              lostWithNode[0], lostWithNode[1], lostWithNode[2]);
  std::printf("  port taken %lld times, atkbd's node made %lld times\n",
              static_cast<long long>(heldNodes), atkbdNodes);
  if (!direct.empty())
    velmar::bench::report("  key to event through atkbd (median)", velmar::bench::median(direct));
  if (!held.empty())
    velmar::bench::report("  key to event through the uinput keyboard (median)",
                          velmar::bench::median(held));
  std::printf("  keys seen through atkbd %zu, through the uinput keyboard %zu\n", direct.size(),
              held.size());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc > 4 || std::atoi(argv[2]) < 0 || (argc == 4 && std::atoi(argv[3]) <= 0)) {
    std::fprintf(stderr, "usage: %s <keys FIFO> <display interval in ms, or 0> [keys per burst]\n",
                 argv[0]);
    return 2;
  }
  const milliseconds interval(std::atoi(argv[2]));
  const int burst = argc == 4 ? std::atoi(argv[3]) : 0;
  std::string run = interval.count() > 0
                        ? "display every " + std::to_string(interval.count()) + " ms"
                        : "no display";
  if (burst > 0) {
    run += ", bursts of " + std::to_string(burst) + " keys " + std::to_string(kPause.count()) +
           " ms apart";
  }
  try {
    velmar::bench::KeyFollower view;
    OpenDorvel();
    std::vector<TypedKey> typed;
    {
      std::optional<DisplayUpdates> updates;
      if (interval.count() > 0) updates.emplace(interval);
      std::this_thread::sleep_for(std::chrono::seconds(1));  // into the updates' rhythm
      typed = Type(argv[1], burst);
      std::this_thread::sleep_for(std::chrono::seconds(1));  // the last keys come through
    }
    Match(typed, view.keys());
    Report(run, typed, view.nodes());
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", argv[0], error.what());
    return 1;
  }
  return 0;
}
