/*
 * Decodes scan code set 1 bytes, one per call, into evdev key codes with a pressed or released
 * flag. Between calls, take keeps a single prefix state. An 0xE0 byte sends the next byte to the
 * extended table. An 0xE1 byte starts Pause, which is reported only on the third byte of its
 * sequence. Plain make codes from 1 to 0x58 pass through as their own evdev numbers, except those
 * in a small table that is checked first.
 */
#include "platform/native/set1_key_decoder.h"

#include <linux/input-event-codes.h>

#include <algorithm>
#include <array>
#include <span>
#include <utility>

#include "platform/native/set1_scan_codes.h"

namespace velmar::platform::native {
namespace {

// Up to F12 the evdev codes were numbered after set 1's make codes.
constexpr std::uint8_t kLastPlainAsCoded = 0x58;

using CodePair = std::pair<std::uint8_t, std::uint16_t>;

// Checked before the pass-through, so plain 0x54 gives KEY_SYSRQ rather than evdev code 0x54. The
// other entries lie above kLastPlainAsCoded and would otherwise give no key.
constexpr auto kPlainBeyond = std::to_array<CodePair>({
    {0x54, KEY_SYSRQ},
    {0x70, KEY_KATAKANAHIRAGANA},
    {0x73, KEY_RO},  // ABNT2's "/?"
    {0x79, KEY_HENKAN},
    {0x7B, KEY_MUHENKAN},
    {0x7D, KEY_YEN},
    {0x7E, KEY_KPCOMMA},  // ABNT2's keypad point
});

// Searched only for the byte right after 0xE0, so 0xE0 0x37 and plain 0x54 both land on KEY_SYSRQ.
constexpr auto kExtended = std::to_array<CodePair>({
    {0x1C, KEY_KPENTER},   {0x1D, KEY_RIGHTCTRL}, {0x20, KEY_MUTE},   {0x2E, KEY_VOLUMEDOWN},
    {0x30, KEY_VOLUMEUP},  {0x35, KEY_KPSLASH},   {0x37, KEY_SYSRQ},  {0x38, KEY_RIGHTALT},
    {0x46, KEY_PAUSE},     {0x47, KEY_HOME},      {0x48, KEY_UP},     {0x49, KEY_PAGEUP},
    {0x4B, KEY_LEFT},      {0x4D, KEY_RIGHT},     {0x4F, KEY_END},    {0x50, KEY_DOWN},
    {0x51, KEY_PAGEDOWN},  {0x52, KEY_INSERT},    {0x53, KEY_DELETE}, {0x5B, KEY_LEFTMETA},
    {0x5C, KEY_RIGHTMETA}, {0x5D, KEY_COMPOSE},
});

// Linear search on the make code. Each table lists a make code at most once, so the first match is
// the only one.
std::optional<std::uint16_t> lookUp(std::span<const CodePair> table, std::uint8_t make) {
  const auto found = std::ranges::find(table, make, &CodePair::first);
  if (found == table.end()) return std::nullopt;
  return found->second;
}

}  // namespace

std::optional<TypedKey> Set1KeyDecoder::take(std::uint8_t scancode) {
  // Reading and clearing the prefix together means the byte after a prefix always ends it, known
  // or not, so an unknown byte after 0xE0 cannot change how later bytes decode.
  const Prefix prefix = std::exchange(prefix_, Prefix::None);
  // 0xE0 and 0xE1 count as prefixes only in the None state. After a prefix they are masked like
  // any byte: 0xE0 0xE0 gives make 0x60, which names no extended key.
  if (prefix == Prefix::None && scancode == kExtendedPrefix) {
    prefix_ = Prefix::Extended;
    return std::nullopt;
  }
  if (prefix == Prefix::None && scancode == kPausePrefix) {
    prefix_ = Prefix::Pause;
    return std::nullopt;
  }
  // Example: 0x9E gives make 0x1E with down false, the release of the key that 0x1E presses.
  const std::uint8_t make = scancode & ~kBreakBit;
  const bool down = (scancode & kBreakBit) == 0;
  std::optional<std::uint16_t> code;
  switch (prefix) {
    case Prefix::None:
      code = lookUp(kPlainBeyond, make);
      // Make code 0 gives no key. For example, 0x1E becomes evdev 30, KEY_A.
      if (!code && make != 0 && make <= kLastPlainAsCoded) code = make;
      break;
    case Prefix::Extended:
      // The fake shifts around extended keys (0xE0 0x2A ...) name no key.
      code = lookUp(kExtended, make);
      break;
    case Prefix::Pause:
      // Pause comes whole as 0xE1 0x1D 0x45 and 0xE1 0x9D 0xC5: its control half says nothing.
      prefix_ = Prefix::PauseSecond;
      return std::nullopt;
    case Prefix::PauseSecond:
      // The break bit is already split off into down, so 0x45 presses Pause and 0xC5 releases it.
      // Any other third byte ends the sequence without a key.
      if (make == 0x45) code = KEY_PAUSE;
      break;
  }
  if (!code) return std::nullopt;
  return TypedKey{*code, down};
}

}  // namespace velmar::platform::native
