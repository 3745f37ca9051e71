#pragma once

#include <vector>

#include "core/key_legends.h"
#include "legends/sheet_shapes.h"

namespace lavrix {

// Below this a legend is not made smaller: it is drawn at this size and marked as too long.
inline constexpr double kSmallestLegendPoints = 5;

struct FittedLegend {
  std::vector<SheetText> lines;
  bool overflows = false;
};

// The legend's lines (up to its last one with text) centred in the area, in the largest size
// at which every line fits its width and all of them its height.
FittedLegend FitLegend(const KeyLegend& cp1252, const SheetBox& area);

}  // namespace lavrix
