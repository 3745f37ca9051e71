/*
 * Builds the keyboard test window from six group boxes whose controls each turn a user action into
 * one TestCommand passed to the session through Send. The session and the card watch report from
 * other threads; each report is handed to Relay, which queues it onto this window's thread, where
 * ShowOutcome, ShowPresence and ShowCard update labels and the log. Shutdown keeps one order, both
 * on close and in the destructor: the relay stops first so that no report lands on a window that
 * is going, then the card watch stops, then the session ends. A reset runs a progress bar driven
 * by elapsed time until the reset's outcome comes back.
 */
#include "window/keyboard_test_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <functional>
#include <mutex>

#include "keyboard_test/card_read.h"
#include "keyboard_test/keyboard_commands.h"

namespace lavrix {
namespace {

// The reset bar spans 7000 ms and is refreshed every 100 ms, about 70 steps.
constexpr int kResetMilliseconds = 7000;
constexpr int kResetStepMilliseconds = 100;
constexpr std::chrono::seconds kPresenceInterval{1};
// Handed to the session's Pause; PauseCommands returns its answer.
constexpr std::chrono::milliseconds kPausePatience{1500};
// Closing waits this long in silence before showing "Aguarde…" and polling.
constexpr std::chrono::milliseconds kQuickFinish{200};
constexpr int kFinishPollMilliseconds = 50;

QString Text(const std::string& text) {
  return QString::fromStdString(text);
}

template <typename T>
T* Named(T* widget, const QString& name) {
  widget->setObjectName(name);
  return widget;
}

QCheckBox* Switch(const QString& name, const QString& caption, bool checked = false) {
  auto* box = Named(new QCheckBox(caption), name);
  box->setChecked(checked);
  return box;
}

}  // namespace

// Hands work from the session's and the card listener's threads to the window's thread, until
// the window is going.
class KeyboardTestWindow::Relay {
 public:
  explicit Relay(QObject* target) : target_(target) {}
  // The mutex is held across the check and the queued invoke, so Stop cannot clear target_ between
  // the two; once Stop has run, every later Post is dropped.
  void Post(std::function<void()> work) {
    std::lock_guard lock(mutex_);
    // A functor queued on the target runs later in the target's thread, never in the caller's.
    if (target_) QMetaObject::invokeMethod(target_, std::move(work), Qt::QueuedConnection);
  }
  void Stop() {
    std::lock_guard lock(mutex_);
    target_ = nullptr;
  }

