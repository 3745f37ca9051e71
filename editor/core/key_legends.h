#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lavrix {

// The name printed on a key's insert: up to three lines of up to twelve characters, the same
// for the position on every page. Empty lines at the end are no lines.
inline constexpr int kLegendLines = 3;
inline constexpr std::size_t kLegendLineLength = 12;
using KeyLegend = std::array<std::string, kLegendLines>;
// One per matrix position, indexed by position - 1.
inline constexpr int kLegendPositions = 128;
using KeyLegends = std::array<KeyLegend, kLegendPositions>;

bool IsEmptyLegend(const KeyLegend& legend);

// Whether the code-page bytes fit a legend: lengths, and printable characters of the code page.
bool IsCp1252Legend(const KeyLegend& legend);

// The legend written on one line: lines parted by "|", a "|" or "\" in the text preceded by "\".
// The same text is how a script gives a legend to lavrix-cli.
std::string JoinLegend(const KeyLegend& legend);

// The lines of a joined legend, nothing checked but the escapes and the number of lines;
// nullopt for a lone "\" or an escape of any other character, or more than three lines.
std::optional<KeyLegend> SplitLegend(std::string_view joined);

// The UTF-8 lines of a legend that the code page can keep; nullopt when it cannot.
std::optional<KeyLegend> Cp1252LegendOfUtf8(const KeyLegend& utf8);
KeyLegend Utf8LegendOfCp1252(const KeyLegend& cp1252);

}  // namespace lavrix
