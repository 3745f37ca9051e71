/*
 * Builds the cards of a model: every shown position button at its matrix cell. A model whose row
 * has last-line positions also gets the shown matrix row 0 buttons a second time, as an extra row
 * at kMatrixRows. Rows are then renumbered without gaps, and the cards are sorted by row, then by
 * column.
 */
#include "legends/sheet_cards.h"

#include <algorithm>
#include <map>

#include "core/model_catalogue.h"
#include "keys/matrix_positions.h"

namespace lavrix {

std::vector<SheetCard> CardsOfModel(std::int16_t model) {
  const ModelRow* row = MainRowOfModel(model);
  std::vector<SheetCard> cards;
  for (int button : PositionButtons()) {
    if (row && !ShowsPosition(*row, button, false)) continue;
    const MatrixCell cell = MatrixCellOfButton(button);
    cards.push_back({button, cell.row, cell.column});
  }
  if (row && !row->lastLinePositions.empty()) {
    for (int button : PositionButtons()) {
      if (!ShowsPosition(*row, button, true) || MatrixCellOfButton(button).row != 0) continue;
      cards.push_back(
          {LayoutPositionOfButton(button, true), kMatrixRows, MatrixCellOfButton(button).column});
    }
  }
  // Rows without a card take no room on paper.
  std::map<int, int> compact;
  // For example, rows {0, 2, 6} become 0, 1 and 2; std::map keeps the rows in ascending order for
  // the numbering.
  for (const SheetCard& card : cards)
    compact.emplace(card.row, 0);
  int next = 0;
  for (auto& [row, number] : compact)
    number = next++;
  for (SheetCard& card : cards)
    card.row = compact[card.row];
  std::ranges::stable_sort(cards, [](const SheetCard& a, const SheetCard& b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  return cards;
}

}  // namespace lavrix
