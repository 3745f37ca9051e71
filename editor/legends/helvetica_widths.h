#pragma once

#include <cstdint>
#include <string_view>

namespace lavrix {

// The sheet is set in the PDF's standard Helvetica; these are its measures, in units of the font
// size, so text can be fitted without a font on the machine.
inline constexpr double kHelveticaCapHeight = 0.729;
inline constexpr double kHelveticaDescent = 0.218;

// The advance width of code-page text set at `size`, in the unit of `size`.
double HelveticaTextWidth(std::string_view cp1252, double size);

}  // namespace lavrix
