/*
 * Runs the keyboard test's library calls on one worker thread, so the caller never waits on the
 * keyboard. The session and the worker share a State, whose mutex guards the queue, the flags and
 * the timers. Next picks work under that lock, and Work runs it unlocked, delivering results
 * through SessionReports callbacks. Close and Pause coordinate with the worker through the running
 * and reporting flags and the changed condition variable.
 */
#include "keyboard_test/keyboard_test_session.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace lavrix {

using Clock = std::chrono::steady_clock;

// Held by a shared_ptr in both the session and the worker's lambda, so it outlives whichever lets
// go first.
struct KeyboardTestSession::State {
  std::shared_ptr<DorvelCalls> dorvel;
  std::shared_ptr<HostKeyboard> host;

  std::mutex mutex;
  std::condition_variable changed;
  SessionReports reports;
  bool reporting = false;  // a report is being delivered
  bool running = false;    // a command is in the library
  bool closing = false;
  bool paused = false;
  bool finished = false;  // the worker has ended
  std::deque<TestCommand> queue;
  std::optional<Clock::time_point> keyboardBackOn;
  std::optional<Clock::time_point> nextPresence;
  std::chrono::milliseconds presenceInterval{0};
  bool askAt = false;
  PresenceWatch presenceWatch;  // the worker's alone
  std::thread worker;

  // Drops the commands not started; how many there were.
  std::size_t DropQueue();
  // The next piece of work, waiting for it; nullopt when the session is over.
  std::optional<std::function<void()>> Next(std::unique_lock<std::mutex>& lock);
  void Work();
  template <typename Report, typename Value>
  void Deliver(Report SessionReports::*report, const Value& value);
};

template <typename Report, typename Value>
void KeyboardTestSession::State::Deliver(Report SessionReports::*report, const Value& value) {
  Report deliver;
  {
    std::lock_guard lock(mutex);
    // Nothing is delivered after Close sets closing, or when the callback is unset. The callback
    // is copied so it can run with the lock released, and reporting lets Close wait for it.
    if (closing || !(reports.*report)) return;
    deliver = reports.*report;
    reporting = true;
  }
  deliver(value);
  {
    std::lock_guard lock(mutex);
    reporting = false;
  }
  changed.notify_all();
}

std::size_t KeyboardTestSession::State::DropQueue() {
  std::lock_guard lock(mutex);
  return std::exchange(queue, {}).size();
}

std::optional<std::function<void()>> KeyboardTestSession::State::Next(
    std::unique_lock<std::mutex>& lock) {
  for (;;) {
    if (paused && !closing) {
      changed.wait(lock);
      continue;
    }
    const Clock::time_point now = Clock::now();
    // Queued commands come first, then the scheduled keyboard switch-on, then presence. The
    // switch-on still runs while closing, so a session closed with the keyboard off turns it back
    // on before the worker ends.
    if (!queue.empty()) {
      TestCommand command = std::move(queue.front());
      queue.pop_front();
      return [this, command = std::move(command)] {
        const ReportWatch watch(*host);
        const CommandOutcome outcome{command.sent, command.run(*dorvel, *host)};
        Deliver(&SessionReports::outcome, outcome);
        // If the host counted more reports not taken while the command ran, the waiting commands
        // are dropped and their number goes to the stopped report.
        if (watch.KeyboardStopped()) Deliver(&SessionReports::stopped, DropQueue());
      };
    }
    if (keyboardBackOn && (closing || *keyboardBackOn <= now)) {
      keyboardBackOn.reset();
      return [this] {
        const TestCommand command = lavrix::SwitchKeyboard(true);
        const CommandOutcome outcome{command.sent, command.run(*dorvel, *host)};
        Deliver(&SessionReports::outcome, outcome);
      };
    }
    if (closing) return std::nullopt;
    if (nextPresence && *nextPresence <= now) {
      nextPresence = now + presenceInterval;
      // askAt is cleared as it is taken, so one CheckPresence asks the AT keyboard once.
      return [this, ask = std::exchange(askAt, false)] {
        Deliver(&SessionReports::presence, presenceWatch.Refresh(*dorvel, *host, ask));
      };
    }
    // Sleeps until the earlier of the two deadlines, or until notified when neither is set; any
    // wake loops back to re-check everything.
    std::optional<Clock::time_point> wake = keyboardBackOn;
    if (nextPresence && (!wake || *nextPresence < *wake)) wake = nextPresence;
    if (wake) {
      changed.wait_until(lock, *wake);
    } else {
      changed.wait(lock);
    }
  }
}

