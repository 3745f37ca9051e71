/*
 * Runs one "teste" subcommand against a keyboard through the device library. RunKeyboardTest
 * checks the subcommand's name, operand count and options before opening anything. It then opens
 * the library for the run, probes which link reaches the keyboard, prints that, and sends the
 * subcommand's commands through a Runner. Runner prints each command with its outcome and
 * remembers whether the keyboard ever stopped taking reports. The exit status is kBadInput for
 * wrong arguments, kNotDone when the library, the keyboard or a command fails, and kSucceeded
 * otherwise.
 */
#include "cli/keyboard_test_command.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <limits>
#include <memory>
#include <thread>

#include "cli/exit_status.h"
#include "cli/whole_number.h"
#include "keyboard_test/card_listener.h"
#include "keyboard_test/card_mailbox.h"
#include "keyboard_test/dorvel_binding.h"
#include "keyboard_test/keyboard_commands.h"
#include "keyboard_test/keyboard_presence.h"
#include "keyboard_test/keyboard_test_session.h"
#include "keyboard_test/platform_host_keyboard.h"

namespace lavrix::cli {
namespace {

constexpr int kDefaultCardSeconds = 30;
constexpr std::chrono::seconds kBeepTime{1};

constexpr std::string_view kNoKeyboard =
    "Nenhum teclado respondeu. Verifique se o teclado está conectado.";

// The library switches the lock of the PC itself, so no one takes the PC's lights for a fault.
constexpr std::string_view kPcLightsFollow =
    "As luzes de Num Lock e Caps Lock do próprio PC acompanham: a trava mudada é a do PC.";

// Operand limits of a subcommand: `operands` are required, and up to `moreOperands` more may
// follow. display takes one or two lines of text, and leds takes exactly two words.
struct Test {
  std::string_view name;
  std::size_t operands;  // after the subcommand's name, at least
  std::size_t moreOperands;
};

constexpr std::array<Test, 6> kTests{{
    {"teclado", 0, 0},
    {"display", 1, 1},
    {"beep", 0, 0},
    {"leds", 2, 0},
    {"cartao", 0, 0},
    {"reset", 0, 0},
}};

// Prints the complaint and the help hint. Every argument error returns kBadInput through here.
int Wrong(std::ostream& err, const std::string& what) {
  err << "lavrix-cli: " << what << "\nUse \"lavrix-cli teste --help\" para ver como usar.\n";
  return kBadInput;
}

// The library, opened for the run and closed after it.
class OpenedDorvel {
 public:
  // A failed open leaves opened_ false, which both the caller's check and the destructor rely on.
  explicit OpenedDorvel(const void* besideAddress) : dorvel_(besideAddress) {
    opened_ = dorvel_.OpenDorvel().has_value();
  }
  ~OpenedDorvel() {
    if (opened_) dorvel_.CloseDorvel();
  }
  // Not copyable, so the library is closed at most once per opening.
  OpenedDorvel(const OpenedDorvel&) = delete;
  OpenedDorvel& operator=(const OpenedDorvel&) = delete;

  bool Opened() const { return opened_; }
  DorvelBinding& Calls() { return dorvel_; }

 private:
  DorvelBinding dorvel_;
  bool opened_ = false;
};

class Runner {
 public:
  Runner(DorvelCalls& dorvel, HostKeyboard& host, std::ostream& out)
      : dorvel_(dorvel), host_(host), out_(out) {}

  // Whether the keyboard took the command's reports; once it did not, the test sends no more.
  bool Run(const TestCommand& command) {
    // Made before the command runs, so it sees the reports that command sends.
    const ReportWatch watch(host_);
    out_ << CommandOutcome{command.sent, command.run(dorvel_, host_)}.LogLine() << "\n"
         << std::flush;
    // Once true, it stays true for the rest of the run.
    stopped_ = stopped_ || watch.KeyboardStopped();
    return !stopped_;
  }
  bool KeyboardStopped() const { return stopped_; }

