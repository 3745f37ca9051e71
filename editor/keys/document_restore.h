#pragma once

#include "core/document_snapshot.h"
#include "core/editor_state.h"
#include "core/editor_view.h"

namespace lavrix {

// Undo and redo: takes the document from one snapshot to the other, sets a changed model up
// again and redraws the page shown.
void RestoreDocument(EditorState& state, EditorView& view, const DocumentSnapshot& from,
                     const DocumentSnapshot& to);

}  // namespace lavrix
