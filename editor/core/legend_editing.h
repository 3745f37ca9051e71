#pragma once

#include "core/editor_state.h"
#include "core/key_legends.h"

namespace lavrix {

// The one way the editor changes a legend, so that whatever follows a change of the layout
// follows this one too. Refused (false, nothing changed) unless MayEdit holds, the position is
// 1-128 and the code page can keep the UTF-8 lines within a legend's limits.
bool SetKeyLegend(EditorState& state, int position, const KeyLegend& legend);

}  // namespace lavrix