 private:
  DorvelCalls& dorvel_;
  HostKeyboard& host_;
  std::ostream& out_;
  bool stopped_ = false;
};

// notSent is the count of commands left unsent, such as the switch-off that would have followed a
// switch-on.
int Stopped(std::ostream& err, std::size_t notSent) {
  err << "lavrix-cli: " << StoppedText(notSent) << "\n";
  return kNotDone;
}

std::optional<bool> OnOff(std::string_view word) {
  if (word == "on") return true;
  if (word == "off") return false;
  return std::nullopt;
}

int WaitForCard(DorvelCalls& dorvel, HostKeyboard& host, Runner& runner, int seconds,
                CardNumber shown, std::ostream& out, std::ostream& err) {
  if (host.InputAccessRefused()) {
    err << "lavrix-cli: " << kCardInputRefused << "\n";
    return kNotDone;
  }
  CardMailbox mailbox;
  // Declared after the mailbox, so the listener is destroyed first and the mailbox its callback
  // refers to exists for the listener's whole life.
  const CardListener listener(dorvel, [&](const CardRead& card) { mailbox.Put(card); });
  if (!listener.Listening()) {
    err << "lavrix-cli: " << kDorvelMissing << "\n";
    return kNotDone;
  }
  // The listener is ready before the reader is switched on, so a card read at once still reaches
  // the mailbox.
  if (!runner.Run(SwitchCardReader(true))) return Stopped(err, 1);
  out << "Passe um cartão (até " << seconds << " s)...\n" << std::flush;
  const std::optional<CardRead> card = mailbox.Take(std::chrono::seconds(seconds));
  // The reader is switched off whether or not a card came, and the result of this send is not
  // checked.
  runner.Run(SwitchCardReader(false));
  if (!card) {
    err << "lavrix-cli: Nenhum cartão lido em " << seconds << " s.\n";
    return kNotDone;
  }
  for (const std::string& line : CardLines(*card, shown))
    out << line << "\n";
  return kSucceeded;
}

}  // namespace

int RunKeyboardTest(const Invocation& invocation, std::ostream& out, std::ostream& err,
                    const void* besideAddress) {
  const std::vector<std::string>& operands = invocation.operands;
  // Expects operands[0] to hold the subcommand name.
  const std::string& name = operands[0];
  const auto test = std::ranges::find(kTests, name, &Test::name);
  if (test == kTests.end()) return Wrong(err, "Teste desconhecido: " + name);
  // Counts operands after the name: "teste display A B" gives 2, which is within display's 1 + 1,
  // while a third line is refused.
  const std::size_t given = operands.size() - 1;
  if (given < test->operands) return Wrong(err, "Faltam argumentos para teste " + name + ".");
  if (given > test->operands + test->moreOperands)
    return Wrong(err, "Argumentos a mais para teste " + name + ".");
  if (invocation.seconds && name != "cartao")
    return Wrong(err, "A opção --tempo é só do teste cartao.");
  if (invocation.wholeCard && name != "cartao")
    return Wrong(err, "A opção --mostrar-cartao é só do teste cartao.");
  int seconds = kDefaultCardSeconds;
  if (invocation.seconds) {
    // The wait must be 1 s or more, and any text that is not a whole number in range is refused.
    const auto given = WholeNumber(*invocation.seconds, 1, std::numeric_limits<int>::max());
    if (!given)
      return Wrong(err, "Tempo inválido: " + *invocation.seconds + " (segundos, a partir de 1).");
    seconds = *given;
  }
  std::optional<bool> lightOn;
  if (name == "leds") {
    // leds has exactly two operands by this point, so operands[2] exists.
    lightOn = OnOff(operands[2]);
    if ((operands[1] != "num" && operands[1] != "caps") || !lightOn)
      return Wrong(err, "Use: teste leds num|caps on|off.");
  }
  if (name == "display") {
    for (std::size_t i = 1; i < operands.size(); ++i) {
      // Each display line is checked before the library opens, so a refused text sends nothing to
      // the keyboard.
      const auto bytes = DisplayBytes(operands[i]);
      if (const auto* refusal = std::get_if<DisplayRefusal>(&bytes))
        return Wrong(err, refusal->reason);
    }
  }

  OpenedDorvel library(besideAddress);
  if (!library.Opened()) {
    err << "lavrix-cli: " << kDorvelMissing << "\n";
    return kNotDone;
  }
  DorvelCalls& dorvel = library.Calls();
  PlatformHostKeyboard host;
  const KeyboardPresence presence = ProbeKeyboard(dorvel, host);
  out << "Teclado: " << PresenceText(presence) << "\n" << std::flush;
  if (presence.link == KeyboardLink::None) {
    // For teclado the presence line is the whole answer, so no extra message is printed.
    if (name != "teclado") err << "lavrix-cli: " << kNoKeyboard << "\n";
    return kNotDone;
  }
  Runner runner(dorvel, host, out);
  if (name == "display") {
    // With one operand, the second display line is empty.
    runner.Run(ShowLines(operands[1], operands.size() > 2 ? operands[2] : ""));
  } else if (name == "beep") {
    if (!runner.Run(SwitchBeeper(true))) return Stopped(err, 1);
    std::this_thread::sleep_for(kBeepTime);
    runner.Run(SwitchBeeper(false));
  } else if (name == "leds") {
    runner.Run(operands[1] == "num" ? SwitchNumLock(*lightOn) : SwitchCapsLock(*lightOn));
    out << kPcLightsFollow << "\n";
  } else if (name == "cartao") {
    return WaitForCard(dorvel, host, runner, seconds,
                       invocation.wholeCard ? CardNumber::Whole : CardNumber::Masked, out, err);
  } else if (name == "reset") {
    // Reset returns success without the link check at the end.
    out << "Reiniciando o teclado (cerca de 7 s no USB, 2 s no AT)...\n" << std::flush;
    runner.Run(ResetKeyboard());
    return kSucceeded;
  }
  // A USB report that did not go out drops the link; one the keyboard stopped taking may not.
  if (runner.KeyboardStopped() ||
      (presence.link == KeyboardLink::Usb && dorvel.IsDorvelUsbOn() != 1)) {
    err << "lavrix-cli: O teclado não recebeu o comando.\n";
    return kNotDone;
  }
  return kSucceeded;
}

}  // namespace lavrix::cli