void KeyboardTestSession::State::Work() {
  std::unique_lock lock(mutex);
  while (std::optional<std::function<void()>> work = Next(lock)) {
    running = true;
    // The lock is dropped while the work runs, so callers can submit, pause or close meanwhile;
    // running tells Pause when the library is idle.
    lock.unlock();
    (*work)();
    lock.lock();
    running = false;
    changed.notify_all();
  }
  finished = true;
  changed.notify_all();
}

KeyboardTestSession::KeyboardTestSession(std::shared_ptr<DorvelCalls> dorvel,
                                         std::shared_ptr<HostKeyboard> host, SessionReports reports)
    : state_(std::make_shared<State>()) {
  state_->dorvel = std::move(dorvel);
  state_->host = std::move(host);
  state_->reports = std::move(reports);
  // The worker keeps the state, and the library, for as long as it runs.
  state_->worker = std::thread([state = state_] { state->Work(); });
}

KeyboardTestSession::~KeyboardTestSession() {
  Close();
  state_->worker.join();
}

void KeyboardTestSession::Close() {
  std::unique_lock lock(state_->mutex);
  state_->closing = true;
  state_->queue.clear();
  state_->changed.notify_all();
  // A report under way may still reach the caller's objects: wait for it, not for the library.
  state_->changed.wait(lock, [&] { return !state_->reporting; });
  // Emptying reports after that wait means no callback can run once Close returns.
  state_->reports = {};
}

bool KeyboardTestSession::WaitFinished(std::chrono::milliseconds patience) {
  std::unique_lock lock(state_->mutex);
  return state_->changed.wait_for(lock, patience, [&] { return state_->finished; });
}

bool KeyboardTestSession::Pause(std::chrono::milliseconds patience) {
  std::unique_lock lock(state_->mutex);
  state_->paused = true;
  // If the worker stays in the library past patience, the pause is undone so the session is not
  // left paused without the caller knowing.
  if (state_->changed.wait_for(lock, patience, [&] { return !state_->running; })) return true;
  state_->paused = false;
  state_->changed.notify_all();
  return false;
}

void KeyboardTestSession::Resume() {
  {
    std::lock_guard lock(state_->mutex);
    state_->paused = false;
  }
  state_->changed.notify_all();
}

void KeyboardTestSession::Submit(TestCommand command) {
  {
    std::lock_guard lock(state_->mutex);
    state_->queue.push_back(std::move(command));
  }
  state_->changed.notify_all();
}

void KeyboardTestSession::SwitchKeyboard(bool on, std::chrono::milliseconds offTime) {
  {
    std::lock_guard lock(state_->mutex);
    state_->queue.push_back(lavrix::SwitchKeyboard(on));
    if (on) {
      state_->keyboardBackOn.reset();
    } else {
      // An offTime of 3000 ms turns the keyboard back on about 3 s later, or at once when the
      // session closes; a later switch-on cancels it.
      state_->keyboardBackOn = Clock::now() + offTime;
    }
  }
  state_->changed.notify_all();
}

void KeyboardTestSession::WatchPresence(std::chrono::milliseconds interval) {
  {
    std::lock_guard lock(state_->mutex);
    state_->presenceInterval = interval;
    // The first refresh is due at once; Next then sets each later one interval after the previous.
    state_->nextPresence = Clock::now();
  }
  state_->changed.notify_all();
}

void KeyboardTestSession::CheckPresence() {
  {
    std::lock_guard lock(state_->mutex);
    // Has no effect unless WatchPresence has started the watch.
    if (!state_->nextPresence) return;
    state_->askAt = true;
    state_->nextPresence = Clock::now();
  }
  state_->changed.notify_all();
}

}  // namespace lavrix
