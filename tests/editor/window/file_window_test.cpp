/*
 * Qt Test cases for the layout editor window's file actions: Salvar, SalvarComo, Abrir and MNovo,
 * plus the setup of the layout file dialogs. Before each test, init creates a fresh temporary
 * directory and a started window whose file dialogs answer from a script. A test writes
 * EditorState fields directly, queues dialog answers, triggers actions by object name, and then
 * checks the bytes on disk, the state, the window title, the recorded dialog requests and the
 * message boxes shown since a mark. The helpers in the anonymous namespace build expected file
 * bytes, count visible key buttons and cap the size of files the process may write.
 */
#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <csignal>

#include <sys/resource.h>

#include "core/layout_file.h"
#include "file_window_fixture.h"
#include "keys/cell_caption.h"
#include "tests/support/sim_qtest_main.h"
#include "window/key_button.h"
#include "window/qt_text.h"
#include "window/ui_fonts.h"

namespace lavrix::testing {
namespace {

// Builds the exact bytes a save writes right after start: one zero line per cell, then a fixed
// block of numbered lines, then two closing zeros, all with CRLF endings.
QByteArray DefaultFile() {
  QByteArray text;
  for (int i = 0; i < kCellCount; ++i)
    text += "0\r\n";
  text += "6\r\n86\r\n101\r\n108\r\n109\r\n97\r\n114\r\n5\r\n69\r\n112\r\n115\r\n104\r\n110\r\n";
  text += "0\r\n0\r\n";
  return text;
}

// Serializes a LayoutFile with the same writer the editor uses, so tests can build valid files and
// then change single bytes.
QByteArray Written(const LayoutFile& file) {
  return QByteArray::fromStdString(WriteLayoutFile(file));
}

// A file of the given level and model whose password is "dono".
LayoutFile ProtectedFile(std::int16_t level, std::int16_t model = 0) {
  LayoutFile file;
  // A nonzero first code lets open tests see whether the file's codes were loaded at all.
  file.codes[0] = 11;
  file.password = "dono";
  file.reminder = "lem";
  file.protection = level;
  file.model = model;
  return file;
}

// Counts only the KeyButtons under Frame1 that are not hidden, which is how the number of shown
// key positions is measured.
int ShownPositions(const GravaForm& window) {
  const auto buttons = Control(window, "Frame1").findChildren<KeyButton*>();
  return static_cast<int>(
      std::ranges::count_if(buttons, [](const KeyButton* button) { return !button->isHidden(); }));
}

// Limits the size of the files this process writes, as a full disk would.
class FileSizeLimit {
 public:
  // Ignoring SIGXFSZ matters: with the default action, a write past the limit would kill the test
  // process instead of failing with an error the editor can report. Only the soft limit is
  // lowered, so the hard limit saved in saved_ can be restored.
  explicit FileSizeLimit(rlim_t bytes) {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  // Puts back the saved limit and the previous signal handler, so later tests can write files of
  // any size again.
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }
  // Copying is deleted because each copy's destructor would restore the limit and handler a second
  // time.
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

}  // namespace

class FileWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallFontSubstitutes(); }

