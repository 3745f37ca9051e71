/*
 * Chooses the window view after Open and applies the options dialog's OK and Apply. It keeps the
 * loaded layout's protection (File…) apart from what the user last entered (Entered…).
 */
#include "core/file_protection.h"

namespace lavrix {

std::optional<ProtectionView> ViewAfterOpen(const EditorState& state) {
  // A free layout or a matching entered password gives the full view, whatever the level.
  if (state.FileProtection == ProtectionLevel::Free ||
      state.EnteredPassword == state.FilePassword) {
    return ProtectionView::Full;
  }
  switch (state.FileProtection) {
    case ProtectionLevel::ViewAndWrite:
      return ProtectionView::Examine;
    case ProtectionLevel::WriteOnly:
      return ProtectionView::WriteOnly;
    // Free is handled above, so only a level number outside the named ones reaches here.
    default:
      return std::nullopt;
  }
}

bool ConfirmOptions(EditorState& state, const OptionsEntry& entry) {
  // Checked against the state before any change: a matching password, a free layout or an earlier
  // unlock.
  const bool authorised = entry.password == state.FilePassword ||
                          state.FileProtection == ProtectionLevel::Free || state.EditUnlocked;
  if (authorised) {
    state.FileProtection = entry.level;
    state.FilePassword = entry.password;
    state.FileReminder = entry.reminder;
    state.EditUnlocked = true;
  }
  // Written even when not authorised, so later calls to ChangesSavedProtection compare against
  // these values.
  state.EnteredProtection = entry.level;
  state.EnteredPassword = entry.password;
  state.EnteredReminder = entry.reminder;
  return authorised;
}

bool ChangesSavedProtection(const EditorState& state, const OptionsEntry& entry) {
  return entry.password != state.EnteredPassword || entry.reminder != state.EnteredReminder ||
         entry.level != state.EnteredProtection;
}

}  // namespace lavrix
