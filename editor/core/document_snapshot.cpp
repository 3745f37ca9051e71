/*
 * Captures the document fields an action may change and writes back only those that differ between
 * two snapshots, so undo and redo leave untouched any field the action did not alter.
 */
#include "core/document_snapshot.h"

namespace lavrix {

DocumentSnapshot TakeSnapshot(const EditorState& state) {
  return {state.LayoutCodes,    state.Legends, state.CurrentModel,
          state.LayoutFileName, state.Caption, state.SavingEnabled};
}

bool ApplySnapshotFields(EditorState& state, const DocumentSnapshot& from,
                         const DocumentSnapshot& to) {
  // The arrays are fixed in size, so `from`, `to` and the state hold the same number of cells.
  for (std::size_t cell = 0; cell < to.LayoutCodes.size(); ++cell) {
    if (from.LayoutCodes[cell] != to.LayoutCodes[cell]) {
      state.LayoutCodes[cell] = to.LayoutCodes[cell];
    }
  }
  for (std::size_t position = 0; position < to.Legends.size(); ++position) {
    if (from.Legends[position] != to.Legends[position]) {
      state.Legends[position] = to.Legends[position];
    }
  }
  if (from.LayoutFileName != to.LayoutFileName) state.LayoutFileName = to.LayoutFileName;
  if (from.Caption != to.Caption) state.Caption = to.Caption;
  if (from.SavingEnabled != to.SavingEnabled) state.SavingEnabled = to.SavingEnabled;
  // The model number is compared but never written here; the caller sets the model up when this is
  // true.
  return from.CurrentModel != to.CurrentModel;
}

}  // namespace lavrix
