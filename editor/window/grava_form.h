#pragma once

#include <QCheckBox>
#include <QMainWindow>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <optional>

#include "core/editor_state.h"
#include "core/editor_view.h"
#include "core/keyboard_check_binding.h"
#include "core/varno_calls.h"
#include "window/document_history.h"
#include "window/file_commands.h"
#include "window/file_dialogs.h"
#include "window/form_sobre.h"
#include "window/keyboard_test_window.h"
#include "window/main_menu.h"
#include "window/matrix_frame.h"
#include "window/model_frame.h"
#include "window/old_file_dialog.h"
#include "window/page_frame.h"
#include "window/pc_key_frame.h"
#include "window/user_questions.h"
#include "window/write_keyboard.h"
#include "window/write_progress_bar.h"

namespace lavrix {

struct GravaFormOptions {
  // How long the splash window stays up at start.
  int splashMilliseconds = 3000;
  // Where the pictures lie; InitialDirectory starts here too. Empty: the program's directory.
  QString programDirectory;
  // The open and save dialogs of the layout files. Empty: the dialogs the user sees.
  std::shared_ptr<FileDialogs> fileDialogs = nullptr;
  // The open dialog of the old layout files. Empty: the dialog the user sees.
  std::shared_ptr<OldFileDialog> oldFileDialog = nullptr;
  // The questions before a layout is replaced or a page cleared. Empty: the user's message boxes.
  std::shared_ptr<UserQuestions> questions = nullptr;
  // Any function of the module beside which the libraries lie. Null: the editor's own.
  const void* libraryAnchor = nullptr;
};

// The main window: it owns the editor state, forwards each click to the editor's commands and
// shows what they change.
class GravaForm : public QMainWindow, private EditorView {
  Q_OBJECT

 public:
  explicit GravaForm(VarnoCalls& varno, GravaFormOptions options = {});

  // Start-up: the splash window, the defaults, model 0, the wait, and Varno opened.
  void Form_Load();

  EditorState& State() { return state_; }

  // A layout named on the command line, opened after the start-up as Open opens it.
  void OpenGivenFile(const QString& path);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void InitializeEditor();
  void FinishSplashWait();
  void ConnectCommands();

  void Timer1_Timer();
  void Sair_Click();
  void Command1_Click();
  // Closing while the layout is written would close Varno under the write: the user is told to
  // wait.
  bool RefusedWhileWriting();
  // Its commands' worker is done with the libraries before they close.
  void CloseKeyboardTest();
  void SobreLX_Click();
  void TestarTeclado_Click();
  // Any function of the module beside which Varno and the device libraries lie.
  const void* LibraryAnchor() const;

  // EditorView
  void SetPositionCaption(int button, std::string_view caption, std::string_view fontName) override;
  void ShowPositionButton(int button, bool shown) override;
  void SelectPositionButton(int button) override;
  void SetModelLabel(std::string_view text) override;
  void ShowModelPicture(std::string_view fileName) override;
  void EnableWriteButton(bool enabled) override;
  void EnableSaveItems(bool enabled) override;
  void CheckModelMenuItem(std::string_view item, bool checked) override;
  bool IsPageButtonSelected(int page) const override;
  void SelectPageButton(int page) override;
  void FocusPageButton(int page) override;
  void CheckPageMenuItem(int page, bool checked) override;
  void ShowPage(int page, bool shown) override;
  void ShowLastLineBox(bool shown) override;
  bool IsLastLineBoxChecked() const override;
  void SetLastLineBoxChecked(bool checked) override;

  VarnoCalls& varno_;
  GravaFormOptions options_;
  EditorState state_;

  MatrixFrame* matrix_;
  ModelFrame* model_;
  PageFrame* pages_;
  QCheckBox* lastLine_;
  WriteProgressBar* progress_;
  QPushButton* write_;
  PcKeyFrame* keys_;
  MainMenu menu_;
  QTimer* timer1_;
  QPointer<FormSobre> sobre_;
  QPointer<KeyboardTestWindow> keyboardTest_;
  DocumentHistory* history_;
  FileCommands* files_;
  // "Sair" asked already; the close that follows does not ask again.
  bool leaving_ = false;
  std::optional<KeyboardWriter> writer_;  // set up once the progress bar exists
  KeyboardCheckBinding keyboardCheck_{LibraryAnchor()};
};

}  // namespace lavrix
