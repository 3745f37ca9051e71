/*
 * Drives the editor window's legend features through its controls: editing a position's three-line
 * legend by right-click or by the menu item, the tooltip that shows it, drawing legends in place
 * of captions, the limits that protection levels set, rejecting a malformed legend section on
 * open, and PDF export and print preview. Each test gets a fresh temporary directory, scripted
 * file dialogs and a started window in init. Any legend or file dialog is answered by a
 * ModalScript. That script is created before the action that opens the dialog, so its timer is
 * already polling when the dialog appears.
 */
#include <QAction>
#include <QFileDialog>
#include <QHelpEvent>
#include <QMenu>
#include <QPrintPreviewDialog>
#include <QTemporaryDir>
#include <QTest>

#include "core/layout_file.h"
#include "file_window_fixture.h"
#include "legend_steps.h"
#include "modal_script.h"
#include "tests/support/sim_qtest_main.h"
#include "window/key_button.h"
#include "window/ui_fonts.h"

namespace lavrix::testing {
namespace {

// Sends the help event Qt sends on hover, so the button sets its tooltip, then reads it back. The
// tests expect the legend lines joined by newlines, or an empty string when no legend is shown.
QString ToolTip(const GravaForm& window, int button) {
  auto& key = Control<KeyButton>(window, QString("Option%1").arg(button));
  QHelpEvent event(QEvent::ToolTip, QPoint(5, 5), key.mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(&key, &event);
  return key.toolTip();
}

// Emits aboutToShow first, so that any item state set when the Legendas menu opens is current
// before it is read.
bool ItemEnabled(const GravaForm& window, const QString& item) {
  emit Control<QMenu>(window, "MLegendas").aboutToShow();
  return Control<QAction>(window, item).isEnabled();
}

}  // namespace

class LegendWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { InstallFontSubstitutes(); }

  void init() {
    dir_ = std::make_unique<QTemporaryDir>();
    dialogs_ = std::make_shared<ScriptedFileDialogs>();
    window_ = StartedWindow(varno_, dialogs_);
  }
  // The script goes before the window, so its timer stops looking for modal widgets before the
  // window is destroyed.
  void cleanup() {
    script_.reset();
    window_.reset();
  }

  void rightClickEditsThePositionsLegendShownAsItsTooltip() {
    script_ = std::make_unique<ModalScript>(
        std::deque<ModalScript::Step>{TypeLegend({"CANCELA", "1,5 KG", "Ação|€"})});
    RightClick(*window_, 18);
    // Button 18 maps to Legends[17], because buttons count from 1 and the array from 0. QTRY waits
    // because the scripted step runs later from the event loop.
    QTRY_COMPARE(window_->State().Legends[17], (KeyLegend{"CANCELA", "1,5 KG", "Ação|€"}));
    QCOMPARE(ToolTip(*window_, 18), "CANCELA\n1,5 KG\nAção|€");
    QCOMPARE(ToolTip(*window_, 17), "");
  }

  // Each line is cut to twelve characters, so "ABCDEFGHIJKLMN" (14) keeps "ABCDEFGHIJKL". The
  // check mark is dropped from "a✓b", leaving "ab".
  void theLinesTakeTwelveCharactersOfTheCodePageAtMost() {
    script_ = std::make_unique<ModalScript>(
        std::deque<ModalScript::Step>{TypeLegend({"ABCDEFGHIJKLMN", "a✓b", ""})});
    RightClick(*window_, 1);
    QTRY_COMPARE(window_->State().Legends[0], (KeyLegend{"ABCDEFGHIJKL", "ab", ""}));
  }

  void theMenuItemEditsTheCurrentPositionAndTheLastLineReachesItsOwn() {
    // Makes position 20 current, so the menu item edits Legends[19].
    Click(*window_, "Option20");
    script_ = std::make_unique<ModalScript>(std::deque<ModalScript::Step>{TypeLegend({"VINTE"})});
    Control<QAction>(*window_, "EditarLegenda").trigger();
    QTRY_COMPARE(window_->State().Legends[19][0], "VINTE");

    // With this model and the last-line box ticked, the first row becomes positions 97 to 108.
    // Button 3 is then position 99, stored at Legends[98].
    Control<QAction>(*window_, "MHOLBEAT").trigger();
    Click(*window_, "ChkULinha");
    script_ = std::make_unique<ModalScript>(std::deque<ModalScript::Step>{TypeLegend({"NOVENTA"})});
    RightClick(*window_, 3);
    QTRY_COMPARE(window_->State().Legends[98][0], "NOVENTA");
    QCOMPARE(ToolTip(*window_, 3), "NOVENTA");
  }

  // Compares whole button images: toggling the option on must change the pixels, and toggling it
  // off must restore the exact caption image.
  void showLegendsDrawsThemInPlaceOfTheCaptions() {
    QVERIFY(window_->State().Legends[0] == KeyLegend{});
    window_->State().Legends[0] = {"TOTAL", "", ""};
    auto& button = Control<KeyButton>(*window_, "Option1");
    const QImage caption = button.grab().toImage();
    Control<QAction>(*window_, "MostrarLegendas").trigger();
    QVERIFY(Control<QAction>(*window_, "MostrarLegendas").isChecked());
    QVERIFY(button.grab().toImage() != caption);
    Control<QAction>(*window_, "MostrarLegendas").trigger();
    QCOMPARE(button.grab().toImage(), caption);
  }

