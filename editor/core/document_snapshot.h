#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/document_caption.h"
#include "core/editor_state.h"
#include "core/key_legends.h"

namespace lavrix {

// What one user action may change of the document, taken before and after it: undo and redo put
// back the fields in which the two differ, and only those.
struct DocumentSnapshot {
  std::array<std::int16_t, kCellCount> LayoutCodes{};
  KeyLegends Legends;
  std::int16_t CurrentModel = 0;
  std::string LayoutFileName;
  DocumentCaption Caption;
  bool SavingEnabled = true;
  bool operator==(const DocumentSnapshot&) const = default;
};

DocumentSnapshot TakeSnapshot(const EditorState& state);

// Puts into the state what `to` holds wherever it differs from `from`; the model number is left
// to the caller, who sets the model up. Returns whether the model differs.
bool ApplySnapshotFields(EditorState& state, const DocumentSnapshot& from,
                         const DocumentSnapshot& to);

}  // namespace lavrix
