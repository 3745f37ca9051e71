#include "write/keyboard_check.h"

#include <algorithm>
#include <array>

namespace lavrix {
namespace {

// The echo command: harmless to every keyboard, answered by echo, acknowledge or resend.
constexpr std::uint8_t kEcho = 0xEE;
// The controller repeats its last byte when nothing answered; these only a keyboard sends.
// Only for a Varno that cannot tell whether a byte came.
constexpr std::array<std::uint8_t, 3> kAnswers{0xEE, 0xFA, 0xFE};
// Longer than Varno's 20 ms wait for a busy controller: a keyboard sending a key then is done.
constexpr int kBusyRetryMs = 30;

KeyboardCheck Judged(std::uint8_t answer, std::optional<AtRead> read) {
  if (!read) {
    return std::ranges::find(kAnswers, answer) != kAnswers.end() ? KeyboardCheck::Answered
                                                                 : KeyboardCheck::NoneAnswered;
  }
  // Any fresh byte is a keyboard: a key's scancode may come ahead of the echo.
  return *read == AtRead::Fresh ? KeyboardCheck::Answered : KeyboardCheck::NoneAnswered;
}

}  // namespace

KeyboardCheck CheckKeyboard(KeyboardCheckCalls& calls) {
  const std::optional<bool> dorvel = calls.IsDorvelUsbOn();
  if (!dorvel) return KeyboardCheck::NotChecked;
  if (*dorvel) return KeyboardCheck::Answered;
  const std::optional<bool> ilvar = calls.IsIlvarUsbOn();
  if (!ilvar) return KeyboardCheck::NotChecked;
  if (*ilvar) return KeyboardCheck::Answered;
  std::optional<std::uint8_t> answer = calls.ExchangeAtByte(kEcho);
  if (!answer) return KeyboardCheck::NotChecked;
  std::optional<AtRead> read = calls.LastAtRead();
  if (read == AtRead::Busy) {
    calls.Pause(kBusyRetryMs);
    answer = calls.ExchangeAtByte(kEcho);
    if (!answer) return KeyboardCheck::NotChecked;
    read = calls.LastAtRead();
  }
  return Judged(*answer, read);
}

}  // namespace lavrix
