#pragma once

#include <string>
#include <vector>

#include "core/layout_file.h"
#include "legends/sheet_shapes.h"

namespace lavrix {

enum class Paper { A4, Carta };

inline constexpr double kSmallestCard = 12;
inline constexpr double kLargestCard = 25;
inline constexpr double kDefaultCard = 17;

struct SheetOptions {
  Paper paper = Paper::A4;
  // The side of a card in millimetres, kSmallestCard to kLargestCard.
  double card = kDefaultCard;
  // Positions without a legend get no card, rather than a blank one.
  bool hideWithoutLegend = false;
  // The key the position holds on page 1, small in the card's top left corner.
  bool keyCaptions = false;
};

// The title line's parts, UTF-8; a character the code page lacks prints as "?".
struct SheetTitle {
  std::string fileName;
  std::string date;
};

struct LegendSheet {
  std::vector<SheetPage> pages;
  // Positions whose legend does not fit its card even at the smallest size.
  std::vector<int> overflowing;
};

// What a sheet shows of the editor's layout: its keys, legends and model.
LayoutFile SheetLayoutOfState(const EditorState& state);

// The cut-out sheets of the layout's legends: a card per position of its model, laid out as the
// matrix, on as many pages as the cards need, each page turned the way that needs fewer.
LegendSheet LayOutLegendSheet(const LayoutFile& layout, const SheetTitle& title,
                              const SheetOptions& options);

}  // namespace lavrix
