/*
 * Builds the main editor window and wires its widgets, menus and command objects to the shared
 * EditorState. Clicks on key positions, PC keys, pages and menu items go to free functions that
 * change the state and call back into this window's view methods, such as SetPositionCaption or
 * ShowPage, to update the widgets. Key placements and PC key choices are wrapped in
 * DocumentHistory steps. Start-up runs through Form_Load, which shows the splash while Varno
 * opens. Both Sair and closing the window pass the same checks before Varno is closed.
 */
#include "window/grava_form.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>

#include "core/key_fonts.h"
#include "core/model_catalogue.h"
#include "keyboard_test/dorvel_binding.h"
#include "keyboard_test/platform_host_keyboard.h"
#include "keys/key_selection.h"
#include "keys/matrix_editing.h"
#include "keys/matrix_positions.h"
#include "keys/pc_key_table.h"
#include "keys/select_model.h"
#include "window/edit_menu.h"
#include "window/editor_messages.h"
#include "window/form_inicio.h"
#include "window/import_command.h"
#include "window/legend_menu.h"
#include "window/manual.h"
#include "window/menu_shortcuts.h"
#include "window/qt_text.h"
#include "window/twips_qt.h"
#include "window/ui_fonts.h"

namespace lavrix {
namespace {

// Timer interval used outside start-up; the splash sets its own interval, and FinishSplashWait
// restores this one.
constexpr int kTimerIntervalAfterStart = 500;

// dorvel_32 is looked for beside the module that holds this function: the editor itself.
void EditorAnchor() {}

}  // namespace

GravaForm::GravaForm(VarnoCalls& varno, GravaFormOptions options)
    : varno_(varno), options_(std::move(options)) {
  // With no directory given, pictures and the manual are looked for beside the executable.
  if (options_.programDirectory.isEmpty()) {
    options_.programDirectory = QCoreApplication::applicationDirPath();
  }
  setObjectName("GravaForm");
  setWindowTitle("Lavrix Velmar");
  setFont(DesignFont(kSansSerifFont, kDefaultPointSize));

  auto* client = new QWidget(this);
  // The client area size is given in twips and converted to pixels.
  client->setFixedSize(ToPixels({0, 0, 11325, 8685}).size());
  setCentralWidget(client);

  matrix_ = new MatrixFrame(client);
  model_ = new ModelFrame(options_.programDirectory, client);
  pages_ = new PageFrame(client);

  lastLine_ = new QCheckBox("Ultima Linha", client);
  lastLine_->setObjectName("ChkULinha");
  lastLine_->setGeometry(ToPixels({9360, 2760, 1695, 195}));

  progress_ = new WriteProgressBar(client);
  progress_->setGeometry(ToPixels({9360, 3000, 1815, 255}));
  // The writer is built after the progress bar, which it is given.
  writer_.emplace(varno_, *progress_, *this, &keyboardCheck_);

  write_ = new QPushButton("&Gravar Teclado", client);
  write_->setObjectName("Command1");
  write_->setGeometry(ToPixels({9360, 3360, 1815, 495}));

  keys_ = new PcKeyFrame(client);

  menu_ = BuildMainMenu(*menuBar());

  timer1_ = new QTimer(this);
  timer1_->setObjectName("Timer1");
  timer1_->setInterval(kTimerIntervalAfterStart);
  // A coarse timer may tick up to 5% early; the splash stays its full time.
  timer1_->setTimerType(Qt::PreciseTimer);

  // Default questions are set before FileCommands and EditMenu are built, since both receive this
  // pointer.
  if (!options_.questions) options_.questions = std::make_shared<MessageBoxQuestions>();
  // The history exists before the commands, which all take it by reference.
  history_ = new DocumentHistory(*this, state_, *this);
  ConnectCommands();
  files_ = new FileCommands(*this, state_, *this, varno_, *history_, options_.fileDialogs,
                            options_.questions);
  // Import asks FileCommands whether the layout may be replaced, so files_ must already be built.
  new ImportCommand(
      *this, state_, *this, *history_, [this] { return files_->MayReplaceLayout(); },
      options_.oldFileDialog);
  new EditMenu(*this, state_, *this, *history_, options_.questions);
  AddMenuShortcuts(*this);
  new LegendMenu(*this, state_, *matrix_, *history_,
                 [this] { return LastLineOptionOn(state_, *this); });
  // The window is fixed at the size its contents ask for.
  adjustSize();
  setFixedSize(size());
}

void GravaForm::ConnectCommands() {
  connect(timer1_, &QTimer::timeout, this, &GravaForm::Timer1_Timer);
  // Placing a key and choosing a PC key are undo steps; choosing a page is not.
  connect(&matrix_->Group(), &QButtonGroup::idClicked, this, [this](int button) {
    history_->Record([this, button] { PlaceCurrentKey(state_, *this, button); });
  });
  connect(&keys_->Group(), &QButtonGroup::idClicked, this, [this](int key) {
    // The button id indexes the PC key table, and at() throws for an id outside it.
    history_->Record([this, key] { SelectPcKey(state_, *this, PcKeyTable().at(key)); });
  });
  connect(&pages_->Group(), &QButtonGroup::idClicked, this,
          [this](int page) { SelectPage(state_, *this, page); });
  // Page menu items are stored from index 0 for page 1.
  for (int page = 1; page <= kPageCount; ++page) {
    connect(menu_.pages[page - 1], &QAction::triggered, this,
            [this, page] { ChoosePageMenuItem(state_, *this, page); });
  }
  for (const auto& [name, item] : menu_.models) {
    const ModelRow* row = FindModelItem(name);
    connect(item, &QAction::triggered, this, [this, row] {
      const std::int16_t model = state_.CurrentModel;
      ChooseModelMenuItem(state_, *this, *row);
      // The model is saved with the layout, but choosing it is no undo step.
      if (state_.CurrentModel != model) history_->MarkChanged();
    });
  }
  connect(lastLine_, &QCheckBox::clicked, this, [this] { ToggleLastLineOption(state_, *this); });
  connect(write_, &QPushButton::clicked, this, &GravaForm::Command1_Click);
  connect(menu_.sair, &QAction::triggered, this, &GravaForm::Sair_Click);
  connect(menu_.ajudaLavrix, &QAction::triggered, this,
          [this] { OpenManual(FindManual(options_.programDirectory)); });
  connect(menu_.sobre, &QAction::triggered, this, &GravaForm::SobreLX_Click);
  connect(menu_.testarTeclado, &QAction::triggered, this, &GravaForm::TestarTeclado_Click);
}

void GravaForm::Form_Load() {
  InitializeEditor();
}

void GravaForm::InitializeEditor() {
  // The splash lives only for this call and closes once the wait is over.
  FormInicio splash(options_.programDirectory);
  splash.show();
  SetStartValues(state_, ToStdString(options_.programDirectory));
  // The editor starts on the main row of model 0.
  SelectModel(state_, *this, *MainRowOfModel(0));
  // The library opens while the splash counts its seconds, rather than after them: opening
  // takes up to a second, which the user would otherwise wait for on top of the splash.
  timer1_->setInterval(options_.splashMilliseconds);
  timer1_->start();
  varno_.OpenVarno();
  FinishSplashWait();
  splash.close();
}

void GravaForm::FinishSplashWait() {
  // When TimerElapsed is already set because the first tick was handled before this point, no loop
  // runs.
  if (!state_.TimerElapsed) {
    QEventLoop loop;
    connect(timer1_, &QTimer::timeout, &loop, &QEventLoop::quit);
    // Returns at the first tick, which has set TimerElapsed, or when the application quits.
    loop.exec();
  }
  // The flag is cleared and the normal interval restored, so later ticks of Timer1 start from a
  // clean state.
  timer1_->stop();
  timer1_->setInterval(kTimerIntervalAfterStart);
  state_.TimerElapsed = false;
}

void GravaForm::Timer1_Timer() {
  state_.TimerElapsed = true;
}

void GravaForm::OpenGivenFile(const QString& path) {
  // Named in full, as the open dialog names it, so that Save finds it from any directory.
  files_->OpenLayoutAt(QFileInfo(path).absoluteFilePath());
}

void GravaForm::Sair_Click() {
  if (RefusedWhileWriting() || !files_->MayReplaceLayout()) return;
  // Tells closeEvent the layout was already checked, so the user is not asked twice; closeEvent
  // resets the flag.
  leaving_ = true;
  CloseKeyboardTest();
  varno_.CloseVarno();
  close();
}

void GravaForm::closeEvent(QCloseEvent* event) {
  // A close from the window frame asks about the layout here, while one from Sair has already
  // asked. Ignoring the event keeps the window open.
  if (RefusedWhileWriting() || (!std::exchange(leaving_, false) && !files_->MayReplaceLayout())) {
    event->ignore();
    return;
  }
  CloseKeyboardTest();
  varno_.CloseVarno();
  event->accept();
}

bool GravaForm::RefusedWhileWriting() {
  if (!writer_->Writing()) return false;
  ShowMessage("Aguarde o fim da gravação", kEditorTitle,
              velmar::platform::MessageIcon::Information);
  return true;
}

void GravaForm::CloseKeyboardTest() {
  if (!keyboardTest_) return;
  keyboardTest_->close();
  // The QPointer tracks the window, so this is skipped once the window is gone. The delete removes
  // it at once rather than waiting for the deferred delete of WA_DeleteOnClose.
  delete keyboardTest_.data();
}

void GravaForm::Command1_Click() {
  // A click let in by the write's own events.
  if (writer_->Writing()) return;
  // The test window's commands and the write would both talk to the keyboard at once.
  const QPointer<KeyboardTestWindow> test = keyboardTest_;
  // When PauseCommands refuses, the write does not start.
  if (test && !test->PauseCommands()) {
    ShowMessage("Aguarde o fim do comando do teste do teclado.", kEditorTitle,
                velmar::platform::MessageIcon::Information);
    return;
  }
  // The test menu item stays disabled while the write runs, so no test window can open during it.
  menu_.testarTeclado->setEnabled(false);
  writer_->WriteKeyboard(state_);
  menu_.testarTeclado->setEnabled(true);
  // The guarded copy resumes only a test window that still exists after the write.
  if (test) test->ResumeCommands();
}

const void* GravaForm::LibraryAnchor() const {
  // Tests may supply their own anchor; otherwise the editor's own function is used.
  return options_.libraryAnchor ? options_.libraryAnchor
                                : reinterpret_cast<const void*>(&EditorAnchor);
}

// One test window at a time, modeless; it shares the dorvel_32 that Varno opened.
void GravaForm::TestarTeclado_Click() {
  if (!keyboardTest_) {
    // The test window gets its own library binding, anchored where dorvel_32 is looked for. It
    // deletes itself on close, which sets keyboardTest_ to null.
    keyboardTest_ = new KeyboardTestWindow(std::make_shared<DorvelBinding>(LibraryAnchor()),
                                           std::make_shared<PlatformHostKeyboard>(), this);
    keyboardTest_->setAttribute(Qt::WA_DeleteOnClose);
  }
  keyboardTest_->show();
  keyboardTest_->raise();
  keyboardTest_->activateWindow();
}

void GravaForm::SobreLX_Click() {
  // Built once and reused until it deletes itself on close.
  if (!sobre_) sobre_ = new FormSobre(options_.programDirectory, this);
  sobre_->show();
  sobre_->raise();
  sobre_->activateWindow();
}

void GravaForm::SetPositionCaption(int button, std::string_view caption,
                                   std::string_view fontName) {
  // Button ids with no key button are ignored, here and in the next two methods.
  if (KeyButton* key = matrix_->Button(button)) {
    key->SetCaption(ToQString(caption), ToQString(fontName));
  }
}

void GravaForm::ShowPositionButton(int button, bool shown) {
  if (KeyButton* key = matrix_->Button(button)) {
    key->setVisible(shown);
    key->setEnabled(shown);
  }
}

void GravaForm::SelectPositionButton(int button) {
  if (KeyButton* key = matrix_->Button(button)) key->setChecked(true);
}

void GravaForm::SetModelLabel(std::string_view text) {
  model_->SetLabel(ToQString(text));
}

void GravaForm::ShowModelPicture(std::string_view fileName) {
  model_->ShowPicture(ToQString(fileName));
}

void GravaForm::EnableWriteButton(bool enabled) {
  write_->setEnabled(enabled);
}

void GravaForm::EnableSaveItems(bool enabled) {
  // Save and Save As are enabled or disabled together.
  menu_.salvar->setEnabled(enabled);
  menu_.salvarComo->setEnabled(enabled);
}

void GravaForm::CheckModelMenuItem(std::string_view item, bool checked) {
  if (const auto found = menu_.models.find(item); found != menu_.models.end()) {
    found->second->setChecked(checked);
  }
}

bool GravaForm::IsPageButtonSelected(int page) const {
  return pages_->Button(page).isChecked();
}

void GravaForm::SelectPageButton(int page) {
  pages_->Button(page).setChecked(true);
}

void GravaForm::FocusPageButton(int page) {
  // Checks and focuses the page button, leaving the menu items alone.
  QRadioButton& button = pages_->Button(page);
  button.setChecked(true);
  button.setFocus();
}

void GravaForm::CheckPageMenuItem(int page, bool checked) {
  // Pages are numbered from 1, while the menu array starts at 0.
  menu_.pages[page - 1]->setChecked(checked);
}

void GravaForm::ShowPage(int page, bool shown) {
  // Hides and disables the page's button and its menu item together, so a hidden page cannot be
  // chosen either way.
  QRadioButton& button = pages_->Button(page);
  button.setVisible(shown);
  button.setEnabled(shown);
  menu_.pages[page - 1]->setVisible(shown);
  menu_.pages[page - 1]->setEnabled(shown);
}

void GravaForm::ShowLastLineBox(bool shown) {
  lastLine_->setVisible(shown);
}

bool GravaForm::IsLastLineBoxChecked() const {
  return lastLine_->isChecked();
}

void GravaForm::SetLastLineBoxChecked(bool checked) {
  lastLine_->setChecked(checked);
}

}  // namespace lavrix
