#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "keyboard_test/dorvel_calls.h"
#include "keyboard_test/host_keyboard.h"

namespace lavrix {

inline constexpr std::string_view kDorvelMissing =
    "A biblioteca dorvel_32 (libdorvel_32.so) não foi encontrada ao lado do programa.";
inline constexpr std::size_t kDisplayColumns = 20;

// One command of the keyboard test: what it sends, as the log shows it, and how it is sent.
// The run gives the result as the log shows it.
struct TestCommand {
  std::string sent;
  std::function<std::string(DorvelCalls&, HostKeyboard&)> run;
};

// What is said when a sequence stopped at a command the keyboard did not take, with the number
// of commands that were waiting and not sent.
std::string StoppedText(std::size_t notSent);

// The text shown for an export's result. `reached`: a 1/0 result, 1 when the keyboard got it.
std::string ReachedText(std::optional<std::int32_t> reached);
// For an export without a result: whether the call happened.
std::string CalledText(std::optional<bool> called);

// Clears the display and shows the two lines (at most 20 characters each) from its start; the
// calls after one the keyboard did not take are not made.
TestCommand ShowLines(const std::string& line1, const std::string& line2);
TestCommand ClearDisplay();
TestCommand SetBrightness(std::int32_t level);
// 0 hidden, 1 hidden and blinking, 2 shown, 3 shown and blinking.
TestCommand SetCursorMode(std::int32_t mode);

TestCommand SwitchBeeper(bool on);
TestCommand SwitchKeyClick(bool on);
TestCommand SwitchAutoRepeat(bool on);
TestCommand SwitchKeyboard(bool on);
TestCommand SwitchNumLock(bool on);
TestCommand SwitchCapsLock(bool on);
// Reads the lock states without changing them.
TestCommand ReadLocks();

TestCommand SwitchCardReader(bool on);
TestCommand SwitchCardTrack(std::int32_t track, bool on);
TestCommand SwitchEcho(bool on, bool mask);
TestCommand SwitchOperatorKey(bool on);
TestCommand ReadOperatorKey();

TestCommand ShowChecksum(bool on);
TestCommand ResetKeyboard();

TestCommand OpenLibrary();
TestCommand CloseLibrary();

}  // namespace lavrix
