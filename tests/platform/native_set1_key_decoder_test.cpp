/*
 * Checks that Set1KeyDecoder turns a stream of set 1 scan code bytes into the key-down and key-up
 * events the Linux atkbd driver would report. Each case feeds its bytes one at a time through a
 * fresh decoder and compares the events that come out, in order. Prefix bytes such as 0xE0 and
 * 0xE1, and bytes that name no key, give no event of their own.
 */
#include <gtest/gtest.h>

#include <linux/input-event-codes.h>

#include <vector>

#include "platform/native/set1_key_decoder.h"

namespace velmar::platform::native {
namespace {

using Events = std::vector<TypedKey>;

// A fresh decoder for each call, so a prefix left pending by one case cannot change the next.
Events decode(const std::vector<std::uint8_t>& scancodes) {
  Set1KeyDecoder decoder;
  Events events;
  for (std::uint8_t byte : scancodes) {
    // take returns an event only when a byte completes one, which is why the expected lists are
    // shorter than the inputs.
    if (const std::optional<TypedKey> event = decoder.take(byte)) events.push_back(*event);
  }
  return events;
}

// The cases show the rules: a set top bit marks the release of the same key (0x9E is 0x1E | 0x80),
// and 0xE0 makes the next byte an extended code, so 0x1C is Enter but 0xE0 0x1C is keypad Enter.
TEST(NativeSet1KeyDecoderTest, ScanCodesBecomeTheKeysAtkbdWouldReport) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> scancodes;
    Events events;
  } cases[] = {
      {"an \"a\"", {0x1E, 0x9E}, {{KEY_A, true}, {KEY_A, false}}},
      {"shifted digit, keys overlapping",
       {0x2A, 0x02, 0xAA, 0x82},
       {{KEY_LEFTSHIFT, true}, {KEY_1, true}, {KEY_LEFTSHIFT, false}, {KEY_1, false}}},
      {"Esc and F12, the ends of the plain codes",
       {0x01, 0x58, 0xD8, 0x81},
       {{KEY_ESC, true}, {KEY_F12, true}, {KEY_F12, false}, {KEY_ESC, false}}},
      {"ABNT2's own keys",
       {0x73, 0x7E, 0xFE},
       {{KEY_RO, true}, {KEY_KPCOMMA, true}, {KEY_KPCOMMA, false}}},
      {"keypad Enter and right Control are extended",
       {0xE0, 0x1C, 0xE0, 0x9C, 0xE0, 0x1D, 0xE0, 0x9D, 0x1C, 0x1D},
       {{KEY_KPENTER, true},
        {KEY_KPENTER, false},
        {KEY_RIGHTCTRL, true},
        {KEY_RIGHTCTRL, false},
        {KEY_ENTER, true},
        {KEY_LEFTCTRL, true}}},
      {"an arrow with the fake shifts of Num Lock around it",
       {0xE0, 0x2A, 0xE0, 0x48, 0xE0, 0xC8, 0xE0, 0xAA},
       {{KEY_UP, true}, {KEY_UP, false}}},
      {"Pause comes whole, then the next key",
       {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5, 0x45},
       {{KEY_PAUSE, true}, {KEY_PAUSE, false}, {KEY_NUMLOCK, true}}},
      {"bytes that name no key give nothing", {0x00, 0x5F, 0xE0, 0x7F, 0x1E}, {{KEY_A, true}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(decode(c.scancodes), c.events) << c.name;
}

}  // namespace
}  // namespace velmar::platform::native
