#pragma once

#include <bitset>
#include <cstdint>

namespace velmar::platform::native {

// Tells the keyboard's answers from the scan codes of keys typed meanwhile, in the bytes a
// translating keyboard controller passes on (scan code set 1). Answers are 0xFA, 0xFE, 0xEE,
// 0xAA and the bytes a command defines after its acknowledge (identify's two, reset's result);
// everything else is a scan code: make and break codes, with their 0xE0 and 0xE1 prefixes.
class KeyboardByteSplitter {
 public:
  enum class Kind { Answer, Scancode };

  // A byte went to the keyboard: the answers its command defines are awaited from now on.
  void sent(std::uint8_t byte);
  Kind take(std::uint8_t byte);

 private:
  enum class Awaited { Nothing, IdentifyAck, IdentityFirst, IdentitySecond, ResetAck, ResetResult };

  Kind answerOrBreak(std::uint8_t byte);

  Awaited awaited_ = Awaited::Nothing;
  int prefixedBytesDue_ = 0;  // bytes that belong to an 0xE0 or 0xE1 sequence
  // Keys down, by make code: 0xFA, 0xFE, 0xEE and 0xAA are also the break codes of 0x7A,
  // 0x7E (the ABNT2 keypad's point), 0x6E and 0x2A (left shift).
  std::bitset<0x80> down_;
};

}  // namespace velmar::platform::native
