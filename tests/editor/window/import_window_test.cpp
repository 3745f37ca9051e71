/*
 * Tests of importing old binary layout files. A dialog holds the model buttons in two group boxes.
 * Each press asks the scripted file dialog for a file, and the file's bytes become the layout when
 * its length suits the model. ImportFixture builds an editor that is loaded and shown with no
 * splash, uses the scripted file dialog and takes a DiscardingQuestions. Each Import call installs
 * a ModalScript with the steps for the modal dialog and then triggers the action. The script
 * therefore exists before the dialog opens, and the script records any message boxes it meets in
 * boxes.
 */
#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include "file_window_fixture.h"
#include "modal_script.h"
#include "tests/support/sim_qtest_main.h"
#include "window/key_button.h"
#include "window/old_file_dialog.h"
#include "window_fixture.h"

namespace lavrix::testing {
namespace {

struct ImportFixture {
  ImportFixture() {
    GravaFormOptions options;
    // No splash delay, so the window can be used at once.
    options.splashMilliseconds = 0;
    options.programDirectory = VELMAR_OUTPUT_DIR;
    // The editor takes each file it asks for from files->answers, in order. The start folder of
    // each request is recorded in startDirectories.
    options.oldFileDialog = files;
    options.questions = std::make_shared<DiscardingQuestions>();
    window = std::make_unique<GravaForm>(varno, options);
    window->Form_Load();
    window->show();
  }

  // An old file of `length` bytes, byte i holding `first` + i (mod 256).
  QString OldFile(const QString& name, int length, int first = 1) {
    const QString path = directory.filePath(name);
    QFile file(path);
    // A QVERIFY cannot be used in a function that returns a value, so a failed write throws
    // instead.
    if (!file.open(QIODevice::WriteOnly)) throw std::runtime_error("cannot write old file");
    // The char cast wraps. With first = 1 and length 512, byte 255 holds 0 and byte 256 holds 1
    // again. With first = 0xFF, byte 0 holds 255 and byte 1 holds 0.
    QByteArray bytes(length, 0);
    for (int i = 0; i < length; ++i)
      bytes[i] = static_cast<char>(first + i);
    file.write(bytes);
    return path;
  }

  // Runs "&Importar" with the user's steps in the dialog.
  void Import(std::deque<ModalScript::Step> steps) {
    // Replaced before the trigger, so these steps answer the dialog that this trigger opens. The
    // previous script and the boxes it recorded are dropped.
    script = std::make_unique<ModalScript>(std::move(steps));
    Control<QAction>(*window, "Importar").trigger();
  }

  QString Caption(int position) const {
    // Position buttons are named Option1, Option2 and so on, so positions count from 1.
    return Control<KeyButton>(*window, QString("Option%1").arg(position)).text();
  }
  // This requires both save actions to be enabled, and SavingDisabled requires both to be
  // disabled. If the two actions disagree, both checks fail.
  bool SavingEnabled() const {
    return Control<QAction>(*window, "Salvar").isEnabled() &&
           Control<QAction>(*window, "SalvarComo").isEnabled();
  }
  bool SavingDisabled() const {
    return !Control<QAction>(*window, "Salvar").isEnabled() &&
           !Control<QAction>(*window, "SalvarComo").isEnabled();
  }

  QTemporaryDir directory;
  FakeVarno varno;
  // Shared with the editor through the options, so the test can set its answers after the editor
  // is built.
  std::shared_ptr<ScriptedOldFileDialog> files = std::make_shared<ScriptedOldFileDialog>();
  std::unique_ptr<GravaForm> window;
  std::unique_ptr<ModalScript> script;
};

// A dialog step that clicks the button with this object name.
ModalScript::Step Press(const QString& button) {
  return [button](QWidget& dialog) { Click(dialog, button); };
}

// A dialog step that closes the dialog without choosing a model.
ModalScript::Step CloseDialog() {
  return [](QWidget& dialog) { dialog.close(); };
}

}  // namespace

class ImportWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void theDialogHoldsItsButtonsInTwoFrames() {
    ImportFixture f;
    QStringList normal;
    QStringList cruzada;
    QString title;
    // A single step reads everything and then closes the dialog, so nothing is imported.
    f.Import({[&](QWidget& dialog) {
      title = dialog.windowTitle();
      QCOMPARE(Control<QGroupBox>(dialog, "Frame1").title(), "Normal");
      QCOMPARE(Control<QGroupBox>(dialog, "Frame2").title(), "Cruzada");
      // findChildren returns the buttons in child order, so the expected lists also fix the order
      // of the buttons.
      for (auto* b : Control(dialog, "Frame1").findChildren<QPushButton*>())
        normal << b->objectName() + " " + b->text();
      for (auto* b : Control(dialog, "Frame2").findChildren<QPushButton*>())
        cruzada << b->objectName() + " " + b->text();
      dialog.close();
    }});
    QCOMPARE(title, "Importação de arquivos antigos");
    QCOMPARE(normal,
             (QStringList{
                 "Command1 DORVEL Dis AT/USB (4 Códigos)", "Command2 FESK Dis AT/USB (4 Códigos)",
                 "Command3 BRALO Dis AT (4 Códigos)", "Command4 FESK AT (2 Códigos)",
                 "Command5 CINDO AT (4 Códigos)", "Command6 Quent 90 Teclas (4 Códigos)",
                 "Command7 Quent 44 Teclas (4 Códigos)", "Command8 PIROL AT (antigo 1 Código)",
                 "Command9 FESK AT (antigo 2 Códigos)", "Command13 ANSU AT (4 Códigos)",
                 "Command15 GORIM AT/USB (4 Códigos)", "Command17 HOLBE At (4 códigos)"}));
    QCOMPARE(cruzada, (QStringList{"Command10 PIROL - DORVEL Dis", "Command11 FESK 1C - FESK 2C",
                                   "Command12 FESK 2C ant - FESK 2C"}));
  }

