/*
 * The page tools of the edit menu work on whole pages of LayoutCodes, seen through fixed-size
 * spans. Copy and swap may only target one of the current model's other pages, and none of the
 * tools changes anything without edit rights.
 */
#include "keys/page_tools.h"

#include <algorithm>
#include <span>

#include "core/model_catalogue.h"

namespace lavrix {
namespace {

std::span<std::int16_t, kPositionsPerPage> PageCells(EditorState& state, int page) {
  // page must be one that LayoutCodes holds; the span starts at page × kPositionsPerPage.
  return std::span(state.LayoutCodes).subspan(page * kPositionsPerPage).first<kPositionsPerPage>();
}

bool MayUseOtherPage(const EditorState& state, int page) {
  const std::vector<int> pages = OtherPages(state);
  return MayEdit(state) && std::ranges::find(pages, page) != pages.end();
}

}  // namespace

int PagesOfCurrentModel(const EditorState& state) {
  const ModelRow* row = MainRowOfModel(state.CurrentModel);
  return row ? row->pages : kPageCount;
}

std::vector<int> OtherPages(const EditorState& state) {
  std::vector<int> pages;
  // For a model of two pages with page 0 shown, this gives {1}.
  for (int page = 0; page < PagesOfCurrentModel(state); ++page) {
    if (page != state.CurrentPage) pages.push_back(page);
  }
  return pages;
}

bool ClearCurrentPage(EditorState& state) {
  if (!MayEdit(state)) return false;
  std::ranges::fill(PageCells(state, state.CurrentPage), 0);
  return true;
}

bool CopyCurrentPageTo(EditorState& state, int page) {
  if (!MayUseOtherPage(state, page)) return false;
  // The current page stays as it is; only the target page is overwritten.
  std::ranges::copy(PageCells(state, state.CurrentPage), PageCells(state, page).begin());
  return true;
}

bool SwapCurrentPageWith(EditorState& state, int page) {
  if (!MayUseOtherPage(state, page)) return false;
  std::ranges::swap_ranges(PageCells(state, state.CurrentPage), PageCells(state, page));
  return true;
}

}  // namespace lavrix
