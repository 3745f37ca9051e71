#include "write/keyboard_check.h"

#include <algorithm>
#include <array>

namespace lavrix {
namespace {

// The echo command: harmless to every keyboard, answered by echo, acknowledge or resend.
constexpr std::uint8_t kEcho = 0xEE;
// The controller repeats its last byte when nothing answered; these only a keyboard sends.
constexpr std::array<std::uint8_t, 3> kAnswers{0xEE, 0xFA, 0xFE};

}  // namespace

KeyboardCheck CheckKeyboard(KeyboardCheckCalls& calls) {
  const std::optional<bool> dorvel = calls.IsDorvelUsbOn();
  if (!dorvel) return KeyboardCheck::NotChecked;
  if (*dorvel) return KeyboardCheck::Answered;
  const std::optional<bool> ilvar = calls.IsIlvarUsbOn();
  if (!ilvar) return KeyboardCheck::NotChecked;
  if (*ilvar) return KeyboardCheck::Answered;
  const std::optional<std::uint8_t> answer = calls.ExchangeAtByte(kEcho);
  if (!answer) return KeyboardCheck::NotChecked;
  return std::ranges::find(kAnswers, *answer) != kAnswers.end() ? KeyboardCheck::Answered
                                                                : KeyboardCheck::NoneAnswered;
}

}  // namespace lavrix