  // Each test gets its own temporary directory, its own dialog script and a newly started window
  // that shares that script.
  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dir_->isValid());
    dialogs_ = std::make_shared<ScriptedFileDialogs>();
    window_ = StartedWindow(varno_, dialogs_);
  }

  // The window is destroyed before the working directory is restored, and the directory goes back
  // to the one captured when the test object was built.
  void cleanup() {
    window_.reset();
    QDir::setCurrent(startDirectory_);
  }

  // With no file opened, Salvar writes under the default name in the current directory and never
  // opens a dialog.
  void saveRightAfterStartWritesTheDefaultFile() {
    QTemporaryDir current;
    QDir::setCurrent(current.path());
    Trigger(*window_, "Salvar");
    QCOMPARE(FileBytes(current.filePath("arquivo_modelo0")), DefaultFile());
    // The count is kCellCount zero lines plus 13 plus 2, so 527 lines holds only while kCellCount
    // is 512.
    QCOMPARE(DefaultFile().count('\n'), 527);
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar");
    QVERIFY(dialogs_->requests.empty());
  }

  // Salvar writes straight to the current name. SalvarComo then opens exactly one Save dialog,
  // which starts in VELMAR_OUTPUT_DIR with the current name preselected. After the pick, the file
  // name, the initial directory and the title all follow the chosen file.
  void saveAndSaveAsWriteTheSameFile() {
    EditorState& state = window_->State();
    state.LayoutCodes[0] = 11;
    state.LayoutCodes[511] = -1;
    state.EnteredPassword = "ç,1";
    state.EnteredProtection = ProtectionLevel::WriteOnly;
    state.LayoutFileName = ToStdString(Path("a.vly"));
    Trigger(*window_, "Salvar");
    dialogs_->Pick(Path("b.vly"), Dir());
    Trigger(*window_, "SalvarComo");

    QVERIFY(!FileBytes(Path("a.vly")).isEmpty());
    QCOMPARE(FileBytes(Path("b.vly")), FileBytes(Path("a.vly")));
    QCOMPARE(dialogs_->requests.size(), std::size_t{1});
    QCOMPARE(dialogs_->requests[0].kind, FileDialogKind::Save);
    QCOMPARE(dialogs_->requests[0].initialDirectory, QString(VELMAR_OUTPUT_DIR));
    QCOMPARE(dialogs_->requests[0].fileName, Path("a.vly"));
    QCOMPARE(state.LayoutFileName, ToStdString(Path("b.vly")));
    QCOMPARE(state.InitialDirectory, ToStdString(Dir()));
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar - " + Path("b.vly"));
  }

  void aSavedLayoutOpensWithEveryFieldUnchanged_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("reminder");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("model");
    QTest::newRow("defaults") << "Velmar"
                              << "Epshn" << 0 << 0;
    QTest::newRow("comma reminder") << "x"
                                    << "a, b" << 1 << 13;
    QTest::newRow("empty password and reminder") << ""
                                                 << "" << 2 << 17;
    QTest::newRow("accents and symbols") << "Ção€"
                                         << "ÿ™" << 0 << 7;
  }

  void aSavedLayoutOpensWithEveryFieldUnchanged() {
    QFETCH(QString, password);
    QFETCH(QString, reminder);
    QFETCH(int, level);
    QFETCH(int, model);
    EditorState& saved = window_->State();
    for (int i = 0; i < kCellCount; ++i)
      saved.LayoutCodes[i] = static_cast<std::int16_t>(i % 7 == 0 ? -i : i % 101);
    saved.EnteredPassword = ToStdString(password);
    saved.EnteredReminder = ToStdString(reminder);
    saved.EnteredProtection = static_cast<ProtectionLevel>(level);
    saved.CurrentModel = static_cast<std::int16_t>(model);
    dialogs_->Pick(Path("saved.vly"), Dir());
    Trigger(*window_, "SalvarComo");

    // A second window with its own script opens the file. This way the checked fields can only
    // have come from the file, not from state left over from saving.
    auto dialogs = std::make_shared<ScriptedFileDialogs>();
    auto opener = StartedWindow(varno_, dialogs);
    dialogs->Pick(Path("saved.vly"), Dir());
    Trigger(*opener, "Abrir");
    const EditorState& opened = opener->State();
    // What was entered before saving comes back as the file's password, reminder and protection
    // after opening.
    QVERIFY(opened.LayoutCodes == saved.LayoutCodes);
    QCOMPARE(opened.FilePassword, saved.EnteredPassword);
    QCOMPARE(opened.FileReminder, saved.EnteredReminder);
    QCOMPARE(opened.FileProtection, saved.EnteredProtection);
    QCOMPARE(opened.CurrentModel, saved.CurrentModel);
    QCOMPARE(opened.LayoutFileName, ToStdString(Path("saved.vly")));
    QCOMPARE(opener->windowTitle(), "Lavrix Velmar - " + Path("saved.vly") + " - " + reminder);
    QCOMPARE(dialogs->requests.at(0).kind, FileDialogKind::Open);
  }

  void aHandMadeFileOpens() {
    LayoutFile file;
    file.codes[0] = 11;
    file.codes[2] = 12;
    QByteArray text = Written(file);
    // Line feeds only, blanks, two values on one line, and a tail of notes.
    text.replace("\r\n", "\n");
    text.replace(0, 8, " 11 ,\t0\n 12\t\n");
    // Dropping the final "0\n" lets the appended 4 take that last line, and the checks below
    // expect 4 as the model, followed by extra note text.
    text.chop(2);
    text += "4\nnotas\n";
    QVERIFY(WriteBytes(Path("hand.vly"), text));
    dialogs_->Pick(Path("hand.vly"), Dir());
    Trigger(*window_, "Abrir");

    const EditorState& state = window_->State();
    QCOMPARE(state.LayoutCodes[0], 11);
    QCOMPARE(state.LayoutCodes[2], 12);
    QCOMPARE(state.CurrentModel, 4);
    QVERIFY(Control<QAction>(*window_, "MFESKAT").isChecked());
    QVERIFY(!Control(*window_, "Pagina3").isVisibleTo(window_.get()));
    QCOMPARE(Control<KeyButton>(*window_, "Option1").text(), ToQString(CaptionOfCode(11)->text));
    QCOMPARE(Control<KeyButton>(*window_, "Option3").text(), ToQString(CaptionOfCode(12)->text));
  }

  // Model 15 is checked to leave the buttons as they were after MFESKAT: 44 positions shown and
  // Pagina3 hidden.
  void aModelWithoutARowKeepsTheCurrentButtons() {
    Trigger(*window_, "MFESKAT");
    QVERIFY(WriteBytes(Path("m15.vly"), Written(ProtectedFile(0, 15))));
    dialogs_->Pick(Path("m15.vly"), Dir());
    Trigger(*window_, "Abrir");
    QCOMPARE(window_->State().CurrentModel, 15);
    QVERIFY(Control<QAction>(*window_, "MFESKAT").isChecked());
    QCOMPARE(ShownPositions(*window_), 44);
    QVERIFY(!Control(*window_, "Pagina3").isVisibleTo(window_.get()));
    QCOMPARE(Control<KeyButton>(*window_, "Option1").text(), ToQString(CaptionOfCode(11)->text));
  }

  void aBadFileKeepsTheLayoutAndSaysWhere_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("says");
    QByteArray letters = Written(LayoutFile{});
    letters.replace(299 * 3, 1, "x");
    QTest::newRow("letters on line 300") << letters << "Linha 300: o valor não é um número";
    QTest::newRow("cut short") << Written(LayoutFile{}).left(30) << "Linha 11: o arquivo termina";
    QByteArray code = Written(ProtectedFile(0));
    code.replace(code.indexOf("\r\n100\r\n"), 7, "\r\n400\r\n");
    QTest::newRow("character code") << code << "Linha 514: o código de caractere";
    QTest::newRow("missing file") << QByteArray() << "Arquivo não encontrado";
  }

  void aBadFileKeepsTheLayoutAndSaysWhere() {
    QFETCH(QByteArray, text);
    QFETCH(QString, says);
    const QString path = Path("bad.vly");
    // The missing-file row writes nothing, so bad.vly does not exist when it is opened.
    if (!text.isEmpty()) QVERIFY(WriteBytes(path, text));
    EditorState& state = window_->State();
    state.LayoutCodes[5] = 7;
    state.LayoutFileName = "kept.vly";
    window_->setWindowTitle("Lavrix Velmar - kept.vly");
    const MessageLog messages;
    dialogs_->Pick(path, Dir());
    Trigger(*window_, "Abrir");

    QCOMPARE(state.LayoutCodes[5], 7);
    // ProtectedFile sets code 0 to 11, so a zero here shows that no part of a bad file was loaded.
    QCOMPARE(state.LayoutCodes[0], 0);
    QCOMPARE(state.LayoutFileName, "kept.vly");
    QCOMPARE(state.CurrentModel, 0);
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar - kept.vly");
    QVERIFY(state.FilePassword.empty());
    QVERIFY(!state.EditUnlocked);
    const auto shown = messages.Since();
    QCOMPARE(shown.size(), std::size_t{1});
    QVERIFY(ToQString(shown[0]).contains(path));
    QVERIFY2(ToQString(shown[0]).contains(says), shown[0].c_str());
  }

  void cancelledOpenLocksEditing_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("entered");
    QTest::addColumn<bool>("mayEdit");
    QTest::newRow("free layout") << 0 << "Velmar" << true;
    QTest::newRow("protected layout") << 2 << "Velmar" << false;
    // A level-1 file with an empty entered password still allows editing, while level 2 with a
    // non-empty one does not.
    QTest::newRow("protected, empty password entered") << 1 << "" << true;
  }

  void cancelledOpenLocksEditing() {
    QFETCH(int, level);
    QFETCH(QString, entered);
    QFETCH(bool, mayEdit);
    EditorState& state = window_->State();
    state.FileProtection = static_cast<ProtectionLevel>(level);
    state.EnteredPassword = ToStdString(entered);
    state.EditUnlocked = true;
    dialogs_->Cancel();
    Trigger(*window_, "Abrir");
    QCOMPARE(MayEdit(state), mayEdit);
    QVERIFY(!state.EditUnlocked);
    // The cancelled open keeps the default name and title.
    QCOMPARE(state.LayoutFileName, "arquivo_modelo0");
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar");

    const MessageLog messages;
    dialogs_->Cancel();
    Trigger(*window_, "SalvarComo");
    // A cancelled SalvarComo shows a message only when editing is not allowed.
    QCOMPARE(messages.Since().empty(), mayEdit);
  }

  void aProtectedLayoutIsNotSaved_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("message");
    QTest::newRow("Salvar") << "Salvar"
                            << "Arquivo Protegido: Por favor entre a senha correta em opções";
    QTest::newRow("SalvarComo")
        << "SalvarComo"
        << "Arquivo Protegido: Por favor entre com a senha correta em opções!";
  }

  void aProtectedLayoutIsNotSaved() {
    QFETCH(QString, item);
    QFETCH(QString, message);
    EditorState& state = window_->State();
    state.LayoutFileName = ToStdString(Path("p.vly"));
    state.FileProtection = ProtectionLevel::ViewAndWrite;
    state.FilePassword = "dono";
    state.EditUnlocked = false;
    const MessageLog messages;
    Trigger(*window_, item);
    // The two actions show slightly different texts, so each row gives its own exact message.
    QCOMPARE(messages.Since(), (std::vector<std::string>{ToStdString(message)}));
    QVERIFY(dialogs_->requests.empty());
    QVERIFY(!QFile::exists(Path("p.vly")));
  }

  void aPasswordTheFileCannotHoldIsNotSaved() {
    // The file cannot hold this password, so each action shows one message, opens no dialog and
    // writes no file.
    window_->State().EnteredPassword = "hasło";
    window_->State().LayoutFileName = ToStdString(Path("l.vly"));
    const MessageLog messages;
    Trigger(*window_, "Salvar");
    Trigger(*window_, "SalvarComo");
    QCOMPARE(messages.Since().size(), std::size_t{2});
    QVERIFY(dialogs_->requests.empty());
    QVERIFY(!QFile::exists(Path("l.vly")));
  }

  void aFailedSaveIsShownAndLeavesTheOldFile() {
    const QByteArray old = "old layout\r\n";
    QVERIFY(WriteBytes(Path("full.vly"), old));
    window_->State().LayoutFileName = ToStdString(Path("full.vly"));
    const MessageLog messages;
    {
      // A 100-byte cap is far below the 527-line file, so the save fails while the cap is in
      // effect. The scope ends the cap before the checks run.
      const FileSizeLimit limit(100);
      Trigger(*window_, "Salvar");
    }
    QCOMPARE(FileBytes(Path("full.vly")), old);
    // The directory still holds only full.vly, so the failed save left no other file behind.
    QCOMPARE(QDir(Dir()).entryList(QDir::Files), QStringList{"full.vly"});
    const auto shown = messages.Since();
    QCOMPARE(shown.size(), std::size_t{1});
    QVERIFY(ToQString(shown[0]).startsWith("Lavrix Velmar: Não foi possível salvar o arquivo"));
    QVERIFY(ToQString(shown[0]).contains(Path("full.vly")));
    QVERIFY(ToQString(shown[0]).contains("Arquivo grande demais"));
  }

  void aFailedSaveAsKeepsTheName() {
    const QString path = Path("no/such/dir/x.vly");
    dialogs_->Pick(path, Dir());
    const MessageLog messages;
    Trigger(*window_, "SalvarComo");
    QVERIFY(!QFile::exists(path));
    // A save into a directory that does not exist fails and keeps the previous name and title.
    QCOMPARE(window_->State().LayoutFileName, "arquivo_modelo0");
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar");
    QCOMPARE(messages.Since().size(), std::size_t{1});
    QVERIFY(ToQString(messages.Since()[0]).contains(path));
  }

  void newClearsTheLayoutAndKeepsTheRest() {
    Trigger(*window_, "MFESKAT");
    EditorState& state = window_->State();
    state.LayoutCodes[0] = 11;
    state.LayoutCodes[300] = 12;
    state.FileProtection = ProtectionLevel::WriteOnly;
    state.EditUnlocked = false;
    Click(*window_, "Pagina1");
    // The save actions are disabled first, so the checks below show that MNovo enables them again.
    Control<QAction>(*window_, "Salvar").setEnabled(false);
    Control<QAction>(*window_, "SalvarComo").setEnabled(false);
    Trigger(*window_, "MNovo");
    QVERIFY(std::ranges::all_of(state.LayoutCodes, [](std::int16_t code) { return code == 0; }));
    QCOMPARE(state.LayoutFileName, "Novo.vly");
    QCOMPARE(window_->windowTitle(), "Lavrix Velmar - Novo.vly");
    // MNovo clears the codes and sets the name Novo.vly, but keeps model 4 (from MFESKAT), the
    // protection and the lock.
    QCOMPARE(state.CurrentModel, 4);
    QCOMPARE(state.FileProtection, ProtectionLevel::WriteOnly);
    QVERIFY(!state.EditUnlocked);
    QCOMPARE(Control<KeyButton>(*window_, "Option1").text(), " ");
    QVERIFY(Control<QAction>(*window_, "Salvar").isEnabled());
    QVERIFY(Control<QAction>(*window_, "SalvarComo").isEnabled());
  }

  void layoutDialogsHaveTheFileSettings_data() {
    QTest::addColumn<FileDialogKind>("kind");
    QTest::addColumn<QFileDialog::AcceptMode>("mode");
    QTest::newRow("open") << FileDialogKind::Open << QFileDialog::AcceptOpen;
    QTest::newRow("save") << FileDialogKind::Save << QFileDialog::AcceptSave;
  }

  void layoutDialogsHaveTheFileSettings() {
    QFETCH(FileDialogKind, kind);
    QFETCH(QFileDialog::AcceptMode, mode);
    QFileDialog dialog;
    // The non-native option keeps the dialog a Qt widget, so its settings can be read back.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    SetUpLayoutDialog(dialog, kind, {Dir(), "nome.vly"});
    QCOMPARE(dialog.acceptMode(), mode);
    QCOMPARE(dialog.nameFilters(), QStringList{"Layout Teclados Velmar (*.vly)"});
    QCOMPARE(dialog.defaultSuffix(), "vly");
    // Overwrite confirmation stays on for both kinds of dialog.
    QVERIFY(!dialog.testOption(QFileDialog::DontConfirmOverwrite));
    QCOMPARE(dialog.directory().absolutePath(), QDir(Dir()).absolutePath());
    QCOMPARE(dialog.selectedFiles(), QStringList{QDir(Dir()).filePath("nome.vly")});
  }

 private:
  // Both helpers point into the current test's temporary directory.
  QString Path(const QString& name) const { return dir_->filePath(name); }
  QString Dir() const { return dir_->path(); }

  // A fresh directory for each test.
  std::unique_ptr<QTemporaryDir> dir_;
  // Captured when the test object is built, before any test changes the working directory.
  QString startDirectory_ = QDir::currentPath();
  // Every started window receives this same object, including the second window in the round-trip
  // test.
  FakeVarno varno_;
  std::shared_ptr<ScriptedFileDialogs> dialogs_;
  // This window holds dialogs_ as its file dialogs, and cleanup destroys it before each next init.
  std::unique_ptr<GravaForm> window_;
};

}  // namespace lavrix::testing

VELMAR_QTEST_MAIN(lavrix::testing::FileWindowTest)
#include "file_window_test.moc"
