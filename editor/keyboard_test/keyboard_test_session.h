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
  // Reports nothing more; drops the commands not started, but switches a keyboard that is off
  // back on. A command still running finishes on its own, after this returns.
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

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace lavrix
