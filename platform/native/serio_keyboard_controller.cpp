/*
 * Models ports 0x60 and 0x64 over the keyboard link. A data write sends the byte and marks an
 * answer as due. Each read first drains the link into a queue, and waits up to kAnswerWait only on
 * the first look after a send. One mutex keeps reads and writes apart.
 */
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
  // With nothing queued, the last byte read comes back again, or 0 before any byte.
  return lastData_;
}

bool SerioKeyboardController::write(std::uint16_t port, std::uint8_t value,
                                    std::chrono::milliseconds hold) {
  if (port == kStatusPort) return true;
  if (port != kDataPort) return false;
  std::lock_guard lock(mutex_);
  if (!link_.send(value, hold)) return false;
  answerDue_ = true;
  return true;
}

void SerioKeyboardController::collectAnswers() {
  // If bytes are already queued, there is no wait, since an answer is there to read.
  if (answerDue_ && answers_.empty()) {
    if (const std::optional<std::uint8_t> answer = link_.receive(kAnswerWait))
      answers_.push_back(*answer);
  }
  answerDue_ = false;
  while (const std::optional<std::uint8_t> more = link_.receive(std::chrono::milliseconds(0)))
    answers_.push_back(*more);
}

}  // namespace velmar::platform::native
