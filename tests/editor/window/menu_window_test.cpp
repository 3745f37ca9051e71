/*
 * Checks the editor window's menus and the model menu's effects. It covers the captions of each
 * menu in order, and items that stay hidden and disabled even after every model item is triggered.
 * For each model item it checks the model number stored, the return to the first page, how many
 * positions are usable, which page controls show, whether the write button is enabled and whether
 * the last-line box appears. The last test follows that box through a change of model and back.
 * Each test builds its own FakeVarno and window, either through StartedWindow or by constructing
 * GravaForm directly.
 */
#include <QAction>
#include <QCheckBox>
#include <QMenu>
#include <QMenuBar>
#include <QRadioButton>
#include <QTest>

#include "tests/support/sim_qtest_main.h"
#include "window/key_button.h"
#include "window_fixture.h"

namespace lavrix::testing {
namespace {

// "-" for a separator; hidden items are listed too, their visibility checked apart.
QStringList Captions(const QMenu& menu) {
  QStringList captions;
  // Separators become "-". Other items keep their text with the & mnemonic markers, and hidden
  // items are listed too.
  for (const QAction* item : menu.actions()) {
    captions << (item->isSeparator() ? "-" : item->text());
  }
  return captions;
}

// Counts the position buttons in Frame1 that are both visible and enabled. Buttons beyond the
// model's count are not counted even if they exist.
int ShownPositions(const GravaForm& window) {
  int shown = 0;
  for (const auto* button : Control(window, "Frame1").findChildren<KeyButton*>()) {
    if (button->isVisible() && button->isEnabled()) ++shown;
  }
  return shown;
}

}  // namespace

class MenuWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void menusHoldTheirItemsInOrder() {
    FakeVarno varno;
    GravaForm window(varno, {0, VELMAR_OUTPUT_DIR});
    QStringList bar;
    for (const QAction* menu : window.menuBar()->actions())
      bar << menu->text();
    // The captions are compared with their & markers, so a moved mnemonic fails the test just as a
    // changed word does.
    QCOMPARE(bar, (QStringList{"&Arquivo", "&Editar", "&Modelo", "&Pagina", "&Gera VLY Ruvo's",
                               "&Ferramentas", "&Legendas", "Aju&da"}));
    // "Gravar &Teclado" is listed although hiddenItemsAreNeverAvailable expects it to be hidden,
    // because Captions also lists hidden actions.
    QCOMPARE(
        Captions(Control<QMenu>(window, "Arquivo")),
        (QStringList{"&Novo", "A&brir ...", "&Salvar", "Salvar &Como ...", "Arquivos &recentes",
                     "-", "&Importar", "&Opções", "-", "Sai&r", "Gravar &Teclado"}));
    QCOMPARE(Captions(Control<QMenu>(window, "Editar")),
             (QStringList{"&Desfazer", "&Refazer", "-", "&Limpar página", "&Copiar página para...",
                          "&Trocar com a página..."}));
    QCOMPARE(Captions(Control<QMenu>(window, "MLegendas")),
             (QStringList{"&Editar legenda...", "&Mostrar legendas", "-", "&Imprimir legendas...",
                          "E&xportar legendas (PDF)...", "&Folha de legendas"}));
    QCOMPARE(
        Captions(Control<QMenu>(window, "MModelo")),
        (QStringList{"DORVEL Dis AT/USB (4 códigos)", "FESK Dis AT /USB (4 códigos)",
                     "BRALO Dis AT (4 códigos)", "ANSUAT(4 códigos)", "HOLBE AT (4 códigos)",
                     "GORIM AT/USB  (4 códigos)", "FESK AT (2 códigos)", "CINDO AT (4 códigos)",
                     "ILVAR AT/USB (4 códigos)", "-", "Quentar 90 teclas (4 códigos)",
                     "Quentar 84 teclas (4 códigos)", "Quentar 44 teclas (4 códigos)", "-",
                     "PIROL AT (antigo 1 código)", "FESK AT (antigo 2 códigos)",
                     "DORVEL Dis Serial (4 códigos)", "FESK Dis Serial (4 códigos)"}));
    QCOMPARE(Captions(Control<QMenu>(window, "MPagina")),
             (QStringList{"Pagina &1", "Pagina &2", "Pagina &3", "Pagina &4"}));
    QCOMPARE(Captions(Control<QMenu>(window, "GeraVly")),
             (QStringList{"Lumar 4 cod", "Tessin &4 cod"}));
    QCOMPARE(Captions(Control<QMenu>(window, "Ajuda")),
             (QStringList{"Ajuda &Lavrix", "So&bre ..."}));
  }

  // Each listed item must be both invisible and disabled. The names are passed to QVERIFY2 so a
  // failure shows which one.
  void hiddenItemsAreNeverAvailable() {
    FakeVarno varno;
    auto window = StartedWindow(varno);
    for (const char* name : {"MQUENT84", "MDORVELDisSerial", "MFESKDisSerial", "GravarTeclado"}) {
      const auto& item = Control<QAction>(*window, name);
      QVERIFY2(!item.isVisible() && !item.isEnabled(), name);
    }
    // Triggers every model item in menu order, separators and hidden items included, then checks
    // that MQUENT84 stayed hidden.
    for (QAction* item : Control<QMenu>(*window, "MModelo").actions()) {
      item->trigger();
    }
    QVERIFY(!Control<QAction>(*window, "MQUENT84").isVisible());
    // After the whole sequence, the current model must not be 7, 11 or 12.
    QVERIFY(window->State().CurrentModel != 7 && window->State().CurrentModel != 11 &&
            window->State().CurrentModel != 12);
  }

