#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/key_legends.h"
#include "core/layout_file.h"

namespace lavrix {

// The line that opens the legend section, after the model line.
inline constexpr std::string_view kLegendSectionMarker = "LEGENDAS";

// The marker and "position,legend" for each position with a legend, ascending, each line ended
// by CR LF; empty when no position has one, so such a file stays as it always was.
std::string WriteLegendSection(const KeyLegends& legends);

// Reads the lines after the model line, the first of which is line `firstLine` of the file.
// Blank lines may come before the marker and end the section. Lines that do not start with the
// marker (after blank ones) are not a legend section and are left unread, unless a marker line
// follows among them: that is refused with its line.
std::optional<LayoutReadError> ReadLegendSection(std::string_view lines, int firstLine,
                                                 KeyLegends& legends);

}  // namespace lavrix
