#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "keyboard_test/dorvel_calls.h"
#include "keyboard_test/host_keyboard.h"
#include "keyboard_test/keyboard_commands.h"
#include "keyboard_test/keyboard_presence.h"

namespace lavrix {

struct CommandOutcome {
  std::string sent;
  std::string result;

  // "what was sent → result"
  std::string LogLine() const { return sent + " → " + result; }
};

// What the session reports, on its own thread; each must return quickly.
struct SessionReports {
  std::function<void(const CommandOutcome&)> outcome;
  std::function<void(const KeyboardPresence&)> presence;
  // After the outcome of a command the keyboard did not take: the commands that were waiting
  // behind it were dropped, and this many of them (StoppedText says so).
  std::function<void(std::size_t notSent)> stopped;
};

// The keyboard test's calls into the device library, run one after another on a thread of
// their own, so that the caller never waits for the keyboard.
class KeyboardTestSession {
 public:
  static constexpr std::chrono::seconds kKeyboardOffTime{10};

  KeyboardTestSession(std::shared_ptr<DorvelCalls> dorvel, std::shared_ptr<HostKeyboard> host,
                      SessionReports reports);
  // Close, then waits for the worker: no call into the library outlives the session.
  ~KeyboardTestSession();
  KeyboardTestSession(const KeyboardTestSession&) = delete;
  KeyboardTestSession& operator=(const KeyboardTestSession&) = delete;

  // Commands run in order; one the keyboard does not take drops those waiting behind it, each of
  // which would wait as long for the keyboard.
  void Submit(TestCommand command);
  // Off: the keyboard comes back on by itself after `offTime`, or at once when switched on.
  void SwitchKeyboard(bool on, std::chrono::milliseconds offTime = kKeyboardOffTime);
  // Reports which keyboard answers now and then every `interval`.
  void WatchPresence(std::chrono::milliseconds interval);
  // While watching: asks the AT keyboard again, once the commands submitted so far are done.
  void CheckPresence();

  // Holds every command back, in order, once the one running is done, waiting for that one at
  // most `patience`: false, and nothing held, when it still runs then.
  bool Pause(std::chrono::milliseconds patience);
  void Resume();

  // Reports nothing more and drops the commands not started; the one running finishes, then a
  // keyboard that is off is switched back on, then the worker ends.
  void Close();
  // Whether the worker ended within `patience`, after Close.
  bool WaitFinished(std::chrono::milliseconds patience);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace lavrix