  // The positions column counts the usable buttons, the pages column the page controls shown, and
  // writes is whether Command1 is enabled. The two generator items (MLumar, MTessin) set the same
  // model numbers and position counts as rows 2 and 1, but leave writing disabled.
  void modelItem_data() {
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("model");
    QTest::addColumn<int>("positions");
    QTest::addColumn<int>("pages");
    QTest::addColumn<bool>("writes");
    QTest::addColumn<bool>("lastLineBox");
    QTest::newRow("MDORVELdisAT") << "MDORVELdisAT" << 0 << 65 << 4 << true << false;
    QTest::newRow("MFESKDisAT") << "MFESKDisAT" << 1 << 44 << 4 << true << false;
    QTest::newRow("MCINDODisAT") << "MCINDODisAT" << 2 << 20 << 4 << true << false;
    QTest::newRow("MANSUAT") << "MANSUAT" << 14 << 12 << 4 << true << false;
    QTest::newRow("MHOLBEAT") << "MHOLBEAT" << 3 << 72 << 4 << true << true;
    QTest::newRow("MGORIMAT") << "MGORIMAT" << 13 << 66 << 4 << true << false;
    QTest::newRow("MFESKAT") << "MFESKAT" << 4 << 44 << 2 << true << false;
    QTest::newRow("MBRALOAT") << "MBRALOAT" << 5 << 21 << 4 << true << false;
    QTest::newRow("MILVARAT") << "MILVARAT" << 17 << 56 << 4 << true << false;
    QTest::newRow("MQUENT90") << "MQUENT90" << 6 << 89 << 4 << true << false;
    QTest::newRow("MQUENT44") << "MQUENT44" << 8 << 44 << 4 << true << false;
    QTest::newRow("MPIROLOLD") << "MPIROLOLD" << 9 << 65 << 1 << true << false;
    QTest::newRow("MFESKDisOLD") << "MFESKDisOLD" << 10 << 44 << 2 << true << false;
    QTest::newRow("MLumar") << "MLumar" << 2 << 20 << 4 << false << false;
    QTest::newRow("MTessin") << "MTessin" << 1 << 44 << 4 << false << false;
  }

  void modelItem() {
    QFETCH(QString, item);
    QFETCH(int, model);
    QFETCH(int, positions);
    QFETCH(int, pages);
    QFETCH(bool, writes);
    QFETCH(bool, lastLineBox);
    FakeVarno varno;
    auto window = StartedWindow(varno);
    // Moves to page 2 first, so that CurrentPage returning to 0 shows the model change resets the
    // page.
    Click(*window, "Pagina2");
    Control<QAction>(*window, item).trigger();

    QCOMPARE(window->State().CurrentModel, model);
    QCOMPARE(window->State().CurrentPage, 0);
    QCOMPARE(ShownPositions(*window), positions);
    // In every row Option1 shows and Option95 does not, whatever the model's position count.
    QVERIFY(Control(*window, "Option1").isVisible());
    QVERIFY(!Control(*window, "Option95").isVisible());
    // Pages up to the model's count are both visible and enabled, as radio button and as menu
    // item. For MFESKAT (2 pages), pages 3 and 4 are hidden and disabled. Only page 1 is checked.
    for (int page = 1; page <= 4; ++page) {
      const bool shown = page <= pages;
      QCOMPARE(Control(*window, QString("Pagina%1").arg(page)).isVisible(), shown);
      QCOMPARE(Control(*window, QString("Pagina%1").arg(page)).isEnabled(), shown);
      QCOMPARE(Control<QAction>(*window, QString("Paginam%1").arg(page)).isVisible(), shown);
      QCOMPARE(Control<QAction>(*window, QString("Paginam%1").arg(page)).isEnabled(), shown);
      QCOMPARE(Control<QAction>(*window, QString("Paginam%1").arg(page)).isChecked(), page == 1);
    }
    QVERIFY(Control<QRadioButton>(*window, "Pagina1").isChecked());
    QCOMPARE(Control(*window, "Command1").isEnabled(), writes);
    QCOMPARE(Control(*window, "ChkULinha").isVisible(), lastLineBox);
    // Exactly one item across both menus is checked, the one triggered. Checking a generator item
    // therefore unchecks the model items, and the other way round.
    for (const char* menu : {"MModelo", "GeraVly"}) {
      for (QAction* other : Control<QMenu>(*window, menu).actions()) {
        QCOMPARE(other->isChecked(), other->objectName() == item);
      }
    }
  }

  // The box shrinks the 72 positions to the 12 of that row and moves the current position to 97.
  // After a switch away and back, the box is unticked, all 72 positions return and position 1 is
  // current again.
  void theLastLineBoxTurnsTheFirstRowIntoPositions97To108() {
    FakeVarno varno;
    auto window = StartedWindow(varno);
    Control<QAction>(*window, "MHOLBEAT").trigger();
    Click(*window, "ChkULinha");
    QCOMPARE(ShownPositions(*window), 12);
    QCOMPARE(window->State().CurrentPosition, 97);

    Control<QAction>(*window, "MLumar").trigger();
    QVERIFY(!Control(*window, "ChkULinha").isVisible());
    Control<QAction>(*window, "MHOLBEAT").trigger();
    QVERIFY(!Control<QCheckBox>(*window, "ChkULinha").isChecked());
    QCOMPARE(ShownPositions(*window), 72);
    QCOMPARE(window->State().CurrentPosition, 1);
    QVERIFY(Control(*window, "Command1").isEnabled());
  }
};

}  // namespace lavrix::testing

VELMAR_QTEST_MAIN(lavrix::testing::MenuWindowTest)
#include "menu_window_test.moc"
