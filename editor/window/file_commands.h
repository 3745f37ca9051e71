#pragma once

#include <QMainWindow>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "core/editor_state.h"
#include "core/editor_view.h"
#include "core/layout_file.h"
#include "core/varno_calls.h"
#include "window/document_history.h"
#include "window/file_dialogs.h"
#include "window/form_options.h"
#include "window/recent_files_menu.h"
#include "window/user_questions.h"

namespace lavrix {

// The layout file commands of the "&Arquivo" menu (New, Open, Save, Save As) and its
// "&Opções", which guards the files.
class FileCommands : public QObject {
  Q_OBJECT

 public:
  // Connects itself to the menu items `MNovo`, `Abrir`, `Salvar`, `SalvarComo` and `Opcoes`.
  FileCommands(QMainWindow& window, EditorState& state, EditorView& view, VarnoCalls& varno,
               DocumentHistory& history, std::shared_ptr<FileDialogs> dialogs,
               std::shared_ptr<UserQuestions> questions);

  void MNovo_Click();
  void Abrir_Click();
  void Salvar_Click();
  void SalvarComo_Click();
  void Opcoes_Click();

  // Open without its dialog: a file given on the command line or chosen among the recent ones.
  void OpenLayoutAt(const QString& path);
  // Whether a command may replace the layout: unchanged, or the user saved it or let it go.
  bool MayReplaceLayout();

 private:
  void LockBeforeOpen();
  // Open once the file is chosen.
  void OpenChosen(const FileDialogChoice& choice);
  // Save; false when refused or failed.
  bool Save();
  // Save As; false when refused, cancelled or failed.
  bool SaveAs();
  // The file is now the layout's: it leads the recent files and the layout is unchanged.
  void Saved(const QString& path);
  // The file Save writes, or nullopt after telling the user why it cannot be written.
  std::optional<LayoutFile> FileToSave();
  bool Write(const QString& path, const LayoutFile& file);
  FileDialogStart DialogStart() const;

  QMainWindow& window_;
  EditorState& state_;
  EditorView& view_;
  VarnoCalls& varno_;
  DocumentHistory& history_;
  std::shared_ptr<FileDialogs> dialogs_;
  std::shared_ptr<UserQuestions> questions_;
  RecentFilesMenu* recent_;
  QPointer<FormOptions> options_;
};

}  // namespace lavrix
