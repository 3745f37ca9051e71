/*
 * Runs the layout file commands (New, Open, Save, Save As and the options dialog), each reached
 * from a menu item or from the recent files list. A command that would drop the current layout
 * first passes MayReplaceLayout, which may itself save. Opening goes through LockBeforeOpen and
 * then OpenChosen, which reads the whole file before touching the state. Saving builds the file
 * from the state with FileToSave, writes it with Write and finishes in Saved, which updates the
 * recent list and marks the history unchanged. The state, view and history are shared by reference
 * with the rest of the editor.
 */
#include "window/file_commands.h"

#include <QAction>
#include <QFileInfo>

#include "core/file_protection.h"
#include "keys/layout_document.h"
#include "window/editor_messages.h"
#include "window/layout_file_io.h"
#include "window/protection_view.h"
#include "window/qt_text.h"

namespace lavrix {
namespace {

using velmar::platform::MessageIcon;

// Read and write errors share the editor's title and the error icon.
void ShowFailure(const QString& text) {
  ShowMessage(ToStdString(text), kEditorTitle, MessageIcon::Error);
}

}  // namespace

// A null dialogs pointer falls back to the real dialogs, so only tests need to pass one.
FileCommands::FileCommands(QMainWindow& window, EditorState& state, EditorView& view,
                           VarnoCalls& varno, DocumentHistory& history,
                           std::shared_ptr<FileDialogs> dialogs,
                           std::shared_ptr<UserQuestions> questions)
    : QObject(&window),
      window_(window),
      state_(state),
      view_(view),
      varno_(varno),
      history_(history),
      dialogs_(dialogs ? std::move(dialogs) : std::make_shared<LayoutFileDialogs>()),
      questions_(std::move(questions)),
      recent_(new RecentFilesMenu(window, this)) {
  // A menu item missing from the window is skipped without error, and its command stays
  // unconnected.
  const auto connectItem = [this](const char* name, void (FileCommands::*handler)()) {
    if (auto* item = window_.findChild<QAction*>(name)) {
      connect(item, &QAction::triggered, this, handler);
    }
  };
  connectItem("MNovo", &FileCommands::MNovo_Click);
  connectItem("Abrir", &FileCommands::Abrir_Click);
  connectItem("Salvar", &FileCommands::Salvar_Click);
  connectItem("SalvarComo", &FileCommands::SalvarComo_Click);
  connectItem("Opcoes", &FileCommands::Opcoes_Click);
  // A recent file goes through the same check on the current layout as Open, but skips the dialog.
  connect(recent_, &RecentFilesMenu::Chosen, this, [this](const QString& path) {
    if (MayReplaceLayout()) OpenLayoutAt(path);
  });
}

// The dialog starts in the last directory used and proposes the layout's current name.
FileDialogStart FileCommands::DialogStart() const {
  return {ToQString(state_.InitialDirectory), ToQString(state_.LayoutFileName)};
}

bool FileCommands::MayReplaceLayout() {
  // A command that lets events in (an import) is still changing this layout.
  if (history_.Busy()) return false;
  // An unchanged layout is replaced without asking.
  if (!state_.LayoutChanged) return true;
  const QString name = QFileInfo(ToQString(state_.LayoutFileName)).fileName();
  switch (questions_->AskToSave(name, state_.SavingEnabled, &window_)) {
    case SaveAnswer::Save:
      // A layout never saved has only a bare name, which would land in whatever folder is
      // current.
      return state_.SavingEnabled && (LayoutHasOwnFile(state_) ? Save() : SaveAs());
    case SaveAnswer::Discard:
      return true;
    case SaveAnswer::Cancel:
      return false;
  }
  // Reached only by an answer outside the three cases, and it keeps the layout.
  return false;
}

void FileCommands::MNovo_Click() {
  if (!MayReplaceLayout()) return;
  // Enabling saving and clearing the layout are recorded as one undo step. The new layout then
  // counts as unchanged, so closing it asks nothing.
  history_.Record([this] {
    EnableSaving(state_, view_, true);
    NewLayout(state_, view_);
  });
  history_.MarkUnchanged();
}

void FileCommands::Abrir_Click() {
  if (!MayReplaceLayout()) return;
  LockBeforeOpen();
  if (const auto choice = dialogs_->Choose(FileDialogKind::Open, DialogStart(), &window_)) {
    OpenChosen(*choice);
  }
}

void FileCommands::LockBeforeOpen() {
  // A cancelled or failed Open leaves the loaded layout locked, as its protection says.
  state_.FilePassword.clear();
  state_.FileReminder.clear();
  state_.EditUnlocked = false;
}

void FileCommands::OpenLayoutAt(const QString& path) {
  LockBeforeOpen();
  // The directory is taken from the path itself, as the dialog would report it.
  OpenChosen({path, QFileInfo(path).absolutePath()});
}

void FileCommands::OpenChosen(const FileDialogChoice& choice) {
  // The start directory moves to the chosen folder even when the read below fails.
  state_.InitialDirectory = ToStdString(choice.directory);
  // The whole file is checked before anything changes, so a bad file leaves the layout and
  // its name as they were, and a later Save cannot write a mixture over it.
  const auto read = ReadLayoutFileAt(choice.path);
  if (const auto* failure = std::get_if<QString>(&read)) {
    ShowFailure(*failure);
    return;
  }
  // The name, layout and caption change only after the read has succeeded.
  state_.LayoutFileName = ToStdString(choice.path);
  ApplyOpenedLayout(state_, view_, std::get<LayoutFile>(read));
  state_.Caption = {state_.LayoutFileName, state_.FileReminder};
  // Unlike New, opening is not recorded as an undo step; the history is forgotten once the file's
  // layout is in place.
  history_.Forget();
  recent_->Add(choice.path);
  // When ViewAfterOpen gives no view, the window keeps its current protection view. Otherwise the
  // full view gets kFullViewHeight and any other view gets kProtectedViewHeight.
  if (const auto view = ViewAfterOpen(state_)) {
    ApplyProtectionView(window_, *view,
                        *view == ProtectionView::Full ? kFullViewHeight : kProtectedViewHeight);
  }
}

std::optional<LayoutFile> FileCommands::FileToSave() {
  auto file = LayoutFileOfState(state_);
  // LayoutFileOfState gives nullopt when the password or reminder cannot be written in
  // Windows-1252.
  if (!file) {
    ShowMessage(
        "A senha e o lembrete só podem ter letras e sinais do alfabeto latino (Windows-1252). "
        "Corrija-os em opções.",
        kEditorTitle, MessageIcon::Warning);
  }
  return file;
}

bool FileCommands::Write(const QString& path, const LayoutFile& file) {
  // SaveLayoutTextAt yields a failure text, or nothing on success.
  if (const auto failure = SaveLayoutTextAt(path, WriteLayoutFile(file))) {
    ShowFailure(*failure);
    return false;
  }
  return true;
}

void FileCommands::Saved(const QString& path) {
  recent_->Add(path);
  history_.MarkUnchanged();
}

bool FileCommands::Save() {
  // A locked layout is refused before any file is built.
  if (!MayEdit(state_)) {
    ShowMessage(kSaveRefusedText, kProtectedTitle, MessageIcon::None);
    return false;
  }
  const auto file = FileToSave();
  const QString path = ToQString(state_.LayoutFileName);
  // Nothing is marked saved unless the file was built and its text was written.
  if (!file || !Write(path, *file)) return false;
  Saved(path);
  return true;
}

void FileCommands::Salvar_Click() {
  Save();
}

void FileCommands::SalvarComo_Click() {
  SaveAs();
}

bool FileCommands::SaveAs() {
  if (!MayEdit(state_)) {
    ShowMessage("Por favor entre com a senha correta em opções!", kProtectedTitle,
                MessageIcon::None);
    return false;
  }
  // The file is built before the dialog, so a password the file cannot hold is reported without
  // first asking for a name.
  const auto file = FileToSave();
  if (!file) return false;
  const auto choice = dialogs_->Choose(FileDialogKind::Save, DialogStart(), &window_);
  if (!choice) return false;
  // The dialog's last folder is kept even if the write then fails.
  state_.InitialDirectory = ToStdString(choice->directory);
  // The document takes the new name only once it is in that file.
  if (!Write(choice->path, *file)) return false;
  state_.LayoutFileName = ToStdString(choice->path);
  // The caption gets the new name and no reminder.
  state_.Caption = {state_.LayoutFileName, std::nullopt};
  Saved(choice->path);
  return true;
}

void FileCommands::Opcoes_Click() {
  // Saving is enabled each time the options are opened, before the dialog shows.
  EnableSaving(state_, view_, true);
  // The dialog deletes itself on close and the QPointer then reads null, so a later click builds
  // and connects a fresh one. A dialog that is still open is only brought forward.
  if (!options_) {
    options_ = new FormOptions(state_, varno_, &window_);
    connect(options_, &FormOptions::Authorised, this, [this](int heightTwips) {
      ApplyProtectionView(window_, ProtectionView::Full, heightTwips);
    });
    // A changed password, reminder or level marks the layout changed, so it is offered for saving.
    connect(options_, &FormOptions::SavedProtectionChanged, &history_,
            &DocumentHistory::MarkChanged);
  }
  options_->show();
  options_->raise();
  options_->activateWindow();
}

}  // namespace lavrix