  // Both levels refuse editing. Only "examine" still shows the tooltip and enables the show, print
  // and export items.
  void protectionViewsRefuseEditingAndHideTheLegends_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("shown");
    QTest::newRow("examine") << 1 << true;
    QTest::newRow("write only") << 2 << false;
  }
  void protectionViewsRefuseEditingAndHideTheLegends() {
    QFETCH(int, level);
    QFETCH(bool, shown);
    LayoutFile file;
    file.password = "dono";
    file.protection = static_cast<std::int16_t>(level);
    file.legends[0] = {"TOTAL", "", ""};
    const QString path = dir_->filePath("protegido.vly");
    QVERIFY(WriteBytes(path, QByteArray::fromStdString(WriteLayoutFile(file))));
    dialogs_->Pick(path, dir_->path());
    Control<QAction>(*window_, "Abrir").trigger();
    QCOMPARE(window_->State().Legends[0][0], "TOTAL");

    // The script has no steps, so any dialog that opens would be closed and counted in unscripted.
    // A zero count therefore proves that neither the right-click nor the disabled item opened the
    // legend dialog.
    script_ = std::make_unique<ModalScript>();
    QVERIFY(!ItemEnabled(*window_, "EditarLegenda"));
    RightClick(*window_, 1);
    Control<QAction>(*window_, "EditarLegenda").trigger();
    // Gives the 5 ms polling timer several ticks to catch a dialog before the count is read.
    QTest::qWait(50);
    QCOMPARE(script_->unscripted, 0);
    QCOMPARE(window_->State().Legends[0][0], "TOTAL");

    QCOMPARE(ToolTip(*window_, 1), shown ? "TOTAL" : "");
    for (const char* item : {"MostrarLegendas", "ImprimirLegendas", "ExportarLegendas"})
      QCOMPARE(ItemEnabled(*window_, item), shown);
  }

  void aMalformedLegendSectionKeepsTheLayoutAndNamesItsLine() {
    window_->State().Legends[4] = {"ANTES", "", ""};
    window_->State().LayoutCodes[0] = 11;
    LayoutFile file;
    file.legends[0] = {"NOVA", "", ""};
    const QString path = dir_->filePath("ruim.vly");
    // 516 lines without password and reminder, the marker, "1,NOVA", then line 519.
    const std::string text = WriteLayoutFile(file) + "129,X\r\n";
    QVERIFY(WriteBytes(path, QByteArray::fromStdString(text)));
    dialogs_->Pick(path, dir_->path());
    const MessageLog log;
    Control<QAction>(*window_, "Abrir").trigger();
    // There is exactly one message, and it names the bad line. The earlier legend, the cleared
    // slot and the layout code all stay as they were, so nothing from the rejected file is
    // applied.
    QCOMPARE(log.Since().size(), std::size_t{1});
    QVERIFY(QString::fromStdString(log.Since()[0]).contains("Linha 519:"));
    QCOMPARE(window_->State().Legends[4][0], "ANTES");
    QCOMPARE(window_->State().Legends[0][0], "");
    QCOMPARE(window_->State().LayoutCodes[0], 11);
  }

  void exportWritesTheSheetAsPdf() {
    window_->State().Legends[0] = {"TOTAL", "", ""};
    window_->State().Legends[1] = {"Açúcar", "1,5 KG", ""};
    // The dialog offers the layout's name with the PDF's suffix.
    const QString pdf = dir_->filePath("arquivo_modelo0.pdf");
    // Points the save dialog at the temporary directory and accepts it, keeping the suggested file
    // name.
    script_ = std::make_unique<ModalScript>(std::deque<ModalScript::Step>{[this](QWidget& dialog) {
      auto& files = dynamic_cast<QFileDialog&>(dialog);
      files.setDirectory(dir_->path());
      QMetaObject::invokeMethod(&files, "accept");
    }});
    Control<QAction>(*window_, "ExportarLegendas").trigger();
    QVERIFY(FileBytes(pdf).startsWith("%PDF-1.4"));
    // The accented letters of Legends[1] appear in the PDF text operator as escaped single bytes.
    QVERIFY(FileBytes(pdf).contains("(A\\347\\372car) Tj"));
    QVERIFY(FileBytes(pdf).contains("(arquivo_modelo0 \\227 Modelo 0 - DORVEL"));
  }

  void printShowsThePreview() {
    window_->State().Legends[0] = {"TOTAL", "", ""};
    bool previewed = false;
    // The step only records whether the modal is a print preview dialog, then closes it so the
    // trigger can return.
    script_ =
        std::make_unique<ModalScript>(std::deque<ModalScript::Step>{[&previewed](QWidget& dialog) {
          previewed = qobject_cast<QPrintPreviewDialog*>(&dialog) != nullptr;
          dialog.close();
        }});
    Control<QAction>(*window_, "ImprimirLegendas").trigger();
    QVERIFY(previewed);
  }

 private:
  // Members are destroyed in reverse order. The window therefore goes before varno_, dir_ and
  // dialogs_, which it was given.
  FakeVarno varno_;
  std::unique_ptr<QTemporaryDir> dir_;
  std::shared_ptr<ScriptedFileDialogs> dialogs_;
  std::unique_ptr<GravaForm> window_;
  std::unique_ptr<ModalScript> script_;
};

}  // namespace lavrix::testing

VELMAR_QTEST_MAIN(lavrix::testing::LegendWindowTest)

#include "legend_window_test.moc"
