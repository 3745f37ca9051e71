#include "core/legend_section.h"

#include <algorithm>
#include <charconv>

namespace lavrix {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

// The next line without its end (CR LF, CR or LF), advancing `at` past the end.
std::string_view NextLine(std::string_view text, std::size_t& at) {
  const std::size_t start = at;
  while (at < text.size() && text[at] != '\r' && text[at] != '\n')
    ++at;
  const std::string_view line = text.substr(start, at - start);
  if (text.substr(at).starts_with(kLineEnd)) {
    at += kLineEnd.size();
  } else if (at < text.size()) {
    ++at;
  }
  return line;
}

std::optional<int> LegendPosition(std::string_view digits) {
  if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  int position = 0;
  const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), position);
  if (parsed.ec != std::errc() || position < 1 || position > kLegendPositions) return std::nullopt;
  return position;
}

}  // namespace

std::string WriteLegendSection(const KeyLegends& legends) {
  std::string text;
  for (int position = 1; position <= kLegendPositions; ++position) {
    const KeyLegend& legend = legends[position - 1];
    if (IsEmptyLegend(legend)) continue;
    if (text.empty()) text = std::string(kLegendSectionMarker) + std::string(kLineEnd);
    text += std::to_string(position) + "," + JoinLegend(legend) + std::string(kLineEnd);
  }
  return text;
}

std::optional<LayoutReadError> ReadLegendSection(std::string_view lines, int firstLine,
                                                 KeyLegends& legends) {
  std::size_t at = 0;
  if (lines.empty() || NextLine(lines, at) != kLegendSectionMarker) return std::nullopt;
  KeyLegends read;  // every line empty; "{}" here crashes clang 14
  std::array<bool, kLegendPositions> seen{};
  for (int line = firstLine + 1; at < lines.size(); ++line) {
    const std::string_view text = NextLine(lines, at);
    const std::size_t comma = text.find(',');
    const auto position = LegendPosition(text.substr(0, comma));
    if (comma == std::string_view::npos || !position)
      return LayoutReadError{line, LayoutReadFault::BadLegendPosition};
    if (seen[*position - 1]) return LayoutReadError{line, LayoutReadFault::RepeatedLegend};
    seen[*position - 1] = true;
    const auto legend = SplitLegend(text.substr(comma + 1));
    if (!legend || !IsCp1252Legend(*legend))
      return LayoutReadError{line, LayoutReadFault::BadLegend};
    read[*position - 1] = *legend;
  }
  legends = read;
  return std::nullopt;
}

}  // namespace lavrix
