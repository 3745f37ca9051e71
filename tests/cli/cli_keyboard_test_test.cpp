// lavrix-cli teste: as a program on virtual keyboards, and the card wait with a card typed in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>
#include <thread>

#include "cli/exit_status.h"
#include "cli/keyboard_test_command.h"
#include "platform/platform.h"
#include "tests/cli/cli_process.h"
#include "tests/keyboard_test/sim_keyboard.h"
#include "tests/platform/native_temp_dir.h"

namespace lavrix::cli::testing {
namespace {

using ::testing::HasSubstr;
using velmar::platform::native::fixtures::TempDir;

// Drives the teste subcommands of lavrix-cli against simulated keyboards and checks the exit
// status, what is printed and what the simulator leaves in its directory. The fixture gives each
// test a fresh temporary directory with a sim folder inside it. RunCli gets the device list and,
// when a test reads the simulator's files afterwards, that sim folder. Two suites instead call
// RunKeyboardTest in this process. In the first, a second thread waits until the simulated
// keyboard has card reading switched on and then types a card string, so it arrives during the
// command's wait. In the second, the simulated keyboard is made to fail writes, and the failed
// writes are counted on the process-wide HID bus.
class CliKeyboardTest : public ::testing::Test {
 protected:
  CliKeyboardTest() { std::filesystem::create_directory(simDirectory()); }
  std::filesystem::path simDirectory() const { return directory.path() / "sim"; }