  void aFileOfTheRightLengthBecomesTheLayoutOfItsModel() {
    ImportFixture f;
    f.window->State().LayoutCodes[200] = 33;  // page 2: an 80-byte file leaves it
    f.window->State().LayoutFileName = "/tmp/antes.vly";
    // Save is disabled beforehand, to show that a successful import enables it again.
    Control<QAction>(*f.window, "Salvar").setEnabled(false);
    // An 80-byte file whose bytes run from 11 to 90.
    f.files->answers = {f.OldFile("pirol.bin", 80, 11)};
    // One step is enough, because an accepted file ends the dialog.
    f.Import({Press("Command8")});

    const EditorState& state = f.window->State();
    // The model number set by the import is not the button's number.
    QCOMPARE(state.CurrentModel, 9);
    QCOMPARE(Control<QLabel>(*f.window, "Label1").text(), "DORVEL Antigo (1 código)");
    QCOMPARE(state.LayoutCodes[0], 11);
    QCOMPARE(state.LayoutCodes[11], 11 + 14);  // column 14 lands on position 12
    // Byte 11 is placed in cell 80, so the file is not copied into the cells in order.
    QCOMPARE(state.LayoutCodes[80], 11 + 11);
    // Cell 200 lies beyond the 80 cells the file fills, so it keeps its value.
    QCOMPARE(state.LayoutCodes[200], 33);
    QCOMPARE(f.Caption(1), "A");
    QCOMPARE(f.Caption(12), "O");
    // The file dialog was opened once, starting in the editor's initial directory.
    QCOMPARE(f.files->startDirectories,
             QStringList{QString::fromStdString(state.InitialDirectory)});
    QVERIFY(f.SavingEnabled());
    // The import leaves the layout's file name as it was.
    QCOMPARE(state.LayoutFileName, "/tmp/antes.vly");
    QVERIFY(f.script->boxes.empty());
  }

  void aFileOfAnotherLengthIsRefusedAndTheDialogStays() {
    ImportFixture f;
    // Command4 refuses 512 bytes. The 128-byte file, with bytes starting at 0xFF, suits Command9.
    const QString wrong = f.OldFile("grande.bin", 512);
    const QString right = f.OldFile("fesk.bin", 128, 0xFF);
    f.files->answers = {wrong, right};
    // The first press is refused with a warning and the dialog stays open for the second press.
    f.Import({Press("Command4"), Press("Command9")});
    const auto& boxes = f.script->boxes;
    QCOMPARE(boxes.size(), 1u);
    QCOMPARE(boxes[0].text, "Arquivo Binario invalido para este modelo.");
    QCOMPARE(boxes[0].title, "Lavrix - Importação de Arquivos");
    QCOMPARE(boxes[0].icon, QMessageBox::Warning);
    // Only the second import takes effect: model 4, import kind 3, and cell 0 holding the file's
    // first byte, 255.
    QCOMPARE(f.window->State().CurrentModel, 4);
    QCOMPARE(f.window->State().ImportKind, 3);
    QCOMPARE(f.window->State().LayoutCodes[0], 255);
  }

  void cancellingOrClosingChangesNothing() {
    ImportFixture f;
    f.window->State().LayoutCodes[0] = 11;
    // The first request is cancelled with an empty answer and the second names a file that does
    // not exist. Neither shows a box and the dialog stays open.
    f.files->answers = {QString(), f.directory.filePath("nao_existe.bin")};
    f.Import({Press("Command1"), Press("Command1"), CloseDialog()});
    // The script handled every modal it met.
    QCOMPARE(f.script->unscripted, 0);
    // One file request for each press.
    QCOMPARE(f.files->startDirectories.size(), 2);
    QVERIFY(f.script->boxes.empty());
    QCOMPARE(f.window->State().CurrentModel, 0);
    QCOMPARE(f.window->State().LayoutCodes[0], 11);
    QCOMPARE(f.window->State().ImportKind, 20);
    QVERIFY(f.SavingEnabled());
  }

  void anAnsuLayoutGoesToItsPositionsAndMayNotBeSaved() {
    ImportFixture f;
    // This Import uses only the first answer. The second answer is left for the later Command1
    // import.
    f.files->answers = {f.OldFile("ansu.bin", 512, 0), f.OldFile("dorvel.bin", 512)};
    f.Import({Press("Command13")});
    const EditorState& state = f.window->State();
    QCOMPARE(state.CurrentModel, 14);
    // Byte 8 (second row of 8) belongs to position 17, shown there and held there.
    QCOMPARE(state.LayoutCodes[16], 8);
    // Cell 8 stays 0, because byte 8 is not placed at its own index.
    QCOMPARE(state.LayoutCodes[8], 0);
    // Byte 152 (128 + 24) is placed in cell 176 (128 + 48).
    QCOMPARE(state.LayoutCodes[128 + 48], 128 + 24);
    QCOMPARE(f.Caption(17), "   *   8");
    QCOMPARE(f.Caption(33), "F");
    // A layout of this model cannot be saved, and both save actions are disabled.
    QVERIFY(f.SavingDisabled());

    // Importing another model afterwards enables saving again.
    f.Import({Press("Command1")});
    QCOMPARE(f.window->State().CurrentModel, 0);
    QVERIFY(f.SavingEnabled());
  }
};

}  // namespace lavrix::testing

VELMAR_QTEST_MAIN(lavrix::testing::ImportWindowTest)
#include "import_window_test.moc"
