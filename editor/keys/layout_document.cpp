/*
 * Moves a layout between the editor state and a LayoutFile, and starts a new one. Saving converts
 * text from UTF-8 to CP-1252 and can fail, while opening converts back through calls that return
 * no failure. New and Open both end with RefreshPageCaptions, so the page shown matches the codes.
 */
#include "keys/layout_document.h"

#include "core/cp1252.h"
#include "core/model_catalogue.h"
#include "keys/matrix_editing.h"
#include "keys/select_model.h"

namespace lavrix {
namespace {

constexpr std::string_view kNewLayoutFileName = "Novo.vly";

}  // namespace

std::optional<LayoutFile> LayoutFileOfState(const EditorState& state) {
  auto password = Utf8ToCp1252(state.EnteredPassword);
  auto reminder = Utf8ToCp1252(state.EnteredReminder);
  // Text that will not convert gives no file at all, never a partial one.
  if (!password || !reminder) return std::nullopt;
  LayoutFile file;
  for (int i = 0; i < kLegendPositions; ++i) {
    auto legend = Cp1252LegendOfUtf8(state.Legends[i]);
    if (!legend) return std::nullopt;
    file.legends[i] = std::move(*legend);
  }
  file.codes = state.LayoutCodes;
  file.password = std::move(*password);
  file.reminder = std::move(*reminder);
  // The protection saved is the one last entered, not FileProtection read from an opened file.
  file.protection = static_cast<std::int16_t>(state.EnteredProtection);
  file.model = state.CurrentModel;
  return file;
}

void EnableSaving(EditorState& state, EditorView& view, bool enabled) {
  state.SavingEnabled = enabled;
  view.EnableSaveItems(enabled);
}

void NewLayout(EditorState& state, EditorView& view) {
  state.LayoutFileName = kNewLayoutFileName;
  state.Caption = {state.LayoutFileName, std::nullopt};
  state.LayoutCodes.fill(0);
  state.Legends = {};
  RefreshPageCaptions(state, view);
}

void ApplyOpenedLayout(EditorState& state, EditorView& view, const LayoutFile& file) {
  state.LayoutCodes = file.codes;
  for (int i = 0; i < kLegendPositions; ++i)
    state.Legends[i] = Utf8LegendOfCp1252(file.legends[i]);
  state.FilePassword = Cp1252ToUtf8(file.password);
  state.FileReminder = Cp1252ToUtf8(file.reminder);
  state.FileProtection = static_cast<ProtectionLevel>(file.protection);
  state.CurrentModel = file.model;
  // Must come after FilePassword is assigned: editing is unlocked exactly when the entered
  // password equals the file's.
  state.EditUnlocked = state.EnteredPassword == state.FilePassword;
  // A number without a row (15, 16, any other) keeps the window as it is.
  if (const ModelRow* row = MainRowOfModel(file.model)) SelectModel(state, view, *row);
  // Runs whether or not SelectModel ran, so the page is redrawn even for a model number without a
  // row.
  RefreshPageCaptions(state, view);
}

}  // namespace lavrix
