// "Testar teclado" driven by its controls' names, through the real dorvel_32 into a virtual USB
// keyboard.
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTest>
#include <functional>

#include "core/varno_binding.h"
#include "file_window_fixture.h"
#include "keyboard_test/card_read.h"
#include "keyboard_test/dorvel_binding.h"
#include "keyboard_test/keyboard_commands.h"
#include "keyboard_test/platform_host_keyboard.h"
#include "modal_script.h"
#include "platform/velmar_sim.h"
#include "tests/keyboard_test/sim_keyboard.h"
#include "tests/support/sim_qtest_main.h"
#include "window/keyboard_test_window.h"
#include "window_fixture.h"

namespace lavrix::testing {
namespace {

// The library stays loaded for the whole process, as Varno keeps it in the editor: hooks it
// installed must not outlive its code.
const std::shared_ptr<DorvelBinding>& Dorvel() {
  // Allocated and never deleted, so no destructor runs at exit and the library is not unloaded
  // while its hooks may remain.
  static auto* dorvel =
      new std::shared_ptr<DorvelBinding>(std::make_shared<DorvelBinding>(DeliverablesAnchor()));
  return *dorvel;
}

// By default each window shares the one binding. A test may pass its own DorvelCalls, as the
// missing-library test does.
std::unique_ptr<KeyboardTestWindow> OpenTestWindow(std::shared_ptr<DorvelCalls> dorvel = Dorvel()) {
  auto window = std::make_unique<KeyboardTestWindow>(std::move(dorvel),
                                                     std::make_shared<PlatformHostKeyboard>());
  window->show();
  return window;
}

QString Log(const QWidget& window) {
  // The command log. Each entry is the call, an arrow and its outcome, as the expected strings
  // show.
  return Control<QPlainTextEdit>(window, "TxtLog").toPlainText();
}

bool HasState(const std::string& line) {
  // SimState() is read line by line. The newline keeps "beeper=1" from matching "beeper=10".
  return SimState().find(line + "\n") != std::string::npos;
}

// Resets the keyboard has begun.
int Resets() {
  const std::string state = SimState();
  const std::string key = "resets=";
  const std::size_t at = state.find(key);
  // Gives 0 when there is no "resets=" line. Otherwise stoi reads the digits after the key and
  // stops at the newline, so "resets=3\n" gives 3.
  return at == std::string::npos ? 0 : std::stoi(state.substr(at + key.size()));
}

void Check(QWidget& window, const QString& name, bool checked) {
  // setChecked emits toggled only when the state changes, so checking a box that is already
  // checked sends no command.
  Control<QCheckBox>(window, name).setChecked(checked);
}

// Writes nothing; lets the test act at the first block, at the write's end and at Varno's close.
class ActingVarno : public FakeVarno {
 public:
  VarnoCall GravaBloco512(std::int32_t address, std::int32_t c1, std::int32_t c2, std::int32_t c3,
                          std::int32_t c4, std::int32_t c5) override {
    // blocks is read before FakeVarno's call, so this fires at the first block of a write, while
    // blocks is still 0.
    if (blocks == 0 && atFirstBlock) atFirstBlock();
    return FakeVarno::GravaBloco512(address, c1, c2, c3, c4, c5);
  }
  VarnoCall TerminaGravacao() override {
    if (atWriteEnd) atWriteEnd();
    return FakeVarno::TerminaGravacao();
  }
  VarnoCall CloseVarno() override {
    if (atClose) atClose();
    return FakeVarno::CloseVarno();
  }
  // A callback left unset is skipped, so without callbacks this class behaves as FakeVarno.
  std::function<void()> atFirstBlock;
  std::function<void()> atWriteEnd;
  std::function<void()> atClose;
};

// The USB keyboard's input may not be read; the rest as on the PC.
class InputRefused : public HostKeyboard {
 public:
  std::optional<UsbIds> DorvelUsbIds() override { return host_.DorvelUsbIds(); }
  std::optional<LockLights> ReadLockLights() override { return host_.ReadLockLights(); }
  // The only member that differs from PlatformHostKeyboard: access to input is always reported as
  // refused.
  bool InputAccessRefused() override { return true; }
  std::uint64_t ReportsNotTaken() override { return host_.ReportsNotTaken(); }
  bool UsbKeyboardDenied() override { return host_.UsbKeyboardDenied(); }

