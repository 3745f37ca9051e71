#pragma once

#include <vector>

#include "core/editor_state.h"

namespace lavrix {

// Pages the current model has: its row's count, all four for a model number without a row.
int PagesOfCurrentModel(const EditorState& state);

// Pages (0-3) the page shown may be copied onto or swapped with: the model's other pages.
std::vector<int> OtherPages(const EditorState& state);

// The page tools of "&Editar" on the page shown. Each changes nothing and returns false unless
// the layout may be edited and the other page is one of OtherPages.
bool ClearCurrentPage(EditorState& state);
bool CopyCurrentPageTo(EditorState& state, int page);
bool SwapCurrentPageWith(EditorState& state, int page);

}  // namespace lavrix
