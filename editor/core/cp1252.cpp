/*
 * Converts text between the code page's bytes and UTF-8 in both directions, using one table of the
 * characters for codes 0x80-0x9F. Decoding maps each byte to a character with CharacterOf and
 * encodes it with AppendUtf8, so it cannot fail. Encoding reads one character at a time with
 * NextCharacter, then finds its byte with CodeOf, and gives up on the first malformed sequence or
 * on a character the code page lacks.
 */
#include "core/cp1252.h"

#include <algorithm>
#include <array>

namespace lavrix {
namespace {

// Characters of the codes 0x80-0x9F; an undefined code keeps its own value here and is never
// produced from text.
constexpr std::array<char32_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t CharacterOf(unsigned char code) {
  // Codes below 0x80 and from 0xA0 up are the character of the same number; only 0x80-0x9F go
  // through the table.
  return code >= 0x80 && code <= 0x9F ? kHighControls[code - 0x80] : char32_t{code};
}

void AppendUtf8(std::string& out, char32_t c) {
  // The values given here come from CharacterOf, which are all below 0x10000, so one to three
  // bytes are enough.
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// The next character of UTF-8 text, advancing `at`; nullopt for a malformed sequence.
std::optional<char32_t> NextCharacter(std::string_view text, std::size_t& at) {
  // The caller keeps `at` below the text's size.
  const auto lead = static_cast<unsigned char>(text[at++]);
  if (lead < 0x80) return lead;
  int length = 0;
  char32_t c = 0;
  // Example: the bytes C3 A9 give length 1 and c = 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  if ((lead & 0xE0) == 0xC0) {
    length = 1;
    c = lead & 0x1F;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 2;
    c = lead & 0x0F;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 3;
    c = lead & 0x07;
  } else {
    return std::nullopt;
  }
  for (int i = 0; i < length; ++i) {
    if (at >= text.size()) return std::nullopt;
    const auto next = static_cast<unsigned char>(text[at++]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3F);
  }
  constexpr std::array<char32_t, 4> kSmallest = {0, 0x80, 0x800, 0x10000};
  // Rejects overlong forms (C0 80 decodes to 0, which is below 0x80), values past 0x10FFFF and
  // surrogate halves.
  if (c < kSmallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

std::optional<unsigned char> CodeOf(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<unsigned char>(c);
  const auto found = std::ranges::find(kHighControls, c);
  if (found == kHighControls.end()) return std::nullopt;
  const auto code = static_cast<unsigned char>(0x80 + (found - kHighControls.begin()));
  // An undefined code finds its own slot, so U+0081 maps to 0x81, which is refused here.
  if (!IsCp1252Code(code)) return std::nullopt;
  return code;
}

}  // namespace

bool IsCp1252Code(int code) {
  return code >= 0 && code <= 0xFF && code != 0x81 && code != 0x8D && code != 0x8F &&
         code != 0x90 && code != 0x9D;
}

std::string Cp1252ToUtf8(std::string_view bytes) {
  std::string text;
  for (char byte : bytes)
    AppendUtf8(text, CharacterOf(static_cast<unsigned char>(byte)));
  return text;
}

std::optional<std::string> Utf8ToCp1252(std::string_view text) {
  std::string bytes;
  for (std::size_t at = 0; at < text.size();) {
    const auto c = NextCharacter(text, at);
    if (!c) return std::nullopt;
    const auto code = CodeOf(*c);
    if (!code) return std::nullopt;
    bytes += static_cast<char>(*code);
  }
  return bytes;
}

// Each piece is the bytes of one character, in order; any malformed sequence discards all of them.
std::optional<std::vector<std::string_view>> Utf8Pieces(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t start = at;
    if (!NextCharacter(text, at)) return std::nullopt;
    pieces.push_back(text.substr(start, at - start));
  }
  return pieces;
}

}  // namespace lavrix
