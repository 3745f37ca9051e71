#include "core/legend_editing.h"

namespace lavrix {

bool SetKeyLegend(EditorState& state, int position, const KeyLegend& legend) {
  if (!MayEdit(state) || position < 1 || position > kLegendPositions) return false;
  const auto kept = Cp1252LegendOfUtf8(legend);
  if (!kept) return false;
  // Stored as it reads back from a file, trailing empty lines and all.
  state.Legends[position - 1] = Utf8LegendOfCp1252(*kept);
  return true;
}

}  // namespace lavrix
