/*
 * Shows and edits the key codes of the page shown. Display position d maps to cell offset+d of
 * CurrentPage, where offset is 96 with the last-line option on and 0 otherwise. ShowCell loads
 * that cell into CellCode and CellPosition and draws it, so after a refresh those fields, and
 * CurrentFontName, hold what the last cell drawn left there. PlaceCurrentKey works the other way,
 * writing CurrentCode into a cell.
 */
#include "keys/matrix_editing.h"

#include "core/model_catalogue.h"
#include "keys/cell_caption.h"
#include "keys/matrix_positions.h"
#include "keys/select_model.h"

namespace lavrix {
namespace {

constexpr int kLastLineOffset = 96;
constexpr int kAllDisplayPositions = 115;
constexpr int kLastLineDisplayPositions = 14;
// A toggle redraws 96 positions and a full refresh 115, or 14 with the last-line option on;
// position 14 then shows cell 110 of the page.
constexpr int kToggleDisplayPositions = 96;

// Shows the cell `offset` places into CurrentPage on display position d; false past the 512th.
bool ShowCell(EditorState& state, EditorView& view, int offset, int displayPosition) {
  const auto cell = CellIndex(state.CurrentPage, offset + displayPosition);
  if (!cell) return false;
  state.CellCode = state.LayoutCodes[*cell];
  state.CellPosition = static_cast<std::int16_t>(displayPosition);
  ShowCellCaption(state, view);
  return true;
}

}  // namespace

void PlaceCurrentKey(EditorState& state, EditorView& view, int button) {
  if (!MayEdit(state)) return;
  view.SetPositionCaption(button, state.CurrentCaption, state.CurrentFontName);
  const int position = LayoutPositionOfButton(button, LastLineOptionOn(state, view));
  state.CurrentPosition = static_cast<std::int16_t>(position);
  if (const auto cell = CellIndex(state.CurrentPage, position)) {
    // The button's caption was set above, before this check, so a position without a cell still
    // shows the new caption.
    state.LayoutCodes[*cell] = state.CurrentCode;
  }
}

void SelectPage(EditorState& state, EditorView& view, int page) {
  // page is 1-based, as the menu numbers it, while CurrentPage is 0-based.
  state.CurrentPage = static_cast<std::int16_t>(page - 1);
  for (int item = 1; item <= kPageCount; ++item)
    view.CheckPageMenuItem(item, item == page);
  RefreshPageCaptions(state, view);
}

void ChoosePageMenuItem(EditorState& state, EditorView& view, int page) {
  SelectPage(state, view, page);
  view.FocusPageButton(page);
}

void ToggleLastLineOption(EditorState& state, EditorView& view) {
  const int offset = LastLineOptionOn(state, view) ? kLastLineOffset : 0;
  for (int d = 1; d <= kToggleDisplayPositions; ++d) {
    // Stops at the first position whose cell lies past the end; later positions keep what they
    // showed.
    if (!ShowCell(state, view, offset, d)) break;
  }
  SelectModel(state, view, *FindModelItem(kLastLineModelItem));
}

void RefreshMatrixCaptions(EditorState& state, EditorView& view, int count) {
  const int offset = LastLineOptionOn(state, view) ? kLastLineOffset : 0;
  for (int d = 1; d <= count; ++d)
    ShowCell(state, view, offset, d);
}

void RefreshPageCaptions(EditorState& state, EditorView& view) {
  RefreshMatrixCaptions(
      state, view,
      LastLineOptionOn(state, view) ? kLastLineDisplayPositions : kAllDisplayPositions);
}

}  // namespace lavrix
