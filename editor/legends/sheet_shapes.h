#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace lavrix {

// What a legend sheet is drawn with, in millimetres from the page's top left corner; each
// backend (PDF, printer) draws the same shapes.

// A cut line around a card, or a filled mark.
struct SheetBox {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool filled = false;
  bool operator==(const SheetBox&) const = default;
};

enum class TextAnchor { Left, Centre };

// One line of text in Helvetica; `x` is its left end or its centre.
struct SheetText {
  double x = 0;
  double baseline = 0;
  double pointSize = 0;
  std::string cp1252;
  TextAnchor anchor = TextAnchor::Left;
  // Text longer than its card is cut at the card's edge (and the card marked), rather than
  // drawn over its neighbours.
  std::optional<SheetBox> clip;
  bool operator==(const SheetText&) const = default;
};

using SheetShape = std::variant<SheetBox, SheetText>;

inline constexpr double kCutLineWidth = 0.1;
inline constexpr double kPointsPerMillimetre = 72.0 / 25.4;

struct SheetPage {
  double width = 0;
  double height = 0;
  std::vector<SheetShape> shapes;
};

}  // namespace lavrix
