/*
 * An EditorView whose overrides all do nothing, so the editor's logic can run with no window;
 * setters ignore their arguments.
 */
#pragma once

#include "core/editor_view.h"

namespace lavrix::cli {

// The editor's commands run without a window: nothing is drawn, nothing is selected.
class HeadlessView final : public EditorView {
 public:
  void SetPositionCaption(int, std::string_view, std::string_view) override {}
  void ShowPositionButton(int, bool) override {}
  void SelectPositionButton(int) override {}
  void SetModelLabel(std::string_view) override {}
  void ShowModelPicture(std::string_view) override {}
  void EnableWriteButton(bool) override {}
  void EnableSaveItems(bool) override {}
  void CheckModelMenuItem(std::string_view, bool) override {}
  // Both queries answer false, so the logic always sees no page button selected and the last-line
  // box unchecked.
  bool IsPageButtonSelected(int) const override { return false; }
  void SelectPageButton(int) override {}
  void FocusPageButton(int) override {}
  void CheckPageMenuItem(int, bool) override {}
  void ShowPage(int, bool) override {}
  void ShowLastLineBox(bool) override {}
  bool IsLastLineBoxChecked() const override { return false; }
  void SetLastLineBoxChecked(bool) override {}
};

}  // namespace lavrix::cli
