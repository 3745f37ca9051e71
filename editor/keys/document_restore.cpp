#include "keys/document_restore.h"

#include "core/model_catalogue.h"
#include "keys/matrix_editing.h"
#include "keys/select_model.h"

namespace lavrix {

void RestoreDocument(EditorState& state, EditorView& view, const DocumentSnapshot& from,
                     const DocumentSnapshot& to) {
  if (ApplySnapshotFields(state, from, to)) {
    state.CurrentModel = to.CurrentModel;
    // As Open does: a number without a row keeps the window as it is.
    if (const ModelRow* row = MainRowOfModel(to.CurrentModel)) SelectModel(state, view, *row);
  }
  view.EnableSaveItems(state.SavingEnabled);
  RefreshPageCaptions(state, view);
}

}  // namespace lavrix
