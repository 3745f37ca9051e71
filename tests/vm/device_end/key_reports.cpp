/*
 * Turns typed text into keyboard input for the VM tests. Key events from the shared typing routine
 * become AT set-2 bytes or 8-byte boot-keyboard reports. Both mappings use lookup tables built
 * once on first use. A scan code missing from a table ends the output at that point.
 */
#include "tests/vm/device_end/key_reports.h"

#include <algorithm>
#include <map>
#include <optional>

#include "platform/native/set1_translation.h"
#include "virtual_keyboards/key_typing.h"

namespace velmar::vm {
namespace {

constexpr std::uint8_t kLeftShiftScanCode = 0x2A;
constexpr std::uint8_t kLeftShiftBit = 0x02;

// HID usage (keyboard page) of each set-1 scan code a typed character can use.
std::uint8_t UsageOf(std::uint8_t scanCode) {
  // Built on the first call. Set-1 codes 0x02–0x0B map to usages 0x1E–0x27 in order; for example,
  // 0x02 gives 0x1E. Any code not in the table gives 0.
  static const std::map<std::uint8_t, std::uint8_t> usages = [] {
    std::map<std::uint8_t, std::uint8_t> table;
    for (std::uint8_t i = 0; i < 10; ++i)  // 1-9, 0
      table[static_cast<std::uint8_t>(0x02 + i)] = static_cast<std::uint8_t>(0x1E + i);
    const std::pair<std::uint8_t, std::uint8_t> others[] = {
        {0x0C, 0x2D}, {0x0D, 0x2E}, {0x0E, 0x2A}, {0x0F, 0x2B}, {0x10, 0x14}, {0x11, 0x1A},
        {0x12, 0x08}, {0x13, 0x15}, {0x14, 0x17}, {0x15, 0x1C}, {0x16, 0x18}, {0x17, 0x0C},
        {0x18, 0x12}, {0x19, 0x13}, {0x1A, 0x2F}, {0x1B, 0x30}, {0x1C, 0x28}, {0x1E, 0x04},
        {0x1F, 0x16}, {0x20, 0x07}, {0x21, 0x09}, {0x22, 0x0A}, {0x23, 0x0B}, {0x24, 0x0D},
        {0x25, 0x0E}, {0x26, 0x0F}, {0x27, 0x33}, {0x28, 0x34}, {0x29, 0x35}, {0x2B, 0x31},
        {0x2C, 0x1D}, {0x2D, 0x1B}, {0x2E, 0x06}, {0x2F, 0x19}, {0x30, 0x05}, {0x31, 0x11},
        {0x32, 0x10}, {0x33, 0x36}, {0x34, 0x37}, {0x35, 0x38}, {0x39, 0x2C}};
    table.insert(std::begin(others), std::end(others));
    return table;
  }();
  const auto usage = usages.find(scanCode);
  return usage == usages.end() ? 0 : usage->second;
}

// The set-2 make code of each set-1 one, found by running the PC controller's translation
// backwards.
std::uint8_t Set2Of(std::uint8_t scanCode) {
  static const std::array<std::uint8_t, 0x80> codes = [] {
    std::array<std::uint8_t, 0x80> table{};
    // Each set-2 byte gets a fresh translation, so no state from the previous byte carries over.
    // The first set-2 code that yields a given set-1 code is kept, and set-1 results of 0x80 or
    // more are skipped.
    for (unsigned set2 = 0x01; set2 < 0x84; ++set2) {
      platform::native::Set1Translation translation;
      const std::optional<std::uint8_t> set1 = translation.take(static_cast<std::uint8_t>(set2));
      if (set1 && *set1 < table.size() && table[*set1] == 0) {
        table[*set1] = static_cast<std::uint8_t>(set2);
      }
    }
    return table;
  }();
  // 0 means no set-2 code was found.
  return scanCode < codes.size() ? codes[scanCode] : 0;
}

}  // namespace

std::vector<std::uint8_t> AtSet2BytesFor(std::string_view text) {
  constexpr std::uint8_t kBreak = 0xF0;
  std::vector<std::uint8_t> bytes;
  for (const platform::KeyEvent& event : sim::keyEventsFor(text).events) {
    const std::uint8_t code = Set2Of(event.scanCode);
    // An unmapped key stops the whole text here, not just that character.
    if (code == 0) break;
    // A release is 0xF0 followed by the make code; for example, make code 0x1C is released as F0
    // 1C.
    if (!event.down) bytes.push_back(kBreak);
    bytes.push_back(code);
  }
  return bytes;
}

std::vector<BootKeyboardReport> BootReportsFor(std::string_view text) {
  std::vector<BootKeyboardReport> reports;
  std::uint8_t modifiers = 0;
  std::vector<std::uint8_t> down;
  for (const platform::KeyEvent& event : sim::keyEventsFor(text).events) {
    // Only left Shift is tracked as a modifier: pressing it sets bit 0x02 and releasing it clears
    // all modifiers.
    if (event.scanCode == kLeftShiftScanCode) {
      modifiers = event.down ? kLeftShiftBit : 0;
    } else {
      const std::uint8_t usage = UsageOf(event.scanCode);
      if (usage == 0) break;
      // Erasing before pushing keeps each key listed once, in the order it was pressed.
      std::erase(down, usage);
      if (event.down) down.push_back(usage);
    }
    // Byte 0 holds the modifiers, byte 1 stays 0 and bytes 2–7 hold up to six keys; keys beyond
    // six are left out. Shift events also produce a report.
    BootKeyboardReport report{modifiers};
    std::copy_n(down.begin(), std::min<std::size_t>(down.size(), 6), report.begin() + 2);
    reports.push_back(report);
  }
  return reports;
}

}  // namespace velmar::vm