 private:
  std::mutex mutex_;
  QObject* target_;
};

KeyboardTestWindow::KeyboardTestWindow(std::shared_ptr<DorvelCalls> dorvel,
                                       std::shared_ptr<HostKeyboard> host, QWidget* parent)
    : QWidget(parent, Qt::Window), relay_(std::make_shared<Relay>(this)), host_(host) {
  setObjectName("FormTestarTeclado");
  setWindowTitle("Testar teclado");

  presence_ = Named(new QLabel("Teclado: procurando..."), "LblTeclado");
  auto* check = Named(new QPushButton("&Verificar"), "CmdVerificar");
  // session_ is set only further down in this constructor; a click can reach this lambda only
  // after the constructor has returned.
  connect(check, &QPushButton::clicked, this, [this] { session_->CheckPresence(); });
  auto* top = new QHBoxLayout;
  top->addWidget(presence_);
  top->addWidget(check);
  top->addStretch();
  auto* grid = new QGridLayout;
  grid->addWidget(BuildDisplayFrame(), 0, 0);
  grid->addWidget(BuildKeyboardFrame(), 0, 1);
  grid->addWidget(BuildCardFrame(), 1, 0);
  auto* right = new QVBoxLayout;
  right->addWidget(BuildLightsFrame());
  right->addWidget(BuildFirmwareFrame());
  right->addStretch();
  grid->addLayout(right, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(grid);
  layout->addWidget(BuildLogFrame(), 1);

  // Each tick reads resetClock_ rather than counting ticks, so late ticks do not slow the bar.
  resetTimer_ = new QTimer(this);
  resetTimer_->setInterval(kResetStepMilliseconds);
  connect(resetTimer_, &QTimer::timeout, this, &KeyboardTestWindow::StepResetProgress);

  // The callbacks hold the relay by shared_ptr, so it outlives the window if a callback runs after
  // destruction; since target_ is null by then, the raw `this` is never used.
  std::shared_ptr<Relay> relay = relay_;
  session_.emplace(dorvel, std::move(host),
                   SessionReports{[this, relay](const CommandOutcome& outcome) {
                                    relay->Post([this, outcome] { ShowOutcome(outcome); });
                                  },
                                  [this, relay](const KeyboardPresence& presence) {
                                    relay->Post([this, presence] { ShowPresence(presence); });
                                  },
                                  [this, relay](std::size_t notSent) {
                                    relay->Post([this, notSent] {
                                      log_->appendPlainText(Text(StoppedText(notSent)));
                                    });
                                  }});
  // Starting the card watch is itself a command sent through the session; its cards come back
  // through the relay.
  Send(StartCardWatch(cards_, [this, relay](const CardRead& card) {
    relay->Post([this, card] { ShowCard(card); });
  }));
  session_->WatchPresence(kPresenceInterval);
}

// Same order as closeEvent; the session is destroyed here, before the remaining members.
KeyboardTestWindow::~KeyboardTestWindow() {
  relay_->Stop();
  cards_->Stop();
  session_.reset();
}

bool KeyboardTestWindow::PauseCommands() {
  // Long enough for a presence check or a display command, not for a reset.
  return session_->Pause(kPausePatience);
}

void KeyboardTestWindow::ResumeCommands() {
  session_->Resume();
}

void KeyboardTestWindow::closeEvent(QCloseEvent* event) {
  relay_->Stop();
  cards_->Stop();
  session_->Close();
  // When the worker is not done within 200 ms, "Aguarde…" is shown and every direct child except
  // the presence label is disabled. A local event loop then polls every 50 ms with a zero wait
  // until the worker finishes.
  if (!session_->WaitFinished(kQuickFinish)) {
    presence_->setText("Aguarde…");
    for (QWidget* child : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      if (child != presence_) child->setEnabled(false);
    QEventLoop loop;
    QTimer poll;
    connect(&poll, &QTimer::timeout, &loop, [this, &loop] {
      if (session_->WaitFinished(std::chrono::milliseconds(0))) loop.quit();
    });
    poll.start(kFinishPollMilliseconds);
    // User input is excluded so nothing can be clicked during the wait, while painting and the
    // poll timer keep running.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
  }
  QWidget::closeEvent(event);
}

QWidget* KeyboardTestWindow::BuildDisplayFrame() {
  auto* frame = Named(new QGroupBox("Display"), "FrameDisplay");
  line1_ = Named(new QLineEdit, "TxtLinha1");
  line2_ = Named(new QLineEdit, "TxtLinha2");
  for (QLineEdit* line : {line1_, line2_}) {
    // Each line holds at most kDisplayColumns characters, the same cap for both.
    line->setMaxLength(static_cast<int>(kDisplayColumns));
    line->setFont(QFont("Monospace"));
  }
  line1_->setText("VELMAR");
  line2_->setText("TESTE DO DISPLAY");
  auto* show = Named(new QPushButton("&Mostrar"), "CmdMostrar");
  auto* clear = Named(new QPushButton("&Limpar"), "CmdLimpar");
  brightness_ = Named(new QSpinBox, "SpnBrilho");
  // Brightness ranges over 0 to 15 and starts at 15.
  brightness_->setRange(0, 15);
  brightness_->setValue(15);
  auto* setBrightness = Named(new QPushButton("&Brilho"), "CmdBrilho");
  cursor_ = Named(new QComboBox, "CboCursor");
  cursor_->addItems({"Cursor oculto", "Oculto, piscando", "Cursor visível", "Visível, piscando"});

  connect(show, &QPushButton::clicked, this,
          [this] { Send(ShowLines(line1_->text().toStdString(), line2_->text().toStdString())); });
  connect(clear, &QPushButton::clicked, this, [this] { Send(ClearDisplay()); });
  connect(setBrightness, &QPushButton::clicked, this,
          [this] { Send(SetBrightness(brightness_->value())); });
  // activated fires only on a user's choice; the combo index 0 to 3 is passed as the cursor mode.
  connect(cursor_, &QComboBox::activated, this, [this](int mode) { Send(SetCursorMode(mode)); });

  auto* layout = new QGridLayout(frame);
  layout->addWidget(new QLabel("Linha 1"), 0, 0);
  layout->addWidget(line1_, 0, 1, 1, 2);
  layout->addWidget(new QLabel("Linha 2"), 1, 0);
  layout->addWidget(line2_, 1, 1, 1, 2);
  layout->addWidget(show, 2, 1);
  layout->addWidget(clear, 2, 2);
  layout->addWidget(brightness_, 3, 1);
  layout->addWidget(setBrightness, 3, 2);
  layout->addWidget(cursor_, 4, 1, 1, 2);
  return frame;
}

QWidget* KeyboardTestWindow::BuildKeyboardFrame() {
  auto* frame = Named(new QGroupBox("Teclado"), "FrameTeclado");
  auto* beep = Switch("ChkBip", "Bip");
  auto* click = Switch("ChkClique", "Clique das teclas");
  auto* repeat = Switch("ChkRepeticao", "Repetição automática", true);
  keyboardOn_ = Switch("ChkTecladoLigado", "Teclado ligado", true);
  keyboardWarning_ = Named(new QLabel("Desligado, o teclado não digita nada; ele volta a ligar "
                                      "sozinho em 10 s."),
                           "LblAvisoTeclado");
  keyboardWarning_->setWordWrap(true);
  keyboardWarning_->setVisible(false);

  connect(beep, &QCheckBox::toggled, this, [this](bool on) { Send(SwitchBeeper(on)); });
  connect(click, &QCheckBox::toggled, this, [this](bool on) { Send(SwitchKeyClick(on)); });
  connect(repeat, &QCheckBox::toggled, this, [this](bool on) { Send(SwitchAutoRepeat(on)); });
  // clicked, unlike toggled, is not emitted by setChecked, so ShowOutcome can tick this box
  // without sending SwitchKeyboard again.
  connect(keyboardOn_, &QCheckBox::clicked, this, &KeyboardTestWindow::SwitchKeyboard);

  auto* layout = new QVBoxLayout(frame);
  for (QWidget* widget :
       {static_cast<QWidget*>(beep), static_cast<QWidget*>(click), static_cast<QWidget*>(repeat),
        static_cast<QWidget*>(keyboardOn_), static_cast<QWidget*>(keyboardWarning_)}) {
    layout->addWidget(widget);
  }
  layout->addStretch();
  return frame;
}

QWidget* KeyboardTestWindow::BuildLightsFrame() {
  auto* frame = Named(new QGroupBox("Luzes"), "FrameLuzes");
  auto* num = Switch("ChkNumLock", "Num Lock");
  auto* caps = Switch("ChkCapsLock", "Caps Lock");
  lights_ = Named(new QLabel, "LblLuzes");
  connect(num, &QCheckBox::toggled, this, [this](bool on) { Send(SwitchNumLock(on)); });
  connect(caps, &QCheckBox::toggled, this, [this](bool on) { Send(SwitchCapsLock(on)); });
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(num);
  layout->addWidget(caps);
  layout->addWidget(lights_);
  return frame;
}

QWidget* KeyboardTestWindow::BuildCardFrame() {
  auto* frame = Named(new QGroupBox("Leitor de cartão e tecla de operador"), "FrameCartao");
  auto* reader = Switch("ChkLeitor", "Leitor ligado");
  auto* tracks = new QHBoxLayout;
  // Tracks are numbered 1 to 3, and each box's lambda captures its own number.
  for (int track = 1; track <= 3; ++track) {
    auto* box = Switch(QString("ChkTrilha%1").arg(track), QString("Trilha %1").arg(track), true);
    connect(box, &QCheckBox::toggled, this,
            [this, track](bool on) { Send(SwitchCardTrack(track, on)); });
    tracks->addWidget(box);
  }
  auto* echo = Switch("ChkEco", "Eco no display");
  auto* mask = Switch("ChkEcoMascara", "Eco como *");
  auto* pass = Named(new QPushButton("&Passe um cartão"), "CmdPasseCartao");
  wholeCard_ = Switch("ChkCartaoInteiro", "Mostrar cartão inteiro");
  card_ = Named(new QLabel, "LblCartao");
  card_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  card_->setWordWrap(true);
  auto* operatorKey = Switch("ChkTeclaOperador", "Tecla de operador");
  auto* readKey = Named(new QPushButton("&Ler tecla de operador"), "CmdLerTeclaOperador");
  operatorKey_ = Named(new QLabel, "LblTeclaOperador");

  connect(reader, &QCheckBox::toggled, this, [this](bool on) { Send(SwitchCardReader(on)); });
  // Echo and mask go out together in one command, so a change to either sends the state of both.
  auto sendEcho = [this, echo, mask] { Send(SwitchEcho(echo->isChecked(), mask->isChecked())); };
  connect(echo, &QCheckBox::toggled, this, sendEcho);
  connect(mask, &QCheckBox::toggled, this, sendEcho);
  connect(pass, &QPushButton::clicked, this, [this, reader] {
    // Cards arrive as keys typed on the keyboard's input: unreadable, none would ever show.
    if (host_->InputAccessRefused()) {
      card_->setText(Text(std::string(kCardInputRefused)));
      return;
    }
    reader->setChecked(true);  // sends SetCard(1) when it was off
    card_->setText("Passe um cartão...");
  });
  connect(operatorKey, &QCheckBox::toggled, this, [this](bool on) { Send(SwitchOperatorKey(on)); });
  connect(readKey, &QPushButton::clicked, this, [this] { Send(ReadOperatorKey()); });

  auto* layout = new QGridLayout(frame);
  layout->addWidget(reader, 0, 0);
  layout->addLayout(tracks, 0, 1);
  layout->addWidget(echo, 1, 0);
  layout->addWidget(mask, 1, 1);
  layout->addWidget(pass, 2, 0);
  layout->addWidget(wholeCard_, 2, 1);
  layout->addWidget(card_, 3, 0, 1, 2);
  layout->addWidget(operatorKey, 4, 0);
  layout->addWidget(readKey, 4, 1);
  layout->addWidget(operatorKey_, 5, 0, 1, 2);
  return frame;
}

QWidget* KeyboardTestWindow::BuildFirmwareFrame() {
  auto* frame = Named(new QGroupBox("Firmware"), "FrameFirmware");
  auto* checksum = Switch("ChkCheckSum", "Mostrar o checksum no display");
  reset_ = Named(new QPushButton("&Reset"), "CmdReset");
  resetProgress_ = Named(new QProgressBar, "BarReset");
  // The bar's units are milliseconds, matching resetClock_.elapsed().
  resetProgress_->setRange(0, kResetMilliseconds);
  resetProgress_->setVisible(false);
  connect(checksum, &QCheckBox::toggled, this, [this](bool on) { Send(ShowChecksum(on)); });
  connect(reset_, &QPushButton::clicked, this, &KeyboardTestWindow::StartReset);
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(checksum);
  layout->addWidget(reset_);
  layout->addWidget(resetProgress_);
  return frame;
}

QWidget* KeyboardTestWindow::BuildLogFrame() {
  auto* frame = Named(new QGroupBox("Comandos enviados"), "FrameLog");
  log_ = Named(new QPlainTextEdit, "TxtLog");
  log_->setReadOnly(true);
  log_->setMinimumHeight(120);
  auto* copy = Named(new QPushButton("&Copiar"), "CmdCopiarLog");
  connect(copy, &QPushButton::clicked, this,
          [this] { QApplication::clipboard()->setText(log_->toPlainText()); });
  auto* layout = new QVBoxLayout(frame);
  layout->addWidget(log_);
  layout->addWidget(copy, 0, Qt::AlignRight);
  return frame;
}

void KeyboardTestWindow::Send(TestCommand command) {
  session_->Submit(std::move(command));
}

void KeyboardTestWindow::ShowOutcome(const CommandOutcome& outcome) {
  log_->appendPlainText(Text(outcome.LogLine()));
  // Known by the text the commands themselves log.
  const auto was = [&](const TestCommand& command) { return outcome.sent == command.sent; };
  if (was(SwitchNumLock(false)) || was(SwitchNumLock(true)) || was(SwitchCapsLock(false)) ||
      was(SwitchCapsLock(true))) {
    lights_->setText(Text(outcome.result));
  } else if (was(ReadOperatorKey())) {
    operatorKey_->setText("Última tecla de operador: " + Text(outcome.result));
  } else if (was(ResetKeyboard())) {
    resetTimer_->stop();
    resetProgress_->setVisible(false);
    reset_->setEnabled(true);
  } else if (was(lavrix::SwitchKeyboard(true))) {
    keyboardOn_->setChecked(true);
    keyboardWarning_->setVisible(false);
  }
}

void KeyboardTestWindow::ShowPresence(const KeyboardPresence& presence) {
  presence_->setText("Teclado: " + Text(PresenceText(presence)));
}

void KeyboardTestWindow::ShowCard(const CardRead& card) {
  QStringList lines;
  // The whole-card switch is read when the card arrives; changing it later does not redraw the
  // card already shown.
  const CardNumber shown = wholeCard_->isChecked() ? CardNumber::Whole : CardNumber::Masked;
  for (const std::string& line : CardLines(card, shown))
    lines << Text(line);
  card_->setText(lines.join('\n'));
}

void KeyboardTestWindow::SwitchKeyboard(bool on) {
  keyboardWarning_->setVisible(!on);
  // Goes straight to the session rather than through Send; the warning is shown while the keyboard
  // is off.
  session_->SwitchKeyboard(on);
}

void KeyboardTestWindow::StartReset() {
  // The button stays disabled until ShowOutcome sees the reset's outcome.
  reset_->setEnabled(false);
  resetProgress_->setValue(0);
  resetProgress_->setVisible(true);
  resetClock_.start();
  resetTimer_->start();
  Send(ResetKeyboard());
  // The keyboard may answer otherwise once it is back.
  session_->CheckPresence();
}

void KeyboardTestWindow::StepResetProgress() {
  // Elapsed time is capped at the range, so 8200 ms shows as 7000 and the bar stays full until the
  // outcome arrives.
  resetProgress_->setValue(
      static_cast<int>(std::min<qint64>(resetClock_.elapsed(), kResetMilliseconds)));
}

}  // namespace lavrix