 private:
  PlatformHostKeyboard host_;
};

KeyboardTestWindow* TestWindowOf(GravaForm& editor) {
  // The window opened from the menu is a child of the editor and is found by type. The result is
  // null if the action made none.
  Control<QAction>(editor, "TestarTeclado").trigger();
  return editor.findChild<KeyboardTestWindow*>();
}

// The real Varno, kept loaded for the whole process as the program keeps it.
VarnoBinding& DeliveredVarno() {
  // Never deleted, so no destructor closes the real Varno at exit.
  static auto* varno = new VarnoBinding(DeliverablesAnchor());
  return *varno;
}

}  // namespace

class KeyboardTestWindowTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    // A simulated USB keyboard is attached for all tests. The AT test swaps it out and puts it
    // back.
    VelmarSimAttach("usb-dorvel");
    // As Varno does when the editor starts.
    Dorvel()->OpenDorvel();
  }

  void eachControlReachesTheKeyboard_data() {
    // Each row gives an action on the window, a text the log must come to contain, and a line the
    // simulated keyboard's state must then hold. An empty state skips that last check.
    QTest::addColumn<std::function<void(QWidget&)>>("use");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<QString>("state");
    // name is captured by value. It points at a string literal, which outlives every row.
    auto check = [](const char* name, bool on) {
      return std::function<void(QWidget&)>([=](QWidget& w) { Check(w, name, on); });
    };
    QTest::newRow("ChkBip") << check("ChkBip", true) << "BeepOn(1) → feito"
                            << "beeper=1";
    QTest::newRow("ChkClique") << check("ChkClique", true) << "BeepKeyOn(1) → feito"
                               << "key_click=1";
    // Unchecking is what sends the command here, so this box must start out checked. The same
    // holds for ChkTrilha2.
    QTest::newRow("ChkRepeticao") << check("ChkRepeticao", false)
                                  << "AutoRepeatOnOff(0) → 1 (o teclado recebeu)"
                                  << "auto_repeat=0";
    QTest::newRow("CmdBrilho") << std::function<void(QWidget&)>([](QWidget& w) {
      Control<QSpinBox>(w, "SpnBrilho").setValue(5);
      Click(w, "CmdBrilho");
    }) << "LcdSetBright(5) → 1 (o teclado recebeu)"
                               << "brightness=5";
    QTest::newRow("CboCursor") << std::function<void(QWidget&)>([](QWidget& w) {
      auto& cursor = Control<QComboBox>(w, "CboCursor");
      cursor.setCurrentIndex(2);
      // setCurrentIndex does not emit activated, which only a user's choice emits, so the test
      // emits it itself.
      emit cursor.activated(2);
    }) << "ModoCursor(2) → feito"
                               << "cursor=1,0";
    QTest::newRow("ChkLeitor") << check("ChkLeitor", true) << "SetCard(1) → feito"
                               << "card_framing=1";
    QTest::newRow("ChkTrilha2") << check("ChkTrilha2", false)
                                << "CardTrackOnOff(0, 2) → 1 (o teclado recebeu)"
                                << "card_tracks=1,0,1";
    QTest::newRow("ChkTeclaOperador") << check("ChkTeclaOperador", true) << "SetOpKey(1) → feito"
                                      << "operator_key=1";
    QTest::newRow("ChkCheckSum") << check("ChkCheckSum", true)
                                 << "ShowFirmCheckSum(1) → 1 (o teclado recebeu)"
                                 << "show_checksum=1";
    QTest::newRow("ChkEco") << check("ChkEco", true) << "SetEcho(1, 0) → feito"
                            << "";
    QTest::newRow("CmdLimpar") << std::function<void(QWidget&)>([](QWidget& w) {
      Click(w, "CmdLimpar");
    }) << "FormFeed() → feito"
                               << "";
  }
  // A fresh window for each row, on the shared binding.
  void eachControlReachesTheKeyboard() {
    QFETCH(std::function<void(QWidget&)>, use);
    QFETCH(QString, logged);
    QFETCH(QString, state);
    auto window = OpenTestWindow();
    use(*window);
    // Polled, because the command's outcome reaches the log later.
    QTRY_VERIFY(Log(*window).contains(logged));
    if (!state.isEmpty()) QVERIFY(HasState(state.toStdString()));
  }

  void theLinesAreShownOnTheDisplay() {
    auto window = OpenTestWindow();
    Control<QLineEdit>(*window, "TxtLinha1").setText("CAIXA LIVRE");
    Control<QLineEdit>(*window, "TxtLinha2").setText("BOM DIA");
    Click(*window, "CmdMostrar");
    QTRY_VERIFY(Log(*window).contains("DispStr(\"BOM DIA\") → DispStr: 1"));
    // Each line is padded with spaces to 20 characters, the most the first field accepts.
    QCOMPARE(QString::fromStdString(SimDisplay()), "CAIXA LIVRE         \nBOM DIA             \n");
    QCOMPARE(Control<QLineEdit>(*window, "TxtLinha1").maxLength(), 20);
  }

  void theLockLightsFollowAndAreReadBack() {
    // All lock keys are off before the window opens, so the lights read back start off.
    VelmarSimSetLockKeys(0);
    auto window = OpenTestWindow();
    Check(*window, "ChkNumLock", true);
    QTRY_COMPARE(Control<QLabel>(*window, "LblLuzes").text(), "Num Lock aceso, Caps Lock apagado");
    Check(*window, "ChkCapsLock", true);
    QTRY_COMPARE(Control<QLabel>(*window, "LblLuzes").text(), "Num Lock aceso, Caps Lock aceso");
    // With both lights on the simulator reports 3, and with both off it reports 0.
    QCOMPARE(VelmarSimLockKeys(), 3);
    Check(*window, "ChkNumLock", false);
    Check(*window, "ChkCapsLock", false);
    QTRY_COMPARE(VelmarSimLockKeys(), 0);
  }

  void theKeyboardSwitchedOffWarnsAndComesBack() {
    auto window = OpenTestWindow();
    // A real mouse click, so the box emits clicked as it would for a user.
    QTest::mouseClick(&Control<QCheckBox>(*window, "ChkTecladoLigado"), Qt::LeftButton);
    QVERIFY(Control<QLabel>(*window, "LblAvisoTeclado").isVisible());
    QTRY_VERIFY(HasState("keyboard=0"));
    // The keyboard comes back on by itself, which is given up to 15 s.
    QTRY_VERIFY_WITH_TIMEOUT(HasState("keyboard=1"), 15000);
    QTRY_VERIFY(Control<QCheckBox>(*window, "ChkTecladoLigado").isChecked());
    QVERIFY(!Control<QLabel>(*window, "LblAvisoTeclado").isVisible());
  }

  void aCardPassedIsShownMaskedOrWholeOnRequest() {
    auto window = OpenTestWindow();
    Click(*window, "CmdPasseCartao");
    QCOMPARE(Control<QLabel>(*window, "LblCartao").text(), "Passe um cartão...");
    // Listening since the window opened; the reader on after that.
    QTRY_VERIFY(Log(*window).contains("GetMCRMsg() → cartões ouvidos\nSetCard(1) → feito"));
    // The card's text as typed by the simulator, ending in a carriage return.
    VelmarSimType("[5500005555555559]2701\r");
    // By default the first track keeps its first six and last four digits, and the six digits
    // between are shown as asterisks.
    QTRY_COMPARE(Control<QLabel>(*window, "LblCartao").text(),
                 "Cartão lido: 22 bytes\nTexto: [550000******5559]2701\n"
                 "Trilha 1: 550000******5559\nTrilha 2: 2701");
    // With ChkCartaoInteiro checked, the next card is shown unmasked.
    Check(*window, "ChkCartaoInteiro", true);
    VelmarSimType("[5500005555555559]2701\r");
    QTRY_COMPARE(Control<QLabel>(*window, "LblCartao").text(),
                 "Cartão lido: 22 bytes\nTexto: [5500005555555559]2701\n"
                 "Trilha 1: 5500005555555559\nTrilha 2: 2701");
  }

  void withTheKeyboardInputUnreadableNoCardIsAwaited() {
    // Built directly with InputRefused in place of the platform host keyboard.
    auto window = std::make_unique<KeyboardTestWindow>(Dorvel(), std::make_shared<InputRefused>());
    window->show();
    Click(*window, "CmdPasseCartao");
    QCOMPARE(Control<QLabel>(*window, "LblCartao").text(),
             QString::fromUtf8(kCardInputRefused.data(), kCardInputRefused.size()));
    // The reader is left off when no card can be read.
    QVERIFY(!Control<QCheckBox>(*window, "ChkLeitor").isChecked());
  }

  // Switched off in the test window, the keyboard is on again, and the test done with the
  // libraries, before the editor closes them.
  void quittingSwitchesTheKeyboardBackOnBeforeTheLibrariesClose() {
    ActingVarno varno;
    // ActingVarno lets the test look at the moment the editor closes Varno.
    auto editor = StartedWindow(varno, VELMAR_OUTPUT_DIR, DeliverablesAnchor());
    KeyboardTestWindow* window = TestWindowOf(*editor);
    QTest::mouseClick(&Control<QCheckBox>(*window, "ChkTecladoLigado"), Qt::LeftButton);
    QTRY_VERIFY(HasState("keyboard=0"));
    bool keyboardOn = false;
    qsizetype testWindows = -1;
    // At that moment, records whether the keyboard is on again and how many test windows are left.
    varno.atClose = [&] {
      keyboardOn = HasState("keyboard=1");
      testWindows = editor->findChildren<KeyboardTestWindow*>().size();
    };
    // close returns true once the editor has accepted closing.
    QVERIFY(editor->close());
    QVERIFY(keyboardOn);
    QCOMPARE(testWindows, 0);
  }

  // The test's commands wait while the layout is written; a reset under way refuses the write,
  // and the editor closes only once the reset is over.
  void aWriteAndTheTestCommandsTakeTurns() {
    ActingVarno varno;
    auto editor = StartedWindow(varno, VELMAR_OUTPUT_DIR, DeliverablesAnchor());
    KeyboardTestWindow* window = TestWindowOf(*editor);
    // Turned on and then off, so BeepOn(0) in the log shows the window reaching the keyboard and
    // the beeper starts the write off.
    Check(*window, "ChkBip", true);
    Check(*window, "ChkBip", false);
    QTRY_VERIFY(Log(*window).contains("BeepOn(0)"));
    // A beep is asked for during the first block. The menu action for the test window is disabled
    // while the write runs.
    varno.atFirstBlock = [&] {
      Check(*window, "ChkBip", true);
      QVERIFY(!Control<QAction>(*editor, "TestarTeclado").isEnabled());
    };
    bool beepDuringWrite = true;
    varno.atWriteEnd = [&] {
      // With events processed for 200 ms at the write's end, the beep must still not have reached
      // the keyboard.
      QTest::qWait(200);
      beepDuringWrite = HasState("beeper=1");
    };
    // Answers the editor's dialogs while Command1 writes the layout.
    ModalScript user;
    Click(*editor, "Command1");
    // Click returns only after the whole write.
    QCOMPARE(varno.writeEnds, 1);
    QVERIFY(!beepDuringWrite);
    // The beep asked for during the write goes out after it.
    QTRY_VERIFY(HasState("beeper=1"));
    QVERIFY(Control<QAction>(*editor, "TestarTeclado").isEnabled());

    const int resets = Resets();
    Click(*window, "CmdReset");
    // Waits until the reset has begun, so the next write meets it under way.
    QTRY_COMPARE(Resets(), resets + 1);
    const int blocks = varno.blocks;
    const MessageLog messages;
    Click(*editor, "Command1");
    // No block was written, so the write was refused.
    QCOMPARE(varno.blocks, blocks);
    QCOMPARE(messages.Since(), std::vector<std::string>{
                                   "Lavrix Velmar: Aguarde o fim do comando do teste do teclado."});
    qsizetype testWindows = -1;
    // Records how many test windows remain when Varno closes. The close itself waits for the
    // reset.
    varno.atClose = [&] { testWindows = editor->findChildren<KeyboardTestWindow*>().size(); };
    QVERIFY(editor->close());
    QCOMPARE(testWindows, 0);
  }

  void theOperatorKeyIsReadBack() {
    auto window = OpenTestWindow();
    Check(*window, "ChkTeclaOperador", true);
    // The operator key is on before anything is typed.
    QTRY_VERIFY(Log(*window).contains("SetOpKey(1)"));
    // "!" and then "x" are typed, and only "x" is expected back as the operator key.
    VelmarSimType("!x");
    Click(*window, "CmdLerTeclaOperador");
    QTRY_COMPARE(Control<QLabel>(*window, "LblTeclaOperador").text(),
                 "Última tecla de operador: 'x'");
  }

  void theKeyboardThatAnswersIsShownAndTheLogCopied() {
    auto window = OpenTestWindow();
    // The vendor and product as the simulated USB keyboard reports them.
    QTRY_COMPARE(Control<QLabel>(*window, "LblTeclado").text(),
                 "Teclado: USB (fornecedor 1753, produto 0101)");
    Check(*window, "ChkBip", true);
    QTRY_VERIFY(!Log(*window).isEmpty());
    Click(*window, "CmdCopiarLog");
    // The clipboard receives the whole log.
    QCOMPARE(QApplication::clipboard()->text(), Log(*window));
  }

  void withoutTheLibraryTheWindowSaysSo() {
    auto window =
        OpenTestWindow(std::make_shared<DorvelBinding>(reinterpret_cast<const void*>(&HasState)));
    QTRY_COMPARE(Control<QLabel>(*window, "LblTeclado").text(),
                 "Teclado: " + QString::fromUtf8(kDorvelMissing.data(), kDorvelMissing.size()));
    Check(*window, "ChkBip", true);
    // Commands fail with the same message, which ends the log.
    QTRY_VERIFY(
        Log(*window).endsWith(QString::fromUtf8(kDorvelMissing.data(), kDorvelMissing.size())));
  }

  // Each byte sent to an AT keyboard makes the system probe it again and lose typed keys.
  void anAtKeyboardIsAskedOnlyWhenItsAnswerCanHaveChanged() {
    // The USB keyboard is replaced by an AT one and the library reopened. The traffic is cleared,
    // so only this window's bytes are counted.
    VelmarSimDetach("usb-dorvel");
    VelmarSimAttach("at-dorvel");
    Dorvel()->OpenDorvel();
    VelmarSimClearTraffic("at-dorvel");
    {
      auto window = OpenTestWindow();
      QTRY_COMPARE(Control<QLabel>(*window, "LblTeclado").text(), "Teclado: AT");
      // During 2.5 s with nothing changed, no further byte may be sent.
      QTest::qWait(2500);
      // Opening the window sends one byte.
      QCOMPARE(SimTraffic("at-dorvel"), std::vector<std::uint8_t>({0xE8}));
      Click(*window, "CmdVerificar");
      // Verifying sends the same byte once more.
      QTRY_COMPARE(SimTraffic("at-dorvel"), std::vector<std::uint8_t>({0xE8, 0xE8}));
      Click(*window, "CmdReset");
      // A reset adds 0xFF and then 0xE8 again. Up to 15 s is allowed for it.
      QTRY_VERIFY_WITH_TIMEOUT(SimTraffic("at-dorvel").size() == 4, 15000);
      QCOMPARE(SimTraffic("at-dorvel"), std::vector<std::uint8_t>({0xE8, 0xE8, 0xFF, 0xE8}));
      QCOMPARE(Control<QLabel>(*window, "LblTeclado").text(), "Teclado: AT");
    }
    // The USB keyboard is restored for the tests that follow.
    VelmarSimDetach("at-dorvel");
    VelmarSimAttach("usb-dorvel");
    Dorvel()->OpenDorvel();
  }

  // Last: closing Varno closes the library for the rest of the process.
  void afterTheWindowAndAResetTheEditorStillWrites() {
    GravaFormOptions options{0, VELMAR_OUTPUT_DIR};
    options.libraryAnchor = DeliverablesAnchor();
    // The real Varno instead of FakeVarno, so the final write goes through the library to the
    // keyboard.
    auto editor = std::make_unique<GravaForm>(DeliveredVarno(), options);
    editor->Form_Load();
    editor->show();
    Control<QAction>(*editor, "TestarTeclado").trigger();
    // Triggered twice, yet only one test window results.
    Control<QAction>(*editor, "TestarTeclado").trigger();
    const auto windows = editor->findChildren<KeyboardTestWindow*>();
    QCOMPARE(windows.size(), 1);
    // QPointer becomes null when the window is deleted, which is polled for after the close.
    QPointer<KeyboardTestWindow> window = windows[0];
    QVERIFY(window->isVisible());
    const int resets = Resets();
    Click(*window, "CmdReset");
    // The reset's progress bar shows while the reset runs.
    QVERIFY(Control<QWidget>(*window, "BarReset").isVisible());
    QTRY_VERIFY2_WITH_TIMEOUT(Log(*window).contains("Reset() → feito"), qPrintable(Log(*window)),
                              15000);
    QCOMPARE(Resets(), resets + 1);
    // Closed while a reset runs: the window waits for it, so that no call of the test comes
    // after it.
    Click(*window, "CmdReset");
    // Waits until the second reset has begun before closing.
    QTRY_COMPARE(Resets(), resets + 2);
    window->close();
    QTRY_VERIFY(window.isNull());

    ModalScript user;
    Click(*editor, "Command1");
    // A write through the real library is given up to 30 s. Its only box reports success.
    QTRY_COMPARE_WITH_TIMEOUT(user.boxes.size(), 1u, 30000);
    QCOMPARE(user.boxes[0].text, "Gravação efetuado com sucesso.");
    editor->close();
  }
};

}  // namespace lavrix::testing

VELMAR_QTEST_MAIN(lavrix::testing::KeyboardTestWindowTest)
#include "keyboard_test_window_test.moc"
