#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "core/editor_state.h"
#include "core/key_legends.h"

namespace lavrix {

// The content of a *.vly file. Password and reminder are the file's own character codes, one
// byte each in the Windows Latin code page 1252.
struct LayoutFile {
  std::array<std::int16_t, kCellCount> codes{};
  std::string password;
  std::string reminder;
  // Kept as read: a level without a meaning still belongs to the file.
  std::int16_t protection = 0;
  std::int16_t model = 0;
  // Cp1252 bytes; written after the model line, where the editor's first reader never looked.
  KeyLegends legends;
  bool operator==(const LayoutFile&) const = default;
};

// Far above the largest layout (every count at its maximum); anything bigger is no layout.
inline constexpr std::size_t kLargestLayoutFileSize = 16 * 1024 * 1024;

// The file's text: one decimal number a line, each line ended by CR LF; then, only when a
// position has a legend, the legend section: its marker line and a line per legend.
std::string WriteLayoutFile(const LayoutFile& file);

enum class LayoutReadFault {
  Missing,                // the text ends before the value
  NotANumber,             // the field is empty or not a whole decimal number
  OutOfRange,             // outside -32768...32767
  BadCharacter,           // no character of the code page
  BadLegendPosition,      // a legend line that does not start with a position 1-128 and a comma
  RepeatedLegend,         // a second legend line for one position
  BadLegend,              // more than 3 lines, a line over 12 characters or a bad character
  MisplacedLegendMarker,  // the legend marker after other lines that follow the model line
};

struct LayoutReadError {
  int line;  // 1-based line of the field that could not be read
  LayoutReadFault fault;
  bool operator==(const LayoutReadError&) const = default;
};

// Reads the whole file. A field ends at a line end or a comma, blanks around it are skipped.
// After the model line comes the legend section, if its marker does; anything else there is
// ignored, as the editor always did.
std::variant<LayoutFile, LayoutReadError> ReadLayoutFile(std::string_view text);

// The error as the user reads it, in Portuguese.
std::string DescribeReadError(const LayoutReadError& error);

}  // namespace lavrix
