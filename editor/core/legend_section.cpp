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

bool IsBlank(std::string_view line) {
  return std::ranges::all_of(line, [](char c) { return c == ' ' || c == '\t'; });
}

bool IsMarker(std::string_view line) {
  const std::size_t start = line.find_first_not_of(" \t");
  if (start == std::string_view::npos) return false;
  return line.substr(start, line.find_last_not_of(" \t") + 1 - start) == kLegendSectionMarker;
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
  int line = firstLine;
  std::string_view text;
  // A hand-edited file may leave blank lines between the model line and the marker.
  for (;; ++line) {
    if (at >= lines.size()) return std::nullopt;
    text = NextLine(lines, at);
    if (!IsBlank(text)) break;
  }
  if (!IsMarker(text)) {
    // Lines the editor never read stay unread; a marker among them would lose its legends
    // without a word.
    for (++line; at < lines.size(); ++line) {
      if (IsMarker(NextLine(lines, at)))
        return LayoutReadError{line, LayoutReadFault::MisplacedLegendMarker};
    }
    return std::nullopt;
  }
  KeyLegends read;  // every line empty; "{}" here crashes clang 14
  std::array<bool, kLegendPositions> seen{};
  std::optional<int> firstBlank;  // of the blank lines since the last legend
  for (++line; at < lines.size(); ++line) {
    text = NextLine(lines, at);
    // Blank lines may end the section, as an editor leaves them; a legend after one is refused.
    if (IsBlank(text)) {
      if (!firstBlank) firstBlank = line;
      continue;
    }
    if (firstBlank) return LayoutReadError{*firstBlank, LayoutReadFault::BadLegendPosition};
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
