// The PDF the build made: every caption of the editor's menus is in its text, no line is in the
// text of two pages, and each window it shows is a picture in it.
#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <algorithm>

#include "chapter_source.h"
#include "core/access_marks.h"
#include "figure_names.h"
#include "tests/editor/window/window_fixture.h"
#include "tests/support/sim_qtest_main.h"

namespace lavrix::testing {
namespace {

QString Collapsed(QString text) {
  return text.replace(QRegularExpression("\\s+"), " ");
}

QString Run(const QString& program, const QStringList& arguments) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished() || process.exitCode() != 0) {
    throw std::runtime_error((program + " failed").toStdString());
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A menu's caption as the user reads it: without its '&' and the "..." of an item that asks for
// more.
QString Caption(const QString& caption) {
  QString text = QString::fromStdString(WithoutAccessMarks(caption.toStdString()));
  text.remove(QRegularExpression("\\s*\\.\\.\\.$"));
  return text.trimmed();
}

// Every caption of the menus and their items, in the menu bar's order. The recent files are
// file names, not captions; hidden items are not the user's.
void CollectCaptions(const QList<QAction*>& actions, QStringList& captions) {
  for (const QAction* action : actions) {
    if (action->isSeparator() || !action->isVisible() ||
        action->objectName().startsWith("ArquivoRecente")) {
      continue;
    }
    captions << Caption(action->text());
    if (action->menu()) CollectCaptions(action->menu()->actions(), captions);
  }
}

}  // namespace

class ManualPdfTest : public QObject {
  Q_OBJECT

 private slots:
  void everyMenuCaptionIsInTheText() {
    FakeVarno varno;
    auto window = StartedWindow(varno);
    QStringList captions;
    CollectCaptions(window->menuBar()->actions(), captions);
    QVERIFY(captions.contains("Ajuda Lavrix"));
    const QString text = Collapsed(Run("pdftotext", {VELMAR_MANUAL_PDF, "-"}));
    QStringList missing;
    for (const QString& caption : captions) {
      if (!text.contains(Collapsed(caption))) missing << caption;
    }
    QVERIFY2(missing.isEmpty(), qPrintable("not in the manual: " + missing.join(" | ")));
  }

  // A paragraph cut by a page break must not bring its last line on the page into the next
  // page's text, where a search finds it once more.
  void noLineIsInTheTextOfTwoPages() {
    const QStringList pages = Run("pdftotext", {VELMAR_MANUAL_PDF, "-"}).split('\f');
    QStringList previous;
    for (const QString& page : pages) {
      QStringList lines;
      for (const QString& line : page.split('\n')) {
        const QString text = line.trimmed();
        if (!text.isEmpty() && !QRegularExpression("^\\d+$").match(text).hasMatch()) lines << text;
      }
      if (!previous.isEmpty() && !lines.isEmpty()) {
        QVERIFY2(lines.first() != previous.last(), qPrintable("on two pages: " + lines.first()));
      }
      previous = lines;
    }
  }

  void eachWindowIsAPictureOfTheManual() {
    std::vector<std::filesystem::path> chapters;
    for (const QFileInfo& file :
         QDir(VELMAR_MANUAL_CHAPTERS).entryInfoList({"*.md"}, QDir::Files, QDir::Name)) {
      chapters.push_back(file.filePath().toStdString());
    }
    const auto source = manual::ReadChapters(
        chapters, {"", "", "", [](std::string_view) { return std::string(); }});
    for (const std::string_view name : manual::kFigureNames) {
      QVERIFY2(std::ranges::any_of(source.figures, [&](const auto& f) { return f.name == name; }),
               qPrintable("no chapter shows " + QString::fromUtf8(name.data(), name.size())));
    }
    // Two heading lines, then one line per image drawn.
    const QStringList images =
        Run("pdfimages", {"-list", VELMAR_MANUAL_PDF}).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(images.size() - 2, static_cast<qsizetype>(source.figures.size()));
  }
};

}  // namespace lavrix::testing

VELMAR_QTEST_MAIN(lavrix::testing::ManualPdfTest)
#include "manual_pdf_test.moc"
