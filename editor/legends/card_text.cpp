/*
 * Sizes a legend to a card area and places its lines. The size is the smaller of two limits: the
 * one from the stacked line height and the one from the widest line. It is rounded down to a
 * half-point step, and each line is centred across the area with its capitals centred in its own
 * band.
 */
#include "legends/card_text.h"

#include <algorithm>
#include <cmath>

#include "legends/helvetica_widths.h"

namespace lavrix {
namespace {

constexpr double kLineSpacing = 1.15;
// Sizes go down in steps a printer shows alike.
constexpr double kSizeStep = 0.5;

}  // namespace

FittedLegend FitLegend(const KeyLegend& cp1252, const SheetBox& area) {
  // Trailing empty lines count for nothing, so a legend with text only in its first line is sized
  // as one line, not as kLegendLines.
  int count = kLegendLines;
  while (count > 0 && cp1252[count - 1].empty())
    --count;
  FittedLegend fitted;
  if (count == 0) return fitted;

  // Widths at 1 pt, in millimetres.
  double widest = 0;
  for (int i = 0; i < count; ++i)
    widest = std::max(widest, HelveticaTextWidth(cp1252[i], 1.0) / kPointsPerMillimetre);
  const double byHeight = area.height / (count * kLineSpacing) * kPointsPerMillimetre;
  const double byWidth = widest > 0 ? area.width / widest : byHeight;
  // For example, 2 lines in a 20 mm tall area give a height limit of 20 / 2.3 × 2.835 ≈ 24.6 pt; a
  // width limit of 13.3 pt is smaller and floors to 13.0 pt.
  double size = std::floor(std::min(byHeight, byWidth) / kSizeStep) * kSizeStep;
  if (size < kSmallestLegendPoints) {
    size = kSmallestLegendPoints;
    fitted.overflows = true;
  }

  const double pitch = size * kLineSpacing / kPointsPerMillimetre;
  const double top = area.y + (area.height - pitch * count) / 2;
  // Capitals centred in each line's room.
  const double capital = size * kHelveticaCapHeight / kPointsPerMillimetre;
  for (int i = 0; i < count; ++i) {
    fitted.lines.push_back({area.x + area.width / 2, top + pitch * i + (pitch + capital) / 2, size,
                            cp1252[i], TextAnchor::Centre, std::nullopt});
  }
  return fitted;
}

}  // namespace lavrix
