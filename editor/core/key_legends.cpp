/*
 * Checks legends, converts them line by line between UTF-8 and the code page, and joins or splits
 * them as one escaped line of text. A legend is checked in its code-page form, so line lengths
 * count code-page characters.
 */
#include "core/key_legends.h"

#include <algorithm>

#include "core/cp1252.h"

namespace lavrix {
namespace {

constexpr char kLineBreak = '|';
constexpr char kEscape = '\\';

bool IsLegendCharacter(char c) {
  const auto code = static_cast<unsigned char>(c);
  // Refuses control codes below space, DEL, and the codes the code page leaves undefined.
  return code >= 0x20 && code != 0x7F && IsCp1252Code(code);
}

}  // namespace

bool IsEmptyLegend(const KeyLegend& legend) {
  return std::ranges::all_of(legend, &std::string::empty);
}

bool IsCp1252Legend(const KeyLegend& legend) {
  return std::ranges::all_of(legend, [](const std::string& line) {
    return line.size() <= kLegendLineLength && std::ranges::all_of(line, IsLegendCharacter);
  });
}

std::string JoinLegend(const KeyLegend& legend) {
  // Trailing empty lines are dropped, so {"A","",""} joins to "A", while an empty middle line
  // stays: {"A","","B"} gives "A||B".
  auto used = static_cast<int>(legend.size());
  while (used > 0 && legend[used - 1].empty())
    --used;
  std::string joined;
  for (int i = 0; i < used; ++i) {
    if (i > 0) joined += kLineBreak;
    for (char c : legend[i]) {
      // Example: the text a|b is written as a\|b, and a\b as a\\b.
      if (c == kLineBreak || c == kEscape) joined += kEscape;
      joined += c;
    }
  }
  return joined;
}

std::optional<KeyLegend> SplitLegend(std::string_view joined) {
  KeyLegend legend;
  int line = 0;
  for (std::size_t i = 0; i < joined.size(); ++i) {
    char c = joined[i];
    if (c == kLineBreak) {
      // A fourth line fails, so "A|B|C|" is refused, just as "A|B|C|D" is.
      if (++line == kLegendLines) return std::nullopt;
      continue;
    }
    if (c == kEscape) {
      if (i + 1 == joined.size()) return std::nullopt;
      c = joined[++i];
      if (c != kLineBreak && c != kEscape) return std::nullopt;
    }
    legend[line] += c;
  }
  return legend;
}

std::optional<KeyLegend> Cp1252LegendOfUtf8(const KeyLegend& utf8) {
  KeyLegend cp1252;
  for (int i = 0; i < kLegendLines; ++i) {
    auto line = Utf8ToCp1252(utf8[i]);
    if (!line) return std::nullopt;
    cp1252[i] = std::move(*line);
  }
  // Lengths are checked after conversion, on bytes, so twelve accented letters fit even though
  // their UTF-8 is longer.
  if (!IsCp1252Legend(cp1252)) return std::nullopt;
  return cp1252;
}

// Every byte has a character, so this never fails; it is not checked with IsCp1252Legend.
KeyLegend Utf8LegendOfCp1252(const KeyLegend& cp1252) {
  KeyLegend utf8;
  for (int i = 0; i < kLegendLines; ++i)
    utf8[i] = Cp1252ToUtf8(cp1252[i]);
  return utf8;
}

}  // namespace lavrix
