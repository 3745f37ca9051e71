#pragma once

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QWidget>
#include <memory>
#include <optional>

#include "keyboard_test/card_listener.h"
#include "keyboard_test/dorvel_calls.h"
#include "keyboard_test/host_keyboard.h"
#include "keyboard_test/keyboard_test_session.h"

namespace lavrix {

// "Testar teclado": each control sends one command of dorvel_32 through the test session, off
// this thread, and the log pane shows what was sent with its result. The library is the one
// Varno opened; the window never closes it.
class KeyboardTestWindow : public QWidget {
  Q_OBJECT

 public:
  KeyboardTestWindow(std::shared_ptr<DorvelCalls> dorvel, std::shared_ptr<HostKeyboard> host,
                     QWidget* parent = nullptr);
  ~KeyboardTestWindow() override;

  // While the layout is written: the commands wait, once the one running is done (a reset or a
  // card wait is not waited for: false).
  bool PauseCommands();
  void ResumeCommands();

 protected:
  // Waits for the commands' worker, with "Aguarde…" shown when it takes a while, so that nothing
  // of the test reaches the libraries after the window.
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* BuildDisplayFrame();
  QWidget* BuildKeyboardFrame();
  QWidget* BuildLightsFrame();
  QWidget* BuildCardFrame();
  QWidget* BuildFirmwareFrame();
  QWidget* BuildLogFrame();

  void Send(TestCommand command);
  // On the window's thread, from the session's reports.
  void ShowOutcome(const CommandOutcome& outcome);
  void ShowPresence(const KeyboardPresence& presence);
  void ShowCard(const CardRead& card);
  void SwitchKeyboard(bool on);
  void StartReset();
  void StepResetProgress();

  class Relay;

  std::shared_ptr<Relay> relay_;
  std::shared_ptr<HostKeyboard> host_;
  QLabel* presence_;
  QLineEdit* line1_;
  QLineEdit* line2_;
  QSpinBox* brightness_;
  QComboBox* cursor_;
  QCheckBox* keyboardOn_;
  QLabel* keyboardWarning_;
  QLabel* lights_;
  QCheckBox* wholeCard_;  // the card number shown whole, for the technician who asks
  QLabel* card_;
  QLabel* operatorKey_;
  QPushButton* reset_;
  QProgressBar* resetProgress_;
  QTimer* resetTimer_;
  QElapsedTimer resetClock_;
  QPlainTextEdit* log_;
  // Last, so that they go first: no report arrives once they are gone.
  std::shared_ptr<CardWatch> cards_ = std::make_shared<CardWatch>();
  std::optional<KeyboardTestSession> session_;
};

}  // namespace lavrix
