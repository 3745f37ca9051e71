/*
 * Checks that KeyboardByteSplitter labels each byte received from a keyboard as an answer or a
 * scan code, given the bytes sent to it before. Each case in kCases is replayed on a fresh
 * splitter: sent bytes go to sent(), received ones to take(), and take()'s result is compared with
 * the expected kind. The cases cover keys typed between a command and its answer, multi-byte key
 * sequences that turn a byte that is elsewhere an answer into a scan code, and the extra bytes
 * awaited after identify and reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/native/keyboard_byte_splitter.h"

namespace velmar::platform::native {
namespace {

// One step of a conversation with the keyboard: a byte sent ('>') or received ('<'), and
// for a received one whether it is an answer ('a') or a scan code ('s').
struct Step {
  char direction;
  std::uint8_t byte;
  // Only received steps are compared, so sent steps leave kind at its blank default.
  char kind = ' ';
};

struct SplitCase {
  const char* name;
  std::vector<Step> steps;
};

// In "identify of a keyboard without an identity", the byte after identify's acknowledge is
// expected as a scan code, so the identity bytes must not be awaited once some other byte arrives.
const SplitCase kCases[] = {
    {"the four answers",
     {{'>', 0xE0}, {'<', 0xFA, 'a'}, {'<', 0xFE, 'a'}, {'<', 0xEE, 'a'}, {'<', 0xAA, 'a'}}},
    {"make and break of \"a\"", {{'<', 0x1E, 's'}, {'<', 0x9E, 's'}}},
    {"a key between a command and its answer",
     {{'>', 0xE0}, {'<', 0x1E, 's'}, {'<', 0x9E, 's'}, {'<', 0xFA, 'a'}}},
    {"an extended key's prefix keeps the self-test byte a scan code",  // print screen's break
     {{'<', 0xE0, 's'}, {'<', 0xB7, 's'}, {'<', 0xE0, 's'}, {'<', 0xAA, 's'}, {'<', 0xAA, 'a'}}},
    {"pause, two bytes behind each 0xE1",
     {{'<', 0xE1, 's'},
      {'<', 0x1D, 's'},
      {'<', 0x45, 's'},
      {'<', 0xE1, 's'},
      {'<', 0x9D, 's'},
      {'<', 0xC5, 's'},
      {'<', 0xFA, 'a'}}},
    {"left shift's break while it is down, the self-test answer once it is up",
     {{'<', 0x2A, 's'}, {'>', 0xE0}, {'<', 0xFA, 'a'}, {'<', 0xAA, 's'}, {'<', 0xAA, 'a'}}},
    {"the ABNT2 keypad point's break is no resend request",
     {{'<', 0x7E, 's'}, {'<', 0xFE, 's'}, {'<', 0xFE, 'a'}}},
    {"identify: its two bytes after the acknowledge",
     {{'>', 0xF2}, {'<', 0xFA, 'a'}, {'<', 0xAB, 'a'}, {'<', 0x41, 'a'}, {'<', 0x41, 's'}}},
    {"identify with a key typed before its acknowledge",
     {{'>', 0xF2},
      {'<', 0x1E, 's'},
      {'<', 0x9E, 's'},
      {'<', 0xFA, 'a'},
      {'<', 0xAB, 'a'},
      {'<', 0x41, 'a'}}},
    {"identify of a keyboard without an identity",
     {{'>', 0xF2}, {'<', 0xFA, 'a'}, {'<', 0x1E, 's'}, {'<', 0x9E, 's'}}},
    {"identify's bytes are not awaited after another command",
     {{'>', 0xF2}, {'>', 0xE0}, {'<', 0xFA, 'a'}, {'<', 0xAB, 's'}}},
    {"reset: acknowledge and self-test result, even with left shift down",
     {{'<', 0x2A, 's'}, {'>', 0xFF}, {'<', 0xFA, 'a'}, {'<', 0xAA, 'a'}, {'<', 0xAA, 'a'}}},
    {"reset: a failed self-test", {{'>', 0xFF}, {'<', 0xFA, 'a'}, {'<', 0xFC, 'a'}}},
    {"0xFC outside a reset", {{'<', 0xFC, 's'}}},
};

TEST(NativeKeyboardByteSplitterTest, AnswersAndScancodes) {
  for (const SplitCase& c : kCases) {
    // A new splitter per case keeps one case's state from deciding the next case's bytes.
    KeyboardByteSplitter splitter;
    for (std::size_t i = 0; i < c.steps.size(); ++i) {
      const Step& step = c.steps[i];
      if (step.direction == '>') {
        splitter.sent(step.byte);
        continue;
      }
      // Any result other than Answer is counted as 's'.
      const char kind = splitter.take(step.byte) == KeyboardByteSplitter::Kind::Answer ? 'a' : 's';
      // The case name and step index point a failure at the exact byte.
      EXPECT_EQ(kind, step.kind) << c.name << ", step " << i;
    }
  }
}

}  // namespace
}  // namespace velmar::platform::native
