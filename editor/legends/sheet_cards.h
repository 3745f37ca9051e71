#pragma once

#include <cstdint>
#include <vector>

namespace lavrix {

// One card of the sheet: the position it names and its place in the matrix, rows without a
// card left out, columns as the editor's grid has them.
struct SheetCard {
  int position;
  int row;
  int column;
  bool operator==(const SheetCard&) const = default;
};

// The model's shown positions, row by row, then model 3's last line (positions 97-108) as a row
// of its own below; a model without a row gets every position button. In row order.
std::vector<SheetCard> CardsOfModel(std::int16_t model);

}  // namespace lavrix
