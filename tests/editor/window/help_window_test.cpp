/*
 * Tests of the help menu. The about box appears once, however often it is asked for, and its
 * button closes it. The manual is looked up first beside the program, then in the installed data
 * folder, then in the system folder, and is opened through the desktop. Library messages appear as
 * modal boxes whether they come from the window thread or from another thread. For each test, init
 * routes file URLs to desktop_ and cleanup removes that route and clears the recorded URLs, so no
 * viewer opens and no test sees another test's URLs.
 */
#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <thread>

#include "platform/platform.h"
#include "tests/support/sim_qtest_main.h"
#include "window/library_message_boxes.h"
#include "window/manual.h"
#include "window_fixture.h"

namespace lavrix::testing {
namespace {

// Returns the visible top-level widgets with this object name. A dialog that is closed but not yet
// deleted is hidden, so it no longer counts.
QList<QWidget*> Shown(const QString& name) {
  QList<QWidget*> found;
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->objectName() == name && top->isVisible()) found << top;
  }
  return found;
}

}  // namespace

// Stands in for the desktop: remembers what it was asked to open.
class UrlRecorder : public QObject {
  Q_OBJECT

 public slots:
  // QDesktopServices calls this by the slot name given to setUrlHandler, so it has to stay a slot
  // with this exact signature.
  void open(const QUrl& url) { opened << url; }

 public:
  QList<QUrl> opened;
};

class HelpWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // During the test, every file URL opened by the editor reaches desktop_ instead of the real
  // desktop.
  void init() { QDesktopServices::setUrlHandler("file", &desktop_, "open"); }
  void cleanup() {
    // The handler is process-wide and desktop_ belongs to this object, so the route is removed
    // before the next test.
    QDesktopServices::unsetUrlHandler("file");
    desktop_.opened.clear();
  }

  void aboutBoxOpensOnceAndOkClosesIt() {
    FakeVarno varno;
    auto window = StartedWindow(varno);
    Control<QAction>(*window, "SobreLX").trigger();
    // The second trigger must reuse the box already shown, which the count of one below checks.
    Control<QAction>(*window, "SobreLX").trigger();
    QCOMPARE(Shown("FormSobre").size(), 1);
    QWidget& about = *Shown("FormSobre").first();
    QCOMPARE(about.windowTitle(), "Sobre");
    QCOMPARE(Control<QLabel>(about, "lblProductName").text(), "Lavrix");
    QCOMPARE(Control<QLabel>(about, "lblCompanyProduct").text(),
             "Programa de Configuração dos Teclados Velmar");
    QCOMPARE(Control<QLabel>(about, "lblVersion").text(), "Versão 1.6.0");
    // The about box leaves the main window enabled.
    QVERIFY(window->isEnabled());

    QTest::mouseClick(&Control<QPushButton>(about, "Command1"), Qt::LeftButton);
    // Polled, because the box may close only after the click returns. It can then be shown again.
    QTRY_VERIFY(Shown("FormSobre").isEmpty());
    Control<QAction>(*window, "SobreLX").trigger();
    QCOMPARE(Shown("FormSobre").size(), 1);
  }

  void helpWithoutTheManualDoesNothing() {
    // If a manual exists at kManualPath, the help action could find it and ask the desktop to open
    // it, so the test would not hold.
    if (QFile::exists(kManualPath)) QSKIP("the manual is installed on this machine");
    FakeVarno varno;
    // The program folder is empty, so no manual lies beside the program.
    const QTemporaryDir program;
    auto window = StartedWindow(varno, program.path());
    // Counted beforehand, to show that no window or message appears.
    const auto topLevels = QApplication::topLevelWidgets().size();
    const EditorState before = window->State();
    Control<QAction>(*window, "AjudaLX").trigger();
    QVERIFY(desktop_.opened.isEmpty());
    QCOMPARE(QApplication::topLevelWidgets().size(), topLevels);
    QCOMPARE(window->State().LayoutCodes, before.LayoutCodes);
  }

  // A prefix of its own in a temporary folder: the program in <libdir>/velmar, the installed
  // manual in <datadir>/doc/lavrix, the system's one elsewhere.
  void theManualFoundIsTheFirstThatExists_data() {
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QString>("found");
    // These paths are relative to the temporary prefix. The library and data folders come from the
    // build's install settings.
    const QString beside = VELMAR_INSTALL_LIBDIR "/velmar/Manual Lavrix.pdf";
    const QString installed = VELMAR_INSTALL_DATADIR "/doc/lavrix/Manual Lavrix.pdf";
    const QString system = "system/Manual Lavrix.pdf";
    QTest::newRow("beside the program") << QStringList{beside, installed, system} << beside;
    QTest::newRow("installed") << QStringList{installed, system} << installed;
    QTest::newRow("system") << QStringList{system} << system;
    // When no file is present the lookup gives an empty string, which the test compares as a null
    // QString.
    QTest::newRow("none") << QStringList{} << QString();
  }
  void theManualFoundIsTheFirstThatExists() {
    QFETCH(QStringList, present);
    QFETCH(QString, found);
    const QTemporaryDir prefix;
    for (const QString& manual : present) {
      // Each manual's folder is made under the prefix and the file is left empty, since only its
      // existence counts.
      QVERIFY(QDir(prefix.path()).mkpath(QFileInfo(manual).path()));
      QFile file(prefix.filePath(manual));
      QVERIFY(file.open(QIODevice::WriteOnly));
    }
    // The program folder is <prefix>/<libdir>/velmar. The system candidate is passed separately as
    // the second argument.
    const QString program = prefix.filePath(VELMAR_INSTALL_LIBDIR "/velmar");
    const QString result = FindManual(program, prefix.filePath("system/Manual Lavrix.pdf"));
    // The result is made relative to the prefix so it can be compared with the row's path. In the
    // "none" row both sides are null.
    QCOMPARE(result.isEmpty() ? QString() : QDir(prefix.path()).relativeFilePath(result), found);
  }

  // The about box names the same manual.
  void helpOpensTheManualBesideTheProgram() {
    const QTemporaryDir program;
    const QString manual = QDir(program.path()).filePath("Manual Lavrix.pdf");
    QFile file(manual);
    // An empty file is enough for the manual to exist.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    FakeVarno varno;
    auto window = StartedWindow(varno, program.path());
    Control<QAction>(*window, "AjudaLX").trigger();
    // Exactly one URL is opened: the local-file URL of the manual beside the program.
    QCOMPARE(desktop_.opened, QList<QUrl>{QUrl::fromLocalFile(manual)});
    Control<QAction>(*window, "SobreLX").trigger();
    // The disclaimer label gives the same found path after a fixed prefix.
    QCOMPARE(Control<QLabel>(*Shown("FormSobre").first(), "lblDisclaimer").text(),
             "Manual do usuário: " + manual);
  }

  void libraryMessagesShowAsDialogs_data() {
    QTest::addColumn<bool>("fromAnotherThread");
    QTest::newRow("window thread") << false;
    QTest::newRow("library thread") << true;
  }

  void libraryMessagesShowAsDialogs() {
    QFETCH(bool, fromAnotherThread);
    // This object stays in scope for the whole time that messageBoxes().show runs below.
    const LibraryMessageBoxes messageBoxes;
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    // Read and dismiss the dialog once it is up.
    std::function<void()> answer = [&] {
      // Polls every 10 ms until a QMessageBox is the active modal widget, then records it and
      // accepts it. On the window thread the timer can fire only inside the dialog's own event
      // loop.
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box) {
        // The timer takes a copy, but that copy refers to answer through the reference capture, so
        // answer must outlive every retry.
        QTimer::singleShot(10, answer);
        return;
      }
      text = box->text();
      title = box->windowTitle();
      icon = box->icon();
      box->accept();
    };
    QTimer::singleShot(10, answer);
    const auto show = [] {
      velmar::platform::messageBoxes().show("LoadLibrary Failed", "Varno",
                                            velmar::platform::MessageIcon::Warning);
    };
    // The test thread keeps processing events inside QTRY_VERIFY, so the box can be shown and
    // answered. The join comes only after the text has arrived.
    if (fromAnotherThread) {
      std::thread library(show);
      QTRY_VERIFY(!text.isEmpty());
      library.join();
    } else {
      // On the window thread, show returns only after the box is accepted, so the fields are
      // already filled.
      show();
    }
    QCOMPARE(text, "LoadLibrary Failed");
    QCOMPARE(title, "Varno");
    QCOMPARE(icon, QMessageBox::Warning);
  }

 private:
  // Receives file URLs during every test.
  UrlRecorder desktop_;
};

}  // namespace lavrix::testing

VELMAR_QTEST_MAIN(lavrix::testing::HelpWindowTest)
#include "help_window_test.moc"
