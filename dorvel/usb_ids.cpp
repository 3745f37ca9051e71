/*
 * Builds the tables of accepted vendor and product ids. Entry 0 is always the built-in pair, and
 * entries 1-9 are parsed from the "Vend" and "Prod" text values of a local-machine configuration
 * key. MatchingIdEntry looks a device's ids up in these tables, and FamilyKeyboardFilter turns
 * their nonzero pairs into a keyboard filter.
 */
#include "dorvel/usb_ids.h"

#include <cctype>
#include <string>

#include "platform/platform.h"

namespace velmar::dorvel {
namespace {

constexpr std::string_view kIdsKey = "\\SOFTWARE\\VELMAR\\Dorvel USB\\1.0";
// Only the first 251 characters of each value are parsed.
constexpr std::size_t kValueCharactersUsed = 251;
constexpr std::size_t kDigitsPerId = 4;

// Up to four hex digits after any leading blanks; whatever follows them is ignored, and a
// token that does not start with a digit reads as 0.
std::int32_t hexId(std::string_view token) {
  while (!token.empty() && std::isspace(static_cast<unsigned char>(token.front()))) {
    token.remove_prefix(1);
  }
  std::int32_t value = 0;
  // Reading stops after four digits, so a value stays within 0..0xFFFF. For example, " 1a2b3"
  // gives 0x1A2B and "x12" gives 0.
  for (std::size_t i = 0; i < token.size() && i < kDigitsPerId; ++i) {
    const unsigned char c = static_cast<unsigned char>(token[i]);
    if (!std::isxdigit(c)) break;
    value = value * 16 + (std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
  }
  return value;
}

}  // namespace

// Entries 1-9 are zeroed first, so a list with fewer ids leaves the rest at 0, which never
// matches. With "ABCD;;12", entry 1 is 0xABCD, entry 2 is 0 from the empty token, and "12" is
// dropped. Tokens after the ninth are ignored.
void ParseIdList(std::string_view text, std::array<std::int32_t, kIdEntries>& table) {
  for (std::size_t i = 1; i < kIdEntries; ++i)
    table[i] = 0;
  std::size_t entry = 1;
  std::size_t tokenStart = 0;
  for (std::size_t i = 0; i < text.size() && entry < kIdEntries; ++i) {
    if (text[i] != ';') continue;
    table[entry++] = hexId(text.substr(tokenStart, i - tokenStart));
    tokenStart = i + 1;
  }
}

void ReadUsbIds(std::array<std::int32_t, kIdEntries>& vendorIds,
                std::array<std::int32_t, kIdEntries>& productIds) {
  vendorIds[0] = 0x1753;
  productIds[0] = 0x0101;
  auto key = platform::config().openLocalMachineKey(kIdsKey);
  if (!key) return;
  auto value = [&](std::string_view name) {
    // A missing value reads as an empty string, which leaves entries 1-9 at 0.
    return key->readText(name).value_or(std::string()).substr(0, kValueCharactersUsed);
  };
  ParseIdList(value("Vend"), vendorIds);
  ParseIdList(value("Prod"), productIds);
}

std::optional<std::size_t> MatchingIdEntry(const std::array<std::int32_t, kIdEntries>& vendorIds,
                                           const std::array<std::int32_t, kIdEntries>& productIds,
                                           platform::HidAttributes attributes) {
  for (std::size_t i = 0; i < kIdEntries; ++i) {
    if (vendorIds[i] != 0 && vendorIds[i] == attributes.vendorId && productIds[i] != 0 &&
        productIds[i] == attributes.productId) {
      return i;
    }
  }
  return std::nullopt;
}

platform::KeyboardFilter FamilyKeyboardFilter(bool atKeyboard) {
  // The tables start zeroed, so a missing configuration key leaves only the built-in pair in the
  // filter.
  std::array<std::int32_t, kIdEntries> vendors{};
  std::array<std::int32_t, kIdEntries> products{};
  ReadUsbIds(vendors, products);
  platform::KeyboardFilter filter{.usbIds = {}, .atKeyboard = atKeyboard};
  for (std::size_t i = 0; i < kIdEntries; ++i) {
    if (vendors[i] && products[i]) {
      // hexId reads at most four hex digits, so every id fits in 16 bits and the casts lose
      // nothing.
      filter.usbIds.emplace_back(static_cast<std::uint16_t>(vendors[i]),
                                 static_cast<std::uint16_t>(products[i]));
    }
  }
  return filter;
}

}  // namespace velmar::dorvel
