/*
 * Tests the page tools on EditorState alone: which other pages the model offers, and clear, copy
 * and swap of the whole page now shown. NumberedPages fills each page with its own number plus
 * one, so the result shows which page went where. A refused tool returns false and leaves every
 * cell as it was.
 */
#include "keys/page_tools.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace lavrix {
namespace {

// Every cell of page p (0-3) holds p + 1.
EditorState NumberedPages(std::int16_t model) {
  // cell / kPositionsPerPage is the zero-based page, so page 0 holds 1 and page 3 holds 4.
  EditorState state;
  state.CurrentModel = model;
  for (int cell = 0; cell < kCellCount; ++cell)
    state.LayoutCodes[cell] = static_cast<std::int16_t>(cell / kPositionsPerPage + 1);
  return state;
}

// A copy of the cells of one zero-based page.
std::vector<std::int16_t> Page(const EditorState& state, int page) {
  const auto first = state.LayoutCodes.begin() + page * kPositionsPerPage;
  return {first, first + kPositionsPerPage};
}

std::vector<std::int16_t> Filled(std::int16_t code) {
  return std::vector<std::int16_t>(kPositionsPerPage, code);
}

// Model 0 has four pages and the current page 2 is left out; model 4 with the current page 0
// offers only page 1; model 9 offers no other page.
TEST(PageTools, OfferTheOtherPagesOfTheModel) {
  EditorState state = NumberedPages(0);
  state.CurrentPage = 2;
  EXPECT_EQ(OtherPages(state), (std::vector<int>{0, 1, 3}));
  state = NumberedPages(4);
  EXPECT_EQ(OtherPages(state), std::vector<int>{1});
  EXPECT_TRUE(OtherPages(NumberedPages(9)).empty());
  // A model number without a row keeps all four pages of the file.
  EXPECT_EQ(PagesOfCurrentModel(NumberedPages(15)), 4);
}

// Swapping page 1 with 3 leaves 4s on page 1 and 2s on page 3; the copy then sends those 4s to
// page 0; clearing zeroes page 1 only, and page 2 keeps its 3s throughout.
TEST(PageTools, ClearCopyAndSwapTheWholePageShown) {
  EditorState state = NumberedPages(0);
  state.CurrentPage = 1;
  ASSERT_TRUE(SwapCurrentPageWith(state, 3));
  EXPECT_EQ(Page(state, 1), Filled(4));
  EXPECT_EQ(Page(state, 3), Filled(2));
  ASSERT_TRUE(CopyCurrentPageTo(state, 0));
  EXPECT_EQ(Page(state, 0), Filled(4));
  ASSERT_TRUE(ClearCurrentPage(state));
  EXPECT_EQ(Page(state, 1), Filled(0));
  EXPECT_EQ(Page(state, 2), Filled(3));
}

// A locked layout refuses all three tools, and a two-page model refuses its own current page 0,
// the pages it lacks and the out-of-range -1 and 4.
TEST(PageTools, RefuseAProtectedLayoutAndPagesTheModelLacks) {
  EditorState locked = NumberedPages(0);
  locked.FileProtection = ProtectionLevel::WriteOnly;
  locked.FilePassword = "dono";
  locked.EditUnlocked = false;
  EditorState twoPages = NumberedPages(4);
  const auto lockedCodes = locked.LayoutCodes;
  const auto twoPageCodes = twoPages.LayoutCodes;

  EXPECT_FALSE(ClearCurrentPage(locked));
  EXPECT_FALSE(CopyCurrentPageTo(locked, 1));
  EXPECT_FALSE(SwapCurrentPageWith(locked, 1));
  EXPECT_EQ(locked.LayoutCodes, lockedCodes);
  for (int page : {0, 2, 3, -1, 4}) {
    EXPECT_FALSE(CopyCurrentPageTo(twoPages, page)) << page;
    EXPECT_FALSE(SwapCurrentPageWith(twoPages, page)) << page;
  }
  EXPECT_EQ(twoPages.LayoutCodes, twoPageCodes);
}

}  // namespace
}  // namespace lavrix
