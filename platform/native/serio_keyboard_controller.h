#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>

// The PC's keyboard controller at ports 0x60/0x64, modelled over a byte link to the keyboard
// (the kernel's raw serio port), since the kernel's own controller driver owns the real one.
namespace velmar::platform::native {

class KeyboardLink {
 public:
  virtual ~KeyboardLink() = default;
  // Sends one byte to the keyboard, taking the port first when needed, and keeps it at least
  // `hold` after the last byte that flowed; false when the byte could not be sent.
  virtual bool send(std::uint8_t byte, std::chrono::milliseconds hold) = 0;
  // The keyboard's next answer, in scan code set 1 as a PC's controller passes it on, waiting
  // at most `wait` for it; nullopt when none came or the port is not held. Keys typed
  // meanwhile are never answers: the link keeps them apart.
  virtual std::optional<std::uint8_t> receive(std::chrono::milliseconds wait) = 0;
};

class SerioKeyboardController {
 public:
  static constexpr std::uint16_t kDataPort = 0x60;
  static constexpr std::uint16_t kStatusPort = 0x64;
  static constexpr std::uint8_t kOutputFull = 0x01;
  // A keyboard answers a byte within 20 ms, and the kernel's way up to this process adds the
  // wake-up of a busy machine: the first look after a byte was sent waits up to 50 ms, as the
  // handshakes' own polls are timed for a controller on the bus, not a system call. An answer
  // that comes sooner ends the wait.
  static constexpr std::chrono::milliseconds kAnswerWait{50};

  explicit SerioKeyboardController(KeyboardLink& link) : link_(link) {}

  // Status: bit 0 while an answer byte waits, bit 1 (input full) never, as the kernel takes
  // each byte at once. Data: the oldest waiting byte, or the last one again when none waits.
  // Bytes of keys typed meanwhile are never answers: they are set aside and counted.
  // Other ports are not modelled: nullopt.
  std::optional<std::uint8_t> read(std::uint16_t port);
  // A data byte goes to the keyboard; controller commands on the status port belong to the
  // kernel and are dropped. False for other ports and bytes that could not be sent.
  bool write(std::uint16_t port, std::uint8_t value, std::chrono::milliseconds hold);

 private:
  void collectAnswers();

  KeyboardLink& link_;
  std::mutex mutex_;
  std::deque<std::uint8_t> answers_;
  std::uint8_t lastData_ = 0;
  bool answerDue_ = false;  // a byte was sent and nothing has been looked for since
};

}  // namespace velmar::platform::native
