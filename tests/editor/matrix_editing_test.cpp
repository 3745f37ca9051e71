/*
 * Tests how EditorState and a fake view change as a model is chosen, a page is selected, a PC key
 * is picked and placed on a button. The layout has four pages of 128 cells, and the cell is page ×
 * 128 + position − 1 (page 3, position 17 gives cell 272). With the last-line option on model
 * "MHOLBEAT", buttons 1 to 15 stand for positions 97 to 111 and the other buttons keep their own
 * numbers. Placing and page redraws are refused or kept unchanged while a locked layout may not be
 * edited.
 */
#include "keys/matrix_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "fake_editor_view.h"
#include "keys/key_selection.h"
#include "keys/select_model.h"

namespace lavrix {
namespace {

using testing::FakeEditorView;

// Looks a PC key up by name; the name must be in the table, as the result of find is dereferenced
// without a check.
const PcKey& Key(std::string_view name) {
  const auto& keys = PcKeyTable();
  return *std::ranges::find(keys, name, &PcKey::name);
}

// A fresh editor with a model already chosen from the menu, which the page and placement calls
// rely on.
struct Editor {
  explicit Editor(std::string_view modelItem = "MDORVELdisAT") {
    ChooseModelMenuItem(state, view, *FindModelItem(modelItem));
  }
  // A set password, no unlock and ViewAndWrite protection together make every edit below be
  // refused.
  void Lock() {
    state.FilePassword = "dono";
    state.EditUnlocked = false;
    state.FileProtection = ProtectionLevel::ViewAndWrite;
  }
  // ToggleLastLineOption reads the check box from the view, so the box must be checked before the
  // call.
  void TurnLastLineOn() {
    view.lastLineBoxChecked = true;
    ToggleLastLineOption(state, view);
  }
  EditorState state;
  FakeEditorView view;
};

// Tecla52 gives code 11, whose caption is "A".
TEST(PlaceCurrentKey, OnPageThreePlacesTheSelectedKey) {
  Editor editor;
  SelectPage(editor.state, editor.view, 3);
  SelectPcKey(editor.state, editor.view, Key("Tecla52"));
  PlaceCurrentKey(editor.state, editor.view, 17);
  // Page 3, position 17: 2 × 128 + 17 − 1 = 272.
  EXPECT_EQ(editor.state.LayoutCodes[272], 11);
  EXPECT_EQ(editor.state.CurrentPosition, 17);
  EXPECT_EQ(editor.view.captions[17], (FakeEditorView::Caption{"A", "MS Sans Serif"}));
}

// A button with the position it must stand for and the zero-based cell on page 2 that must receive
// the code.
struct LastLineCase {
  const char* name;
  int button;
  int position;
  std::size_t cell;
  friend void PrintTo(const LastLineCase& c, std::ostream* out) { *out << c.name; }
};

class LastLinePlacementTest : public ::testing::TestWithParam<LastLineCase> {};

// On page 2, Option1 stands for position 97, so 128 + 97 − 1 = 224 gets the code; button 17 is
// past the mapped range and stays position 17, cell 144.
TEST_P(LastLinePlacementTest, FirstRowButtonsStandForPositions97To111) {
  Editor editor("MHOLBEAT");
  editor.TurnLastLineOn();
  SelectPage(editor.state, editor.view, 2);
  editor.state.CurrentCode = 12;
  PlaceCurrentKey(editor.state, editor.view, GetParam().button);
  EXPECT_EQ(editor.state.CurrentPosition, GetParam().position);
  EXPECT_EQ(editor.state.LayoutCodes[GetParam().cell], 12);
}

INSTANTIATE_TEST_SUITE_P(Buttons, LastLinePlacementTest,
                         ::testing::Values(LastLineCase{"Option1", 1, 97, 224},
                                           LastLineCase{"Option3", 3, 99, 226},
                                           LastLineCase{"Option15", 15, 111, 238},
                                           LastLineCase{"Option17", 17, 17, 144},
                                           LastLineCase{"Option112", 112, 112, 239}),
                         [](const auto& info) { return std::string(info.param.name); });

// While editing is locked the placement changes neither cells, captions nor the current position.
TEST(PlaceCurrentKey, IsRefusedWhileEditingIsNotAllowed) {
  Editor editor;
  SelectPcKey(editor.state, editor.view, Key("Tecla52"));
  editor.Lock();
  const auto codes = editor.state.LayoutCodes;
  const auto captions = editor.view.captions;
  PlaceCurrentKey(editor.state, editor.view, 20);
  EXPECT_EQ(editor.state.LayoutCodes, codes);
  EXPECT_EQ(editor.view.captions, captions);
  EXPECT_EQ(editor.state.CurrentPosition, 1);

  // A PC key still goes to the old position.
  SelectPcKey(editor.state, editor.view, Key("Tecla71"));
  // Tecla71's code 12 lands in cell 0, position 1, while the refused button 20, cell 19, stays
  // empty.
  EXPECT_EQ(editor.state.LayoutCodes[0], 12);
  EXPECT_EQ(editor.state.LayoutCodes[19], 0);
}

// Placing takes the font name as the last refresh left it, not the one code 82 calls for; only the
// next page redraw gives position 5 the font "Wingdings".
TEST(PlaceCurrentKey, GivesTheFontNameTheLastRefreshLeft) {
  Editor editor;
  SelectPcKey(editor.state, editor.view, Key("Tecla83"));
  SelectPage(editor.state, editor.view, 2);
  EXPECT_EQ(editor.state.CurrentFontName, "MS Sans Serif");
  PlaceCurrentKey(editor.state, editor.view, 5);
  EXPECT_EQ(editor.view.captions[5], (FakeEditorView::Caption{"\u00F1", "MS Sans Serif"}));
  // Page 2, position 5 is cell 128 + 4.
  EXPECT_EQ(editor.state.LayoutCodes[128 + 4], 82);
  SelectPage(editor.state, editor.view, 2);
  EXPECT_EQ(editor.view.captions[5], (FakeEditorView::Caption{"\u00F1", "Wingdings"}));
}

// Position 42 of each page holds 47 + page, whose captions are "F1" to "F4"; the mixed page order
// shows that each redraw reads only its own page's cells.
TEST(SelectPage, ChecksItsMenuItemAndRedrawsFromItsCells) {
  Editor editor;
  for (int page = 1; page <= 4; ++page) {
    editor.state.LayoutCodes[(page - 1) * 128 + 41] = static_cast<std::int16_t>(47 + page);
  }
  for (int page : {3, 1, 4, 2}) {
    SelectPage(editor.state, editor.view, page);
    EXPECT_EQ(editor.state.CurrentPage, page - 1);
    EXPECT_EQ(editor.view.checkedPageItems, std::set<int>{page});
    EXPECT_EQ(editor.view.captions[42].text, "F" + std::to_string(page));
    EXPECT_EQ(editor.state.CurrentPosition, 1);
  }
}

// The menu path must draw exactly what the page button draws, with the last line off and on, and
// also focus and select that page in the view.
TEST(SelectPage, FromTheMenuGivesTheSameCaptionsAsTheButtonAndFocusesIt) {
  for (bool lastLine : {false, true}) {
    SCOPED_TRACE(lastLine ? "last line on" : "last line off");
    Editor byButton("MHOLBEAT");
    Editor byMenu("MHOLBEAT");
    for (Editor* editor : {&byButton, &byMenu}) {
      for (std::size_t cell = 0; cell < editor->state.LayoutCodes.size(); ++cell) {
        // Codes from 0 to 100 repeating, so most buttons get a caption that tells the pages apart.
        editor->state.LayoutCodes[cell] = static_cast<std::int16_t>(cell % 101);
      }
      if (lastLine) editor->TurnLastLineOn();
    }
    SelectPage(byButton.state, byButton.view, 3);
    ChoosePageMenuItem(byMenu.state, byMenu.view, 3);
    EXPECT_EQ(byMenu.view.captions, byButton.view.captions);
    EXPECT_EQ(byMenu.view.focusedPage, 3);
    EXPECT_EQ(byMenu.view.selectedPage, 3);
  }
}

// Cells 480 to 494 are page 4, positions 97 to 111, all holding code 71, whose caption is "ESC";
// only 14 captions appear, so button 15 does not show position 111 here.
TEST(SelectPage, WithTheLastLineOnShowsPositions97To110) {
  Editor editor("MHOLBEAT");
  editor.TurnLastLineOn();
  for (int d = 1; d <= 15; ++d)
    editor.state.LayoutCodes[384 + 96 + d - 1] = 71;
  // Cleared so that the count covers only what this SelectPage draws.
  editor.view.captions.clear();
  SelectPage(editor.state, editor.view, 4);
  EXPECT_EQ(editor.view.captions.size(), 14u);
  EXPECT_EQ(editor.view.captions[14].text, "ESC");
  EXPECT_FALSE(editor.view.captions.contains(15));
}

TEST(ToggleLastLineOption, OnPageFourStopsAtThe512thCell) {
  Editor editor("MHOLBEAT");
  SelectPage(editor.state, editor.view, 4);
  // One-based cells 481-512 hold A to Z and then F1 to F6.
  for (int i = 0; i < 32; ++i) {
    // i from 0 to 25 gives codes 11 to 36, A to Z; i = 26 gives 48, F1, up to i = 31, 48 + 5, F6.
    editor.state.LayoutCodes[480 + i] = static_cast<std::int16_t>(i < 26 ? 11 + i : 48 + i - 26);
  }
  // Only the writes of the toggle are kept, in order.
  editor.view.captionWrites.clear();
  editor.view.lastLineBoxChecked = true;
  ToggleLastLineOption(editor.state, editor.view);

  std::vector<std::pair<int, std::string>> expected;
  for (int d = 1; d <= 32; ++d) {
    // Buttons 16 and 32 get no caption write.
    if (d == 16 || d == 32) continue;
    const int i = d - 1;
    expected.emplace_back(d, i < 26 ? std::string(1, char('A' + i)) : "F" + std::to_string(i - 25));
  }
  // The first writes must show buttons 1 to 15 and 17 to 31 with the captions of cells 480 +
  // button − 1, and no later write may go past button 32, so nothing past cell 511 is read.
  ASSERT_GE(editor.view.captionWrites.size(), expected.size());
  EXPECT_EQ(std::vector(editor.view.captionWrites.begin(),
                        editor.view.captionWrites.begin() + expected.size()),
            expected);
  EXPECT_TRUE(std::ranges::none_of(editor.view.captionWrites,
                                   [](const auto& write) { return write.first > 32; }));
  // Model 3 is set up again, on page 1.
  EXPECT_EQ(editor.state.CurrentPage, 0);
  // With the last line on the current position is 97, and only the row of 12 is shown.
  EXPECT_EQ(editor.state.CurrentPosition, 97);
  EXPECT_EQ(editor.view.shownPositions.size(), 12u);
}

// With the row on, button 1 shows cell 96's code 12 ("B"); turning it off draws cell 0's "A" again
// and shows the 72 main positions.
TEST(ToggleLastLineOption, OffAgainRedrawsTheMainRowsAndSetsModel3Up) {
  Editor editor("MHOLBEAT");
  editor.state.LayoutCodes[0] = 11;
  editor.state.LayoutCodes[96] = 12;
  editor.TurnLastLineOn();
  EXPECT_EQ(editor.view.captions[1].text, "B");
  editor.view.lastLineBoxChecked = false;
  ToggleLastLineOption(editor.state, editor.view);
  EXPECT_EQ(editor.view.captions[1].text, "A");
  EXPECT_EQ(editor.view.shownPositions.size(), 72u);
  EXPECT_EQ(editor.state.CurrentPosition, 1);
}

// Cell 15, position 16 of page 1, has no button on this model, so neither placing nor redrawing
// pages may overwrite its code.
TEST(MatrixEditing, ACellWithoutAButtonKeepsItsCode) {
  Editor editor;
  editor.state.LayoutCodes[15] = 75;
  SelectPcKey(editor.state, editor.view, Key("Tecla52"));
  for (int button : {1, 15, 17, 112})
    PlaceCurrentKey(editor.state, editor.view, button);
  for (int page : {2, 3, 1})
    SelectPage(editor.state, editor.view, page);
  EXPECT_EQ(editor.state.LayoutCodes[15], 75);
}

}  // namespace
}  // namespace lavrix
