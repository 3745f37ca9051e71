/*
 * Tests the text of the window caption and the undo step that puts a document back from two
 * snapshots. The undo test snapshots the state before and after one step, changes more fields
 * after that, then passes the after and before snapshots to RestoreDocument. Only fields that
 * differ between the two snapshots may go back to their earlier values; everything changed later
 * must stay.
 */
#include "core/document_snapshot.h"

#include <gtest/gtest.h>

#include "fake_editor_view.h"
#include "keys/document_restore.h"
#include "keys/select_model.h"

namespace lavrix {
namespace {

TEST(CaptionText, MarksAChangedLayoutAfterItsName) {
  EXPECT_EQ(CaptionText({}, false), "Lavrix Velmar");
  EXPECT_EQ(CaptionText({}, true), "Lavrix Velmar*");
  EXPECT_EQ(CaptionText({"/t/a.vly", std::nullopt}, true), "Lavrix Velmar - /t/a.vly*");
  EXPECT_EQ(CaptionText({"/t/a.vly", "lem"}, false), "Lavrix Velmar - /t/a.vly - lem");
  // The asterisk follows the path, and an empty second part still adds its " - " separator.
  EXPECT_EQ(CaptionText({"/t/a.vly", ""}, true), "Lavrix Velmar - /t/a.vly* - ");
}

// Undo puts back only what the step changed: a name given since by Save As stays.
TEST(RestoreDocument, PutsBackOnlyTheFieldsTheStepChanged) {
  EditorState state;
  testing::FakeEditorView view;
  SelectModel(state, view, *MainRowOfModel(0));
  // Cell 3 holds 5 before the step, so the restore must turn its 9 back into 5.
  state.LayoutCodes[3] = 5;
  const DocumentSnapshot before = TakeSnapshot(state);
  state.LayoutCodes[3] = 9;
  state.Legends[4] = {"TOTAL", "", ""};
  state.LayoutCodes[200] = 7;
  state.CurrentModel = 4;
  state.SavingEnabled = false;
  const DocumentSnapshot after = TakeSnapshot(state);
  // These changes come after both snapshots, so none of them may be undone.
  state.LayoutFileName = "/t/saved.vly";
  state.Caption = {"/t/saved.vly", std::nullopt};
  state.LayoutCodes[10] = 1;
  state.Legends[6] = {"DEPOIS", "", ""};

  // Turned off here so the check below can show that the restore enables the save items again.
  view.saveEnabled = false;
  RestoreDocument(state, view, after, before);
  EXPECT_EQ(state.LayoutCodes[3], 5);
  // Cell 200 was 0 before the step, so its 7 is removed.
  EXPECT_EQ(state.LayoutCodes[200], 0);
  EXPECT_EQ(state.LayoutCodes[10], 1);
  EXPECT_EQ(state.Legends[4], KeyLegend{});
  EXPECT_EQ(state.Legends[6][0], "DEPOIS");
  EXPECT_EQ(state.CurrentModel, 0);
  EXPECT_TRUE(state.SavingEnabled);
  EXPECT_TRUE(view.saveEnabled);
  EXPECT_TRUE(view.shownPositions.contains(13));
  EXPECT_EQ(state.LayoutFileName, "/t/saved.vly");
  EXPECT_EQ(state.Caption.path, "/t/saved.vly");
}

}  // namespace
}  // namespace lavrix
