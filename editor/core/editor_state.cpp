/*
 * Reads and fills in the shared editor state: whether editing is allowed, whether the layout has
 * its own file, how a page and position map to a cell, and the start-up values.
 */
#include "core/editor_state.h"

#include <filesystem>
#include <utility>

namespace lavrix {

bool MayEdit(const EditorState& state) {
  // Any one of these is enough: the entered password matches the file's, an earlier unlock, or a
  // free layout.
  return state.FilePassword == state.EnteredPassword || state.EditUnlocked ||
         state.FileProtection == ProtectionLevel::Free;
}

bool LayoutHasOwnFile(const EditorState& state) {
  // Open and Save As name the file in full; New and the start give a bare name.
  return std::filesystem::path(state.LayoutFileName).is_absolute();
}

std::optional<std::size_t> CellIndex(int page, int position) {
  // Positions start at 1: page 3, position 128 gives 3*128 + 128 - 1 = 511, the last cell; page 0,
  // position 0 gives -1, hence nullopt.
  const long index = static_cast<long>(page) * kPositionsPerPage + position - 1;
  if (index < 0 || index >= kCellCount) return std::nullopt;
  return static_cast<std::size_t>(index);
}

// Leaves the cells, legends, CurrentPosition and both protection levels as they are.
void SetStartValues(EditorState& state, std::string programDirectory) {
  state.CurrentCode = 0;
  state.CurrentCaption = " ";
  state.CurrentPage = 0;
  state.CurrentModel = 0;
  state.CurrentFontName = kSansSerifFont;
  state.FilePassword = kDefaultPassword;
  state.EnteredPassword = kDefaultPassword;
  state.FileReminder = kDefaultReminder;
  state.EnteredReminder = kDefaultReminder;
  state.EditUnlocked = true;
  state.DelayValue = kDefaultDelay;
  state.LayoutFileName = kDefaultLayoutFileName;
  state.InitialDirectory = std::move(programDirectory);
}

}  // namespace lavrix
