#include "platform/native/serio_keyboard_controller.h"

namespace velmar::platform::native {

std::optional<std::uint8_t> SerioKeyboardController::read(std::uint16_t port) {
  if (port != kDataPort && port != kStatusPort) return std::nullopt;
  std::lock_guard lock(mutex_);
  collectAnswers();
  if (port == kStatusPort) return answers_.empty() ? 0 : kOutputFull;
  if (!answers_.empty()) {
    lastData_ = answers_.front();
    answers_.pop_front();
  }
  return lastData_;
}

bool SerioKeyboardController::write(std::uint16_t port, std::uint8_t value,
                                    std::chrono::milliseconds hold) {
  if (port == kStatusPort) return true;
  if (port != kDataPort) return false;
  std::lock_guard lock(mutex_);
  if (!link_.send(value, hold)) return false;
  splitter_.sent(value);
  answerDue_ = true;
  return true;
}

std::uint64_t SerioKeyboardController::keyBytesSetAside() {
  std::lock_guard lock(mutex_);
  return keyBytesSetAside_;
}

void SerioKeyboardController::collectAnswers() {
  using Clock = std::chrono::steady_clock;
  if (answerDue_ && answers_.empty()) {
    // Keys typed before the answer do not shorten the wait for it.
    const Clock::time_point until = Clock::now() + kAnswerWait;
    while (answers_.empty()) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - Clock::now());
      const std::optional<std::uint8_t> byte =
          left.count() >= 0 ? link_.receive(left) : std::nullopt;
      if (!byte) break;
      take(*byte);
    }
  }
  answerDue_ = false;
  while (auto more = link_.receive(std::chrono::milliseconds(0)))
    take(*more);
}

void SerioKeyboardController::take(std::uint8_t fromKeyboard) {
  const std::optional<std::uint8_t> byte =
      link_.translating() ? fromKeyboard : translation_.take(fromKeyboard);
  if (!byte) return;
  if (splitter_.take(*byte) == KeyboardByteSplitter::Kind::Answer) {
    answers_.push_back(*byte);
  } else {
    ++keyBytesSetAside_;
  }
}

}  // namespace velmar::platform::native
