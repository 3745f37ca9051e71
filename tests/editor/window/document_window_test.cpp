/*
 * Exercises the main editor window, GravaForm, end to end under QTest with scripted helpers. File
 * dialogs, old-file picks, user questions and modal dialogs are answered from queues, and a
 * FakeVarno counts closes. init gives every test function a fresh temporary folder, fresh fakes
 * and a started window, and cleanup drops the modal script before the window. The tests cover how
 * commands that replace the layout ask to save first, and how saving, undo and redo, page tools,
 * recent files, the title and shortcuts behave. They also check that dialog buttons read in
 * Portuguese. Helpers such as SaveAs, EditLegend and ImportAnsu arm the fakes, then trigger menu
 * actions or clicks by object name.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <deque>

#include "core/layout_file.h"
#include "file_window_fixture.h"
#include "import/old_layout.h"
#include "legend_steps.h"
#include "modal_script.h"
#include "tests/support/sim_qtest_main.h"
#include "window/key_button.h"
#include "window/qt_text.h"
#include "window/qt_translations.h"
#include "window/ui_fonts.h"
#include "window/user_questions.h"

namespace lavrix::testing {
namespace {

// Answers the editor's questions from a script and notes what was asked.
class ScriptedQuestions : public UserQuestions {
 public:
  // Records each save question and whether saving was offered, then answers from saveAnswers. With
  // the queue empty it answers Cancel, so an unplanned question stops the command.
  SaveAnswer AskToSave(const QString& name, bool maySave, QWidget*) override {
    askedToSave << name;
    offeredToSave.push_back(maySave);
    return Next(saveAnswers, SaveAnswer::Cancel);
  }
  // Notes which page was to be cleared, and declines when no answer is queued.
  bool ConfirmClearPage(int page, QWidget*) override {
    clearPages.push_back(page);
    return Next(clearAnswers, false);
  }
  // Keeps each list of offered pages for later checks. An empty queue means no page is chosen.
  std::optional<int> ChoosePage(const QString&, const std::vector<int>& pages, QWidget*) override {
    offeredPages.push_back(pages);
    return Next(pageAnswers, std::optional<int>());
  }

  std::deque<SaveAnswer> saveAnswers;
  std::deque<bool> clearAnswers;
  std::deque<std::optional<int>> pageAnswers;
  QStringList askedToSave;
  std::vector<bool> offeredToSave;
  std::vector<int> clearPages;
  std::vector<std::vector<int>> offeredPages;

 private:
  // Pops the next scripted answer, or returns otherwise once the script has run out.
  template <typename T>
  static T Next(std::deque<T>& answers, T otherwise) {
    if (answers.empty()) return otherwise;
    T answer = answers.front();
    answers.pop_front();
    return answer;
  }
};

// A modal-script step that clicks the named button in whichever dialog is open.
ModalScript::Step Press(const QString& button) {
  return [button](QWidget& dialog) { Click(dialog, button); };
}

// The buttons of the modal dialog that `ask` opens, as the user reads them; "Cancelar" closes it.
QStringList ButtonsOfModal(const std::function<void()>& ask) {
  QStringList buttons;
  // A 5 ms timer polls for the dialog, because ask() blocks in the dialog's own event loop until
  // the dialog closes.
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, [&] {
    QWidget* modal = QApplication::activeModalWidget();
    // Buttons are read once only. Ticks that arrive while the dialog is still closing are ignored.
    if (!modal || !buttons.isEmpty()) return;
    QAbstractButton* cancel = nullptr;
    for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
      // Hidden buttons are skipped and mnemonic ampersands removed, so the list matches what the
      // user reads.
      if (!button->isVisible()) continue;
      buttons << button->text().remove('&');
      if (buttons.last() == "Cancelar") cancel = button;
    }
    if (cancel) {
      cancel->click();
    } else {
      // Without a Cancelar button the dialog is closed directly, so ask() still returns.
      modal->close();
    }
  });
  look.start(5);
  ask();
  return buttons;
}

}  // namespace

// Qt test object: initTestCase runs once, and init and cleanup run around every private test slot.
class DocumentWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallFontSubstitutes(); }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    dialogs_ = std::make_shared<ScriptedFileDialogs>();
    questions_ = std::make_shared<ScriptedQuestions>();
    oldFiles_ = std::make_shared<ScriptedOldFileDialog>();
    // Started loads and shows the window and waits until it is exposed, so clicks reach real
    // widgets.
    window_ = Started();
  }

  void cleanup() {
    script_.reset();
    window_.reset();
  }

  // Crosses five commands with changed or unchanged and the three answers, giving 30 rows named
  // like "Abrir changed Não".
  void aReplacingCommandAsksFirstWhenTheLayoutChanged_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<SaveAnswer>("answer");
    for (const char* command : {"MNovo", "Abrir", "Importar", "Sair", "close"}) {
      for (const bool changed : {false, true}) {
        for (const auto& [answer, name] : {std::pair{SaveAnswer::Save, "Sim"},
                                           {SaveAnswer::Discard, "Não"},
                                           {SaveAnswer::Cancel, "Cancelar"}}) {
          QTest::addRow("%s %s %s", command, changed ? "changed" : "unchanged", name)
              << command << changed << answer;
        }
      }
    }
  }

  void aReplacingCommandAsksFirstWhenTheLayoutChanged() {
    QFETCH(QString, command);
    QFETCH(bool, changed);
    QFETCH(SaveAnswer, answer);
    // Saving first gives the layout a file name and a byte baseline to compare against.
    SaveAs("doc.vly");
    const QByteArray saved = FileBytes(Path("doc.vly"));
    if (changed) Click(*window_, "Tecla52");
    QCOMPARE(window_->State().LayoutChanged, changed);
    questions_->saveAnswers = {answer};
    // Any file dialog is cancelled. The script has no steps, so the dialog Importar opens, if it
    // is reached, is counted as unscripted.
    dialogs_->Cancel();
    script_ = std::make_unique<ModalScript>();
    // The Varno close count before the command, to tell whether quitting closed it.
    const int closes = varno_.closes;

    bool closed = false;
    if (command == "close") {
      // close() returns whether the window accepted closing. Menu commands are judged by whether
      // the window is still visible.
      closed = window_->close();
    } else {
      Trigger(*window_, command);
      closed = !window_->isVisible();
    }

    // The command goes on when nothing changed or the answer was not Cancel. For example, changed
    // with Não goes on without writing, and changed with Cancelar stops.
    const bool goesOn = !changed || answer != SaveAnswer::Cancel;
    QCOMPARE(questions_->askedToSave, changed ? QStringList{"doc.vly"} : QStringList{});
    // The file on disk differs only when the layout changed and the answer was Sim.
    QCOMPARE(FileBytes(Path("doc.vly")) != saved, changed && answer == SaveAnswer::Save);
    if (command == "MNovo") QCOMPARE(window_->State().LayoutFileName == "Novo.vly", goesOn);
    // The first dialog request is the Save As from setup. Abrir adds a second only when it goes
    // on.
    if (command == "Abrir") QCOMPARE(dialogs_->requests.size(), std::size_t{goesOn ? 2u : 1u});
    if (command == "Importar") QCOMPARE(script_->unscripted, goesOn ? 1 : 0);
    if (command == "Sair" || command == "close") {
      QCOMPARE(closed, goesOn);
      // Varno is closed only when the window actually closes.
      QCOMPARE(varno_.closes > closes, goesOn);
    }
  }

  // An ANSU AT layout may not be saved: the question offers no saving over the file opened
  // before, whatever the command that replaces the layout.
  void aLayoutThatMayNotBeSavedIsOnlyDiscardedByTheQuestion_data() {
    QTest::addColumn<QString>("command");
    for (const char* command : {"MNovo", "Abrir", "Importar", "ArquivoRecente1", "Sair", "close"})
      QTest::newRow(command) << command;
  }

  void aLayoutThatMayNotBeSavedIsOnlyDiscardedByTheQuestion() {
    QFETCH(QString, command);
    SaveAs("loja.vly");
    const QByteArray saved = FileBytes(Path("loja.vly"));
    // Importing as ANSU AT leaves the layout changed and turns saving off.
    ImportAnsu();
    QVERIFY(!Control<QAction>(*window_, "Salvar").isEnabled());
    QVERIFY(window_->State().LayoutChanged);
    // A stale answer: the box itself has no Sim here.
    questions_->saveAnswers = {SaveAnswer::Save};
    dialogs_->Cancel();
    script_ = std::make_unique<ModalScript>();

    if (command == "close") {
      QVERIFY(!window_->close());
    } else {
      Trigger(*window_, command);
    }

    // The question is asked once, with saving not offered, and the queued Save is not obeyed.
    QCOMPARE(questions_->offeredToSave, std::vector<bool>{false});
    QCOMPARE(FileBytes(Path("loja.vly")), saved);
    // Only setup's Save As reached the file dialogs, and the window keeps model 14, so the
    // question acted as a cancel.
    QCOMPARE(dialogs_->requests.size(), std::size_t{1});
    QVERIFY(window_->isVisible());
    QCOMPARE(window_->State().CurrentModel, 14);
  }

  void aLayoutNeverSavedIsSavedAsByTheQuestion() {
    Click(*window_, "Tecla52");
    questions_->saveAnswers = {SaveAnswer::Save};
    // A layout that was never saved has no file, so Sim must open a Save dialog, which picks
    // primeiro.vly here.
    dialogs_->Pick(Path("primeiro.vly"), Dir());
    Trigger(*window_, "MNovo");
    QCOMPARE(dialogs_->requests.size(), std::size_t{1});
    QCOMPARE(dialogs_->requests[0].kind, FileDialogKind::Save);
    // What landed on disk must parse as a layout file.
    QVERIFY(std::holds_alternative<LayoutFile>(
        ReadLayoutFile(FileBytes(Path("primeiro.vly")).toStdString())));
    QCOMPARE(window_->State().LayoutFileName, "Novo.vly");

    // Save As cancelled: the layout stays.
    Click(*window_, "Tecla52");
    questions_->saveAnswers = {SaveAnswer::Save};
    dialogs_->Cancel();
    Trigger(*window_, "MNovo");
    // The second Save dialog was cancelled, so New is abandoned and the change is kept.
    QCOMPARE(dialogs_->requests.size(), std::size_t{2});
    QVERIFY(window_->State().LayoutChanged);
  }

  void undoAndRedoTakeTheSavingSwitchAlong() {
    ImportAnsu();
    const auto savingShown = [this] {
      return Control<QAction>(*window_, "Salvar").isEnabled() &&
             Control<QAction>(*window_, "SalvarComo").isEnabled();
    };
    QVERIFY(!savingShown());
    // Undoing the ANSU import turns both save actions back on, and redo turns them off again.
    Trigger(*window_, "Desfazer");
    QVERIFY(savingShown());
    QVERIFY(window_->State().SavingEnabled);
    Trigger(*window_, "Refazer");
    QVERIFY(!savingShown());
    // Opening Opcoes enables saving while model 14 stays. An undo followed by a redo then restores
    // the disabled state.
    Trigger(*window_, "Opcoes");
    QVERIFY(savingShown());
    Trigger(*window_, "Desfazer");
    Trigger(*window_, "Refazer");
    QCOMPARE(window_->State().CurrentModel, 14);
    QVERIFY(!savingShown());
    QVERIFY(!window_->State().SavingEnabled);
  }

  void undoAndRedoAreRefusedWhereEditingIs() {
    Click(*window_, "Tecla52");
    Click(*window_, "Tecla71");
    Trigger(*window_, "Desfazer");
    EditorState& state = window_->State();
    // ViewAndWrite protection with a password, and editing locked.
    state.FileProtection = ProtectionLevel::ViewAndWrite;
    state.FilePassword = "dono";
    state.EditUnlocked = false;
    const auto codes = state.LayoutCodes;
    // Emitting aboutToShow makes the window refresh the Edit menu's enabled states, as when the
    // user opens it.
    emit Control<QMenu>(*window_, "Editar").aboutToShow();
    QVERIFY(!Control<QAction>(*window_, "Desfazer").isEnabled());
    QVERIFY(!Control<QAction>(*window_, "Refazer").isEnabled());
    // The shortcut must be refused too, not just the menu items.
    QTest::keySequence(window_.get(), QKeySequence::Undo);
    QVERIFY(state.LayoutCodes == codes);

    state.EditUnlocked = true;
    emit Control<QMenu>(*window_, "Editar").aboutToShow();
    // Redo is available because the undo at the start left a step to redo.
    QVERIFY(Control<QAction>(*window_, "Desfazer").isEnabled());
    QVERIFY(Control<QAction>(*window_, "Refazer").isEnabled());
  }

  // The GORIM import lets window events in while it draws: an undo or a key click that comes
  // then must not land inside the import's step.
  void anImportTakesNoOtherCommandIntoItsStep() {
    const QString old = Path("gorim.bin");
    // The same 512 bytes of 9 are imported directly into a copy, giving the layout the window's
    // import must produce.
    const std::vector<std::uint8_t> bytes(512, 9);
    QVERIFY(WriteBytes(old, QByteArray(512, 9)));
    Click(*window_, "Tecla52");
    const auto before = window_->State().LayoutCodes;
    auto imported = before;
    QVERIFY(ImportOldLayout(kGorimImportKind, bytes, imported));
    oldFiles_->answers = {old};
    questions_->saveAnswers = {SaveAnswer::Discard};
    script_ = std::make_unique<ModalScript>(std::deque<ModalScript::Step>{Press("Command15")});
    bool cameIn = false;
    QTimer during;
    // Fires on every event-loop pass, but acts once. It waits until no modal dialog is open and
    // model 13 is set, which happens while the import is still drawing, then sends an undo, a key
    // click and New into the window.
    connect(&during, &QTimer::timeout, this, [&] {
      if (cameIn || QApplication::activeModalWidget() || window_->State().CurrentModel != 13)
        return;
      cameIn = true;
      Trigger(*window_, "Desfazer");
      Click(*window_, "Tecla71");
      Trigger(*window_, "MNovo");
    });
    during.start(0);
    Trigger(*window_, "Importar");
    during.stop();
    QVERIFY(cameIn);
    // The layout must be exactly the directly imported one, so none of the three commands took
    // effect.
    QVERIFY(window_->State().LayoutCodes == imported);
    Trigger(*window_, "Desfazer");
    // One undo reverts the whole import, model included, back to the layout with key 52.
    QVERIFY(window_->State().LayoutCodes == before);
    QCOMPARE(window_->State().CurrentModel, 0);
    // The key placed before the import is a step of its own still.
    Trigger(*window_, "Desfazer");
    QVERIFY(std::ranges::all_of(window_->State().LayoutCodes, [](auto code) { return code == 0; }));
  }

  void everyButtonOfTheEditorsOwnDialogsIsPortuguese() {
    MessageBoxQuestions questions;
    SaveAnswer answer = SaveAnswer::Save;
    // With saving not offered, the box has only Descartar and Cancelar, and closing it with
    // Cancelar answers Cancel.
    QCOMPARE(ButtonsOfModal([&] { answer = questions.AskToSave("loja.vly", false, nullptr); }),
             (QStringList{"Descartar", "Cancelar"}));
    QCOMPARE(answer, SaveAnswer::Cancel);
    QCOMPARE(ButtonsOfModal([&] { questions.AskToSave("loja.vly", true, nullptr); }),
             (QStringList{"Sim", "Não", "Cancelar"}));
    std::optional<int> page = 2;
    // Cancelling the page chooser yields no page, replacing the 2 set before.
    QCOMPARE(ButtonsOfModal([&] {
               page = questions.ChoosePage("Copiar página para", {2, 3}, nullptr);
             }),
             (QStringList{"OK", "Cancelar"}));
    QCOMPARE(page, std::nullopt);
    // A dialog opened by a window command is checked the same way.
    QCOMPARE(ButtonsOfModal([&] { Trigger(*window_, "TamanhoCartao"); }),
             (QStringList{"OK", "Cancelar"}));
  }

  // Qt's own dialogs (the file dialogs, the print preview) take their words from Qt.
  void qtsOwnButtonsArePortugueseOnceItsTranslationsAreLoaded() {
    const QtTranslations translations;
    QVERIFY(translations.Loaded());
    QDialogButtonBox box(QDialogButtonBox::Open | QDialogButtonBox::Save |
                         QDialogButtonBox::Cancel);
    // Works only while translations stays alive, because it is what loaded the Portuguese texts.
    QCOMPARE(box.button(QDialogButtonBox::Cancel)->text().remove('&'), "Cancelar");
    QCOMPARE(box.button(QDialogButtonBox::Save)->text().remove('&'), "Salvar");
  }

  void aLegendEditIsAChangeAskedAboutBeforeNew_data() {
    QTest::addColumn<QString>("legend");
    QTest::addColumn<SaveAnswer>("answer");
    // An empty legend leaves the text as it was, so nothing changes and no question is asked.
    QTest::newRow("the same legend") << "" << SaveAnswer::Save;
    QTest::newRow("Sim") << "TOTAL" << SaveAnswer::Save;
    QTest::newRow("Não") << "TOTAL" << SaveAnswer::Discard;
    QTest::newRow("Cancelar") << "TOTAL" << SaveAnswer::Cancel;
  }

  void aLegendEditIsAChangeAskedAboutBeforeNew() {
    QFETCH(QString, legend);
    QFETCH(SaveAnswer, answer);
    SaveAs("doc.vly");
    const QString clean = window_->windowTitle();
    const bool changed = !legend.isEmpty();
    // Legend 18 is stored at index 17 of Legends, as a list of lines.
    EditLegend(18, {legend});
    QCOMPARE(window_->State().LayoutChanged, changed);
    // A changed layout shows a * after the file name in the title.
    QCOMPARE(window_->windowTitle(), changed ? QString(clean).replace(".vly", ".vly*") : clean);
    questions_->saveAnswers = {answer};

    Trigger(*window_, "MNovo");
    QCOMPARE(questions_->askedToSave, changed ? QStringList{"doc.vly"} : QStringList{});
    const auto saved = ReadLayoutFile(FileBytes(Path("doc.vly")).toStdString());
    QCOMPARE(std::get<LayoutFile>(saved).legends[17][0] == "TOTAL",
             changed && answer == SaveAnswer::Save);
    // Only Cancelar keeps the edited layout in the window. Sim and Não let New replace it.
    QCOMPARE(window_->State().Legends[17][0] == "TOTAL", changed && answer == SaveAnswer::Cancel);
  }

  void aRefusedOrFailedSaveKeepsTheWindowOpen_data() {
    QTest::addColumn<bool>("protectedLayout");
    QTest::newRow("protected layout") << true;
    QTest::newRow("no such folder") << false;
  }

  void aRefusedOrFailedSaveKeepsTheWindowOpen() {
    QFETCH(bool, protectedLayout);
    EditorState& state = window_->State();
    // Either a protected layout whose save is refused, or a path in a folder that does not exist,
    // so writing fails.
    state.LayoutFileName = ToStdString(Path(protectedLayout ? "p.vly" : "no/such/p.vly"));
    if (protectedLayout) {
      state.FileProtection = ProtectionLevel::WriteOnly;
      state.FilePassword = "dono";
      state.EditUnlocked = false;
    }
    // A PC key places its code whatever the protection.
    Click(*window_, "Tecla52");
    // Two Save answers: one for Sair and one for the close() that follows.
    questions_->saveAnswers = {SaveAnswer::Save, SaveAnswer::Save};
    const MessageLog messages;
    const int closes = varno_.closes;
    Trigger(*window_, "Sair");
    QVERIFY(!window_->close());
    QVERIFY(window_->isVisible());
    QCOMPARE(varno_.closes, closes);
    // Each failed save gives one message, two in all, and Varno is never closed.
    QCOMPARE(messages.Since().size(), std::size_t{2});
    QVERIFY(state.LayoutChanged);
  }

  void theCaptionMarksAChangedLayout() {
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar");
    Click(*window_, "Tecla52");
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar*");
    Trigger(*window_, "Desfazer");
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar");

    LayoutFile file;
    file.reminder = "lem";
    QVERIFY(WriteBytes(Path("r.vly"), QByteArray::fromStdString(WriteLayoutFile(file))));
    dialogs_->Pick(Path("r.vly"), Dir());
    Trigger(*window_, "Abrir");
    // With a file open, the title shows its path and then the file's reminder text after a dash.
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar - " + Path("r.vly") + " - lem");
    // Choosing a model from its menu marks the layout changed.
    Trigger(*window_, "MFESKAT");
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar - " + Path("r.vly") + "* - lem");
    Trigger(*window_, "Salvar");
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar - " + Path("r.vly") + " - lem");

    // A new level in the options changes what Save writes; the same one does not.
    Trigger(*window_, "Opcoes");
    Click(*window_, "cmdApply");
    QVERIFY(!window_->State().LayoutChanged);
    Click(*window_, "Option3");
    Click(*window_, "cmdOK");
    QVERIFY(window_->State().LayoutChanged);
  }

  void undoAndRedoGoBackToTheSavedFile() {
    const QString old = Path("old.bin");
    // The bytes cycle through 1 to 90, so the import yields nonzero codes. Byte 1 is 2, which the
    // check after Importar expects in cell 1.
    QByteArray bytes(512, 0);
    for (int i = 0; i < bytes.size(); ++i)
      bytes[i] = static_cast<char>(i % 90 + 1);
    QVERIFY(WriteBytes(old, bytes));
    Click(*window_, "Tecla52");
    Click(*window_, "Option20");
    EditLegend(5, {"INICIO", "1,5 KG"});
    // start.vly is the state the run of undos must return to.
    SaveAs("start.vly");

    // Eleven undoable steps follow: key 71, option 3, two legend edits, copy, clear and swap page,
    // the import, New, key 85 and a legend. The model choice is not a step.
    Click(*window_, "Tecla71");
    Click(*window_, "Option3");
    EditLegend(18, {"TOTAL"});
    EditLegend(5, {"CINCO"});
    questions_->pageAnswers = {2, 2};
    Trigger(*window_, "CopiarPagina");
    questions_->clearAnswers = {true};
    Trigger(*window_, "LimparPagina");
    Trigger(*window_, "TrocarPagina");
    Trigger(*window_, "MFESKAT");
    oldFiles_->answers = {old};
    script_ = std::make_unique<ModalScript>(std::deque<ModalScript::Step>{Press("Command1")});
    // Two Discard answers: both the import and New ask about the changed layout.
    questions_->saveAnswers = {SaveAnswer::Discard, SaveAnswer::Discard};
    Trigger(*window_, "Importar");
    QCOMPARE(window_->State().LayoutCodes[1], 2);
    Trigger(*window_, "MNovo");
    Click(*window_, "Tecla85");
    EditLegend(7, {"FIM"});
    SaveAs("end.vly");
    const int steps = 11;

    for (int i = 0; i < steps; ++i)
      Trigger(*window_, "Desfazer");
    QVERIFY(window_->State().LayoutChanged);
    // The model chosen from its menu is no step, but is saved: it is put back by hand.
    Trigger(*window_, "MDORVELdisAT");
    SaveAs("back.vly");
    QCOMPARE(FileBytes(Path("back.vly")), FileBytes(Path("start.vly")));

    for (int i = 0; i < steps; ++i)
      Trigger(*window_, "Refazer");
    // After all eleven redos nothing is left to redo, and the layout must save byte for byte like
    // end.vly.
    QVERIFY(!Control<QAction>(*window_, "Refazer").isEnabled());
    SaveAs("again.vly");
    QCOMPARE(FileBytes(Path("again.vly")), FileBytes(Path("end.vly")));
  }

  void pageToolsWorkOnThePagesTheModelHas_data() {
    QTest::addColumn<QString>("model");
    QTest::addColumn<std::vector<int>>("offered");
    // Offered pages leave out the shown page 2 and any page the model lacks. Four pages offer 1, 3
    // and 4, two pages offer 1, and one page offers nothing.
    QTest::newRow("4 pages") << "MDORVELdisAT" << std::vector<int>{1, 3, 4};
    QTest::newRow("2 pages") << "MFESKAT" << std::vector<int>{1};
    QTest::newRow("1 page") << "MPIROLOLD" << std::vector<int>{};
  }

  void pageToolsWorkOnThePagesTheModelHas() {
    QFETCH(QString, model);
    QFETCH(std::vector<int>, offered);
    EditorState& state = window_->State();
    for (int i = 0; i < kCellCount; ++i)
      state.LayoutCodes[i] = static_cast<std::int16_t>(i / kPositionsPerPage + 1);
    Trigger(*window_, model);
    // Goes to the second page when the model has one.
    if (!offered.empty()) Click(*window_, "Pagina2");
    const int shown = state.CurrentPage;
    const auto page = [&state](int number) {
      return std::vector<std::int16_t>(
          state.LayoutCodes.begin() + number * kPositionsPerPage,
          state.LayoutCodes.begin() + (number + 1) * kPositionsPerPage);
    };
    const MessageLog messages;

    const auto before = state.LayoutCodes;
    // The swap is answered with the first offered page.
    questions_->pageAnswers = {offered.empty() ? std::nullopt : std::optional(offered.front())};
    Trigger(*window_, "TrocarPagina");
    QCOMPARE(questions_->offeredPages.size(), std::size_t{offered.empty() ? 0u : 1u});
    if (offered.empty()) {
      // With a single page, the swap shows one message and offers nothing.
      QCOMPARE(messages.Since().size(), std::size_t{1});
      QVERIFY(state.LayoutCodes == before);
    } else {
      QCOMPARE(questions_->offeredPages[0], offered);
      // Swapping page 2 with page 1 leaves 1s on the shown page and 2s at index 0.
      QCOMPARE(page(shown), std::vector<std::int16_t>(kPositionsPerPage, offered.front()));
      QCOMPARE(page(offered.front() - 1), std::vector<std::int16_t>(kPositionsPerPage, shown + 1));
      questions_->pageAnswers = {offered.back()};
      Trigger(*window_, "CopiarPagina");
      // Copying onto the last offered page makes it equal to the shown page.
      QCOMPARE(page(offered.back() - 1), page(shown));
    }

    // The first clear is declined and the second accepted. Both ask about the shown page, numbered
    // from 1.
    questions_->clearAnswers = {false, true};
    Trigger(*window_, "LimparPagina");
    QVERIFY(page(shown) != std::vector<std::int16_t>(kPositionsPerPage, 0));
    Trigger(*window_, "LimparPagina");
    QCOMPARE(page(shown), std::vector<std::int16_t>(kPositionsPerPage, 0));
    QCOMPARE(questions_->clearPages, (std::vector<int>{shown + 1, shown + 1}));
    // The cleared key Option1 shows a single space as its caption.
    QCOMPARE(Control<KeyButton>(*window_, "Option1").text(), " ");
    // Page 4 holds what it held, but where a page was copied.
    if (offered.empty()) QCOMPARE(page(3), std::vector<std::int16_t>(kPositionsPerPage, 4));
  }

  void aProtectedLayoutRefusesThePageTools() {
    EditorState& state = window_->State();
    state.LayoutCodes.fill(7);
    state.FileProtection = ProtectionLevel::ViewAndWrite;
    state.FilePassword = "dono";
    state.EditUnlocked = false;
    questions_->clearAnswers = {true};
    questions_->pageAnswers = {2, 2};
    const MessageLog messages;
    // Clear, copy and swap each refuse with the same protection message before asking anything.
    for (const char* tool : {"LimparPagina", "CopiarPagina", "TrocarPagina"})
      Trigger(*window_, tool);
    QVERIFY(std::ranges::all_of(state.LayoutCodes, [](std::int16_t code) { return code == 7; }));
    QCOMPARE(messages.Since(),
             std::vector<std::string>(
                 3, "Arquivo Protegido: Por favor entre a senha correta em opções"));
    QVERIFY(questions_->clearPages.empty() && questions_->offeredPages.empty());
    QVERIFY(!state.LayoutChanged);
  }

  void recentFilesKeepTheLastFiveForTheUser() {
    for (const char* name : {"1.vly", "2.vly", "3.vly", "4.vly", "5.vly", "6.vly"})
      SaveAs(name);
    // Saving 3.vly again moves it to the top instead of listing it twice. The list keeps five, so
    // 1.vly drops out.
    SaveAs("3.vly");
    // A newly started window shows the same list, so the list outlives the window.
    window_ = Started();
    QCOMPARE(RecentItems(),
             (QStringList{"&1 " + Path("3.vly"), "&2 " + Path("6.vly"), "&3 " + Path("5.vly"),
                          "&4 " + Path("4.vly"), "&5 " + Path("2.vly")}));

    // Opening a deleted recent file reports its path and drops it from the list.
    QVERIFY(QFile::remove(Path("6.vly")));
    const MessageLog messages;
    Trigger(*window_, "ArquivoRecente2");
    QCOMPARE(messages.Since().size(), std::size_t{1});
    QVERIFY(ToQString(messages.Since()[0]).contains(Path("6.vly")));
    QCOMPARE(RecentItems().size(), 4);
    QVERIFY(!RecentItems().join(" ").contains("6.vly"));

    Click(*window_, "Tecla52");
    questions_->saveAnswers = {SaveAnswer::Discard};
    // With 6.vly gone the list reads 3, 5, 4, 2, so entry 3 is 4.vly. The changed layout is asked
    // about first, and the opened file then moves to the top.
    Trigger(*window_, "ArquivoRecente3");
    QCOMPARE(questions_->askedToSave.size(), 1);
    QCOMPARE(window_->State().LayoutFileName, ToStdString(Path("4.vly")));
    QCOMPARE(RecentItems().first(), "&1 " + Path("4.vly"));
  }

  void theUsualShortcutsReachTheCommands_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QKeySequence>("keys");
    QTest::newRow("Novo") << "MNovo" << QKeySequence("Ctrl+N");
    QTest::newRow("Abrir") << "Abrir" << QKeySequence("Ctrl+O");
    QTest::newRow("Salvar") << "Salvar" << QKeySequence("Ctrl+S");
    QTest::newRow("manual") << "AjudaLX" << QKeySequence("F1");
    QTest::newRow("Desfazer") << "Desfazer" << QKeySequence("Ctrl+Z");
    QTest::newRow("Refazer") << "Refazer" << QKeySequence("Ctrl+Y");
  }

  void theUsualShortcutsReachTheCommands() {
    QFETCH(QString, item);
    QFETCH(QKeySequence, keys);
    QCOMPARE(Control<QAction>(*window_, item).shortcut(), keys);
  }

  void aFileGivenOnTheCommandLineOpensAsOpenDoes() {
    LayoutFile file;
    file.codes[0] = 11;
    file.password = "dono";
    file.reminder = "lem";
    // WriteOnly protection with a password. Once opened, editing is not allowed and Frame1 is
    // hidden.
    file.protection = static_cast<std::int16_t>(ProtectionLevel::WriteOnly);
    QVERIFY(WriteBytes(Path("loja.vly"), QByteArray::fromStdString(WriteLayoutFile(file))));
    window_->OpenGivenFile(Path("loja.vly"));
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar - " + Path("loja.vly") + " - lem");
    QCOMPARE(window_->State().LayoutCodes[0], 11);
    QVERIFY(!MayEdit(window_->State()));
    QVERIFY(!Control(*window_, "Frame1").isVisibleTo(window_.get()));
    // Opening sets the initial directory to the file's folder.
    QCOMPARE(window_->State().InitialDirectory, ToStdString(Dir()));

    // A second window opening a missing file reports one message and keeps the plain title and an
    // empty layout.
    auto fresh = Started();
    const MessageLog messages;
    fresh->OpenGivenFile(Path("missing.vly"));
    QCOMPARE(messages.Since().size(), std::size_t{1});
    QVERIFY(ToQString(messages.Since()[0]).startsWith("Lavrix Velmar: Não foi possível ler"));
    QCOMPARE(fresh->windowTitle(), "Lavrix Velmar");
    QVERIFY(std::ranges::all_of(fresh->State().LayoutCodes, [](auto code) { return code == 0; }));
  }

 private:
  // Every window shares the same fakes and FakeVarno, so close counts carry across windows. It
  // throws rather than using QVERIFY, because QVERIFY can only return from a void function.
  std::unique_ptr<GravaForm> Started() {
    GravaFormOptions options{0, VELMAR_OUTPUT_DIR, dialogs_, oldFiles_, questions_};
    auto window = std::make_unique<GravaForm>(varno_, options);
    window->Form_Load();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) throw std::runtime_error("window not shown");
    return window;
  }

  // "ANSU AT (4 Códigos)" imported from an old file.
  void ImportAnsu() {
    const QString old = Path("ansu.bin");
    // Every byte is 3. Command13 is the import button that the check below ties to model 14.
    QVERIFY(WriteBytes(old, QByteArray(512, 3)));
    oldFiles_->answers = {old};
    script_ = std::make_unique<ModalScript>(std::deque<ModalScript::Step>{Press("Command13")});
    Trigger(*window_, "Importar");
    QCOMPARE(window_->State().CurrentModel, 14);
  }

  // The script types the lines into the legend dialog that right-clicking the button opens.
  void EditLegend(int button, const QStringList& lines) {
    script_ = std::make_unique<ModalScript>(std::deque<ModalScript::Step>{TypeLegend(lines)});
    RightClick(*window_, button);
  }

  // Preloads the save dialog with the path, then runs Save As.
  void SaveAs(const QString& name) {
    dialogs_->Pick(Path(name), Dir());
    Trigger(*window_, "SalvarComo");
  }

  // The recent-file menu texts, each in the form "&n path".
  QStringList RecentItems() const {
    QStringList items;
    for (const QAction* item : Control<QMenu>(*window_, "ArquivosRecentes").actions())
      items << item->text();
    return items;
  }

  QString Path(const QString& name) const { return dir_->filePath(name); }
  QString Dir() const { return dir_->path(); }

  // Holds every file a test writes, and is replaced for each test function.
  std::unique_ptr<QTemporaryDir> dir_;
  FakeVarno varno_;
  std::shared_ptr<ScriptedFileDialogs> dialogs_;
  std::shared_ptr<ScriptedQuestions> questions_;
  std::shared_ptr<ScriptedOldFileDialog> oldFiles_;
  // Answers the next modal dialogs; a test replaces it before each command that opens one.
  std::unique_ptr<ModalScript> script_;
  std::unique_ptr<GravaForm> window_;
};

}  // namespace lavrix::testing

VELMAR_QTEST_MAIN(lavrix::testing::DocumentWindowTest)
#include "document_window_test.moc"