  TempDir directory;
};

TEST_F(CliKeyboardTest, DisplayLeavesTheLinesOnTheKeyboardsDisplay) {
  const CliRun run = RunCli({"teste", "display", "CAIXA 1", "ABERTO"}, directory.path(),
                            "usb-dorvel", simDirectory());
  EXPECT_EQ(run.status, kSucceeded) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Teclado: USB (fornecedor 1753, produto 0101)\n"));
  EXPECT_THAT(run.out, HasSubstr("DispStr(\"CAIXA 1\"); GoToXY(1, 2); DispStr(\"ABERTO\") → "));
  // The display keeps 20 columns per line, padded with spaces: "CAIXA 1" is 7 characters plus 13
  // spaces, and "ABERTO" is 6 plus 14. The 21-character line refused below goes one past this
  // width.
  EXPECT_EQ(CliProcess::Read(simDirectory() / "display.txt"),
            "CAIXA 1             \nABERTO              \n");
}

TEST_F(CliKeyboardTest, TecladoSaysWhichKeyboardAnswers) {
  struct Case {
    const char* devices;
    int status;
    const char* answer;
  };
  // A USB keyboard answers with its vendor and product, an AT keyboard with just "AT". With no
  // device the same line is still printed to standard output, and the status is kNotDone.
  for (const Case& c :
       {Case{"usb-dorvel", kSucceeded, "USB (fornecedor 1753, produto 0101)"},
        Case{"at-dorvel", kSucceeded, "AT"}, Case{"none", kNotDone, "nenhum teclado responde"}}) {
    const CliRun run = RunCli({"teste", "teclado"}, directory.path(), c.devices);
    EXPECT_EQ(run.status, c.status) << c.devices;
    EXPECT_EQ(run.out, std::string("Teclado: ") + c.answer + "\n") << c.devices;
  }
}

TEST_F(CliKeyboardTest, CommandsWithoutAKeyboardAreNotDone) {
  const CliRun run = RunCli({"teste", "beep"}, directory.path(), "none");
  EXPECT_EQ(run.status, kNotDone);
  EXPECT_THAT(run.err, HasSubstr("Nenhum teclado respondeu."));
}

TEST_F(CliKeyboardTest, LightsAndBeepReachTheKeyboard) {
  // No sim folder is passed here, because only the printed light state is checked. The beep run
  // below passes it so that the simulator's state file can be read.
  CliRun run = RunCli({"teste", "leds", "caps", "on"}, directory.path(), "usb-dorvel");
  EXPECT_EQ(run.status, kSucceeded) << run.err;
  EXPECT_THAT(run.out, HasSubstr("SetCapsL(1) → Num Lock apagado, Caps Lock aceso\n"));
  run = RunCli({"teste", "beep"}, directory.path(), "usb-dorvel", simDirectory());
  EXPECT_EQ(run.status, kSucceeded) << run.err;
  EXPECT_THAT(run.out, HasSubstr("BeepOn(1) → feito\nBeepOn(0) → feito\n"));
  // beeper=0 shows that BeepOn(0) came after BeepOn(1) and left the beeper off.
  EXPECT_THAT(CliProcess::Read(simDirectory() / "state-usb-dorvel.txt"), HasSubstr("beeper=0"));
}

TEST_F(CliKeyboardTest, WrongArgumentsAreRefusedBeforeTheKeyboardIsTouched) {
  // The refused cases are a missing subcommand, an unknown one, a display with zero or three
  // lines, a display line of 21 characters, an unknown light state, the scroll light, --tempo on
  // beep, and a card wait of zero or of a non-number.
  for (const std::vector<std::string>& arguments :
       std::vector<std::vector<std::string>>{{"teste"},
                                             {"teste", "piscar"},
                                             {"teste", "display"},
                                             {"teste", "display", "A", "B", "C"},
                                             {"teste", "display", "123456789012345678901"},
                                             {"teste", "leds", "num", "talvez"},
                                             {"teste", "leds", "scroll", "on"},
                                             {"teste", "beep", "--tempo", "3"},
                                             {"teste", "cartao", "--tempo", "0"},
                                             {"teste", "cartao", "--tempo", "dez"}}) {
    const CliRun run = RunCli(arguments, directory.path(), "usb-dorvel", simDirectory());
    EXPECT_EQ(run.status, kBadInput) << arguments.back();
    // The simulator writes traffic.log only once something reaches the keyboard, so its absence
    // shows that the arguments were refused before any traffic.
    EXPECT_FALSE(std::filesystem::exists(simDirectory() / "traffic.log")) << arguments.back();
  }
}

TEST_F(CliKeyboardTest, ResetRestartsTheKeyboard) {
  const CliRun run = RunCli({"teste", "reset"}, directory.path(), "usb-dorvel", simDirectory());
  EXPECT_EQ(run.status, kSucceeded) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Reset() → feito\n"));
  EXPECT_THAT(CliProcess::Read(simDirectory() / "state-usb-dorvel.txt"), HasSubstr("resets=1"));
}

TEST_F(CliKeyboardTest, ACardTimeOutIsNotDone) {
  // One second passes with nothing typed, so the wait ends as kNotDone and not as an error.
  const CliRun run = RunCli({"teste", "cartao", "--tempo", "1"}, directory.path(), "usb-dorvel");
  EXPECT_EQ(run.status, kNotDone);
  EXPECT_THAT(run.err, HasSubstr("Nenhum cartão lido em 1 s."));
}

// In this process, so that a card can be typed on its virtual keyboard while the command waits.
TEST(CliCardRead, ACardTypedThroughTheKeyboardIsPrinted) {
  VelmarSimAttach("usb-dorvel");
  std::jthread swipe([](std::stop_token stop) {
    // Typing is held back until the simulated state reports card_framing=1, which SetCard(1) sets,
    // so the text arrives while the command is waiting. Checking stop_requested lets the jthread
    // destructor, which requests a stop and then joins, finish even if framing never appears.
    while (!stop.stop_requested() &&
           lavrix::testing::SimState().find("card_framing=1\n") == std::string::npos) {
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    VelmarSimType("[4111111111111111]2612\r");
  });
  Invocation invocation;
  invocation.command = Command::Test;
  invocation.operands = {"cartao"};
  invocation.seconds = "20";
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunKeyboardTest(invocation, out, err, lavrix::testing::DeliverablesAnchor()),
            kSucceeded)
      << err.str();
  // "22 bytes" counts the bracketed 16 digits with both brackets (18) plus "2612" (4), without the
  // trailing carriage return. The bracketed part is printed as track 1 and the rest as track 2.
  EXPECT_THAT(out.str(), HasSubstr("SetCard(1) → feito\nPasse um cartão (até 20 s)...\n"
                                   "SetCard(0) → feito\n"
                                   "Cartão lido: 22 bytes\n"
                                   "Texto: [4111111111111111]2612\n"
                                   "Trilha 1: 4111111111111111\n"
                                   "Trilha 2: 2612\n"));
}

// A keyboard that stops taking reports makes each write wait for the system's timeout, twice
// with the library's retry: the test stops at the first command it did not take.
TEST(CliStoppedKeyboard, TheTestStopsAtTheFirstCommandNotTaken) {
  const struct {
    std::vector<std::string> operands;
    const char* said;  // on the output or the error stream
  } cases[] = {
      {{"display", "CAIXA 1", "ABERTO"},
       "o teclado não recebeu FormFeed; os comandos seguintes não foram enviados"},
      {{"beep"},
       "lavrix-cli: O teclado parou de receber comandos. O comando seguinte não foi "
       "enviado.\n"},
  };
  for (const auto& c : cases) {
    VelmarSimAttach("usb-dorvel");
    // Enough failed writes are queued to cover every write the command makes. The call must report
    // 1 for the case to be meaningful.
    ASSERT_EQ(VelmarSimFailWrites("usb-dorvel", 1000), 1);
    // The bus counter is cumulative for the whole process, so each case measures against its own
    // starting value.
    const std::uint64_t failedBefore = velmar::platform::hidBus().writesFailed();
    Invocation invocation;
    invocation.command = Command::Test;
    invocation.operands = c.operands;
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(RunKeyboardTest(invocation, out, err, lavrix::testing::DeliverablesAnchor()),
              kNotDone);
    EXPECT_THAT(out.str() + err.str(), HasSubstr(c.said));
    // The library's presence report at opening and the first command, each with its retry.
    EXPECT_EQ(velmar::platform::hidBus().writesFailed() - failedBefore, 4u) << c.operands[0];
    // Detaching lets the next case attach a fresh keyboard with no failures left over.
    VelmarSimDetach("usb-dorvel");
  }
}

}  // namespace
}  // namespace lavrix::cli::testing
