/*
 * Tests of editing the layout in the window. A key clicked goes to the selected position, and each
 * later position click takes that key. The page chooses which layout cells the position buttons
 * show, and a locked layout only lets a position be selected. Cells count 128 per page plus the
 * position minus one, so Option17 on page 3 is cell 272 and Option20 on page 1 is cell 19. Arrow
 * captions are checked by their font and, where that font is missing, by comparing grabbed images
 * of the buttons.
 */
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QRadioButton>
#include <QTest>

#include "tests/support/sim_qtest_main.h"
#include "window/key_button.h"
#include "window/ui_fonts.h"
#include "window_fixture.h"

namespace lavrix::testing {
namespace {

QString CaptionOf(const GravaForm& window, const QString& name) {
  return Control<KeyButton>(window, name).text();
}

QString FontOf(const GravaForm& window, const QString& name) {
  return Control<KeyButton>(window, name).font().family();
}

void Lock(GravaForm& window) {
  // A password is set, editing is not unlocked and protection is WriteOnly. Under this state a
  // position click changes no cell.
  window.State().FilePassword = "dono";
  window.State().EditUnlocked = false;
  window.State().FileProtection = ProtectionLevel::WriteOnly;
}

// Dark pixels of a button's drawing, ignoring its frame: where its caption is drawn.
QImage Ink(QWidget& button) {
  const QImage image = button.grab().toImage().convertToFormat(QImage::Format_Grayscale8);
  // The grab is converted to grayscale, and 4 pixels are cut from each side to drop the frame.
  return image.copy(image.rect().adjusted(4, 4, -4, -4));
}

int DifferingPixels(const QImage& a, const QImage& b) {
  int differing = 0;
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      // Counts pixels whose gray levels differ by more than 96 out of 255, so antialiasing is
      // ignored. b must be at least as large as a.
      if (std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 96) ++differing;
    }
  }
  return differing;
}

int DarkPixels(const QImage& image) {
  int dark = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // A gray level below 96 out of 255 counts as dark.
      if (qGray(image.pixel(x, y)) < 96) ++dark;
    }
  }
  return dark;
}

}  // namespace

class KeysWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before any window is built.
  void initTestCase() { InstallFontSubstitutes(); }

  void aKeyGoesToTheSelectedPositionAndThenToEachClickedOne() {
    FakeVarno varno;
    auto window = StartedWindow(varno);
    Click(*window, "Pagina3");
    // With no position clicked yet, the key goes to position 1 of the page shown, which is cell
    // 256 on page 3.
    Click(*window, "Tecla52");
    QCOMPARE(CaptionOf(*window, "Option1"), "A");
    QCOMPARE(window->State().LayoutCodes[256], 11);
    Click(*window, "Option17");
    QCOMPARE(CaptionOf(*window, "Option17"), "A");
    QCOMPARE(window->State().LayoutCodes[272], 11);
    // CurrentPosition counts within the page, so it is 17 here although the cell is 272.
    QCOMPARE(window->State().CurrentPosition, 17);
    QVERIFY(Control<KeyButton>(*window, "Option17").isChecked());
    QVERIFY(!Control<KeyButton>(*window, "Option1").isChecked());
  }

  void numLockShowsNlUntilThePageIsRedrawn() {
    FakeVarno varno;
    auto window = StartedWindow(varno);
    // Right after the click the caption reads "NL". Once the page is redrawn, the same code 74
    // reads "NUM".
    Click(*window, "Tecla102");
    QCOMPARE(CaptionOf(*window, "Option1"), "NL");
    Click(*window, "Pagina2");
    Click(*window, "Pagina1");
    QCOMPARE(CaptionOf(*window, "Option1"), "NUM");
    QCOMPARE(window->State().LayoutCodes[0], 74);
  }

  void aRefusedPositionClickOnlySelectsTheButton() {
    FakeVarno varno;
    auto window = StartedWindow(varno);
    Click(*window, "Tecla52");
    // Locked after the first key, so position 1 holds code 11 and stays selected.
    Lock(*window);
    const auto codes = window->State().LayoutCodes;
    Click(*window, "Option20");
    QVERIFY(Control<KeyButton>(*window, "Option20").isChecked());
    // The clicked button is checked and shows a blank caption, while the position stays 1 and cell
    // 19 is unchanged.
    QCOMPARE(CaptionOf(*window, "Option20"), " ");
    QCOMPARE(window->State().LayoutCodes, codes);
    QCOMPARE(window->State().CurrentPosition, 1);

    // A key click still writes to the selected position 1 while the layout is locked.
    Click(*window, "Tecla71");
    QCOMPARE(window->State().LayoutCodes[0], 12);
    QCOMPARE(CaptionOf(*window, "Option1"), "B");
    QCOMPARE(window->State().LayoutCodes[19], 0);
  }

  void arrowKeysKeepTheirCharactersAndFontName() {
    FakeVarno varno;
    auto window = StartedWindow(varno);
    Click(*window, "Tecla85");
    QCOMPARE(CaptionOf(*window, "Option1"), "\u00EF");
    QCOMPARE(FontOf(*window, "Option1"), "Wingdings");
    QCOMPARE(window->State().CurrentFontName, "Wingdings");
    Click(*window, "Tecla98");
    QCOMPARE(CaptionOf(*window, "Option1"), "2");
    // The next key sets the button back to the default font.
    QCOMPARE(FontOf(*window, "Option1"), "MS Sans Serif");
  }

  void arrowsAreDrawnAsArrowsWithoutTheWingdingsFont() {
    // Meaningful only when the symbol font is missing and substitute fonts draw these characters.
    if (WingdingsInstalled()) QSKIP("Wingdings draws the arrows itself on this machine");
    FakeVarno varno;
    auto window = StartedWindow(varno);
    const QImage up = Ink(Control(*window, "Tecla83"));
    const QImage down = Ink(Control(*window, "Tecla84"));
    const QImage left = Ink(Control(*window, "Tecla85"));
    const QImage right = Ink(Control(*window, "Tecla86"));
    // More than 60 dark pixels, so something is drawn.
    QVERIFY(DarkPixels(up) > 60);
    // An arrow is its own mirror image across its axis, and the opposite arrow turned over;
    // the letters these characters stand for are neither.
    QVERIFY(DifferingPixels(up, up.mirrored(true, false)) < 8);
    QVERIFY(DifferingPixels(up, down.mirrored(false, true)) < 8);
    QVERIFY(DifferingPixels(left, right.mirrored(true, false)) < 8);
    // Up and left differ in more than 20 pixels, so a blank or fully symmetric mark does not pass.
    QVERIFY(DifferingPixels(up, left) > 20);
  }

  void pageMenuItemsShowWhatThePageButtonsShow() {
    FakeVarno varno;
    auto window = StartedWindow(varno);
    for (int cell = 0; cell < 512; ++cell) {
      // Each cell holds its index mod 101, so pages differ: cell 0 holds 0 and cell 256 holds 54.
      window->State().LayoutCodes[cell] = static_cast<std::int16_t>(cell % 101);
    }
    Click(*window, "Pagina3");
    QStringList byButton;
    for (int n = 1; n <= 95; ++n) {
      // Every 16th button (16, 32, 48, 64 and 80) is left out of the comparison.
      if (n % 16) byButton << CaptionOf(*window, QString("Option%1").arg(n));
    }
    Click(*window, "Pagina1");
    // The page 3 menu item must give the same captions, check the page 3 radio button, move focus
    // to it and check only its own menu item.
    Control<QAction>(*window, "Paginam3").trigger();
    QStringList byMenu;
    for (int n = 1; n <= 95; ++n) {
      if (n % 16) byMenu << CaptionOf(*window, QString("Option%1").arg(n));
    }
    QCOMPARE(byMenu, byButton);
    QVERIFY(Control<QRadioButton>(*window, "Pagina3").isChecked());
    QCOMPARE(QApplication::focusWidget(), &Control(*window, "Pagina3"));
    QVERIFY(Control<QAction>(*window, "Paginam3").isChecked());
    QVERIFY(!Control<QAction>(*window, "Paginam1").isChecked());
  }

  void withTheLastLineOnTheFirstRowEditsPositions97On() {
    FakeVarno varno;
    auto window = StartedWindow(varno);
    // On this model, ChkULinha makes page 2's Option3 edit position 99, which is cell 226 (128 +
    // 98).
    Control<QAction>(*window, "MHOLBEAT").trigger();
    Click(*window, "ChkULinha");
    Click(*window, "Pagina2");
    Click(*window, "Tecla71");
    Click(*window, "Option3");
    QCOMPARE(window->State().CurrentPosition, 99);
    QCOMPARE(window->State().LayoutCodes[226], 12);
    QCOMPARE(CaptionOf(*window, "Option3"), "B");
  }
};

}  // namespace lavrix::testing

VELMAR_QTEST_MAIN(lavrix::testing::KeysWindowTest)
#include "keys_window_test.moc"
