// The keyboard test's commands through the real dorvel_32, into a virtual USB keyboard.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <mutex>

#include "keyboard_test/card_listener.h"
#include "keyboard_test/card_mailbox.h"
#include "keyboard_test/dorvel_binding.h"
#include "keyboard_test/keyboard_test_session.h"
#include "keyboard_test/platform_host_keyboard.h"
#include "platform/platform.h"
#include "tests/keyboard_test/sim_keyboard.h"

namespace lavrix::testing {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

// Collects what the session reports, for a test thread to wait on.
class Reports {
 public:
  // Hands the session three callbacks that each append under the mutex and wake every waiter. A
  // finished command becomes its LogLine and a presence is kept as it is. A stop goes through
  // StoppedText with the count of dropped commands, so it lands among the log lines. Each callback
  // captures this, so the Reports must outlive every session given the sink.
  SessionReports Sink() {
    return {[this](const CommandOutcome& outcome) {
              std::lock_guard lock(mutex_);
              lines_.push_back(outcome.LogLine());
              changed_.notify_all();
            },
            [this](const KeyboardPresence& presence) {
              std::lock_guard lock(mutex_);
              presences_.push_back(presence);
              changed_.notify_all();
            },
            [this](std::size_t notSent) {
              std::lock_guard lock(mutex_);
              lines_.push_back(StoppedText(notSent));
              changed_.notify_all();
            }};
  }
  // Waits at most 20 seconds for count lines and returns a copy of all lines so far, which may be
  // fewer on timeout; tests that need the exact number assert the size themselves.
  std::vector<std::string> WaitForLines(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 20s, [&] { return lines_.size() >= count; });
    return lines_;
  }
  // Uses the same 20-second wait for presences, but returns only the newest one, or a default
  // KeyboardPresence when none came.
  KeyboardPresence WaitForPresence(std::size_t count) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, 20s, [&] { return presences_.size() >= count; });
    return presences_.empty() ? KeyboardPresence{} : presences_.back();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> lines_;
  std::vector<KeyboardPresence> presences_;
};

class KeyboardTestSessionTest : public ::testing::Test {
 protected:
  // The simulated USB keyboard is attached before the library is opened; the members are already
  // built here, so dorvel exists. Tests that need an AT keyboard detach it and open the library
  // again.
  KeyboardTestSessionTest() {
    VelmarSimAttach("usb-dorvel");
    dorvel->OpenDorvel();
  }
  ~KeyboardTestSessionTest() override { dorvel->CloseDorvel(); }

  // The library is looked up beside the address DeliverablesAnchor returns; the test without a
  // library passes an address inside the test program instead.
  std::shared_ptr<DorvelBinding> dorvel = std::make_shared<DorvelBinding>(DeliverablesAnchor());
  std::shared_ptr<PlatformHostKeyboard> host = std::make_shared<PlatformHostKeyboard>();
  Reports reports;
};

// A parameter case. name becomes the test's name, and logged is matched as a prefix. stateLine is
// matched with a trailing newline, so "beeper=1" cannot match a longer value.
struct CommandCase {
  const char* name;
  TestCommand command;
  const char* logged;     // the log line's start
  const char* stateLine;  // a line the keyboard's state then holds
};

// Lets gtest print a case by its name; its address also marks a place inside the test program when
// binding without a library.
void PrintTo(const CommandCase& c, std::ostream* out) {
  *out << c.name;
}

class EachCommand : public KeyboardTestSessionTest,
                    public ::testing::WithParamInterface<CommandCase> {};

TEST_P(EachCommand, ReachesTheKeyboardAndIsLoggedWithItsResult) {
  KeyboardTestSession session(dorvel, host, reports.Sink());
  session.Submit(GetParam().command);
  const std::vector<std::string> lines = reports.WaitForLines(1);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_THAT(lines[0], ::testing::StartsWith(GetParam().logged));
  EXPECT_THAT(SimState(), HasSubstr(std::string(GetParam().stateLine) + "\n"));
}

// Refused and out-of-range commands are covered too. SetBrightness(16) logs that the keyboard did
// not receive it, and the state shows brightness=15. SwitchCardTrack(2, false) turns off the
// second of three tracks, giving 1,0,1.
INSTANTIATE_TEST_SUITE_P(
    Commands, EachCommand,
    ::testing::Values(
        CommandCase{"beeper", SwitchBeeper(true), "BeepOn(1) → feito", "beeper=1"},
        CommandCase{"keyClick", SwitchKeyClick(true), "BeepKeyOn(1) → feito", "key_click=1"},
        CommandCase{"autoRepeat", SwitchAutoRepeat(false),
                    "AutoRepeatOnOff(0) → 1 (o teclado recebeu)", "auto_repeat=0"},
        CommandCase{"brightness", SetBrightness(7), "LcdSetBright(7) → 1", "brightness=7"},
        CommandCase{"brightnessOutOfRange", SetBrightness(16),
                    "LcdSetBright(16) → 0 (o teclado não recebeu)", "brightness=15"},
        CommandCase{"cursor", SetCursorMode(3), "ModoCursor(3) → feito", "cursor=1,1"},
        CommandCase{"cardReader", SwitchCardReader(true), "SetCard(1) → feito", "card_framing=1"},
        CommandCase{"cardTrack", SwitchCardTrack(2, false), "CardTrackOnOff(0, 2) → 1",
                    "card_tracks=1,0,1"},
        CommandCase{"operatorKey", SwitchOperatorKey(true), "SetOpKey(1) → feito",
                    "operator_key=1"},
        CommandCase{"checksum", ShowChecksum(true), "ShowFirmCheckSum(1) → 1", "show_checksum=1"}),
    [](const auto& info) { return std::string(info.param.name); });

// Each ShowLines clears the display and writes both lines from column 1; the simulated display
// pads every line to 20 characters.
TEST_F(KeyboardTestSessionTest, TheLinesGoToTheDisplayFromItsStart) {
  KeyboardTestSession session(dorvel, host, reports.Sink());
  session.Submit(ShowLines("PRIMEIRA LINHA", "SEGUNDA"));
  const std::vector<std::string> lines = reports.WaitForLines(1);
  EXPECT_EQ(lines[0],
            "FormFeed(); GoToXY(1, 1); DispStr(\"PRIMEIRA LINHA\"); GoToXY(1, 2); "
            "DispStr(\"SEGUNDA\") → DispStr: 1 (enviado pelo USB); 1 (enviado pelo USB)");
  EXPECT_EQ(SimDisplay(), "PRIMEIRA LINHA      \nSEGUNDA             \n");
}

// Each report to a keyboard that stopped taking them waits for the system's write timeout,
// twice with the library's retry: the commands waiting behind it are not sent.
TEST_F(KeyboardTestSessionTest, AKeyboardThatStopsTakingReportsDropsTheCommandsWaiting) {
  // Fails the next 1000 writes to the simulated keyboard. The bus's failed-write count is read
  // first, so only this test's failures are counted.
  ASSERT_EQ(VelmarSimFailWrites("usb-dorvel", 1000), 1);
  const std::uint64_t failedBefore = velmar::platform::hidBus().writesFailed();
  std::promise<void> queued;
  KeyboardTestSession session(dorvel, host, reports.Sink());
  const TestCommand beep = SwitchBeeper(true);
  // The first command blocks on the promise until both other commands are queued, so they are
  // waiting when its report fails. Its own line still reads "feito", and the two behind it are
  // reported as not sent.
  session.Submit({beep.sent, [beep, ready = queued.get_future().share()](DorvelCalls& calls,
                                                                         HostKeyboard& keyboard) {
                    ready.wait();  // until the others wait behind it
                    return beep.run(calls, keyboard);
                  }});
  session.Submit(SwitchKeyClick(true));
  session.Submit(ShowLines("CAIXA 1", "ABERTO"));
  queued.set_value();
  EXPECT_THAT(reports.WaitForLines(2),
              ::testing::ElementsAre("BeepOn(1) → feito",
                                     "O teclado parou de receber comandos. Os 2 comandos "
                                     "seguintes não foram enviados."));
  EXPECT_EQ(velmar::platform::hidBus().writesFailed() - failedBefore, 2u)
      << "the beeper's report and its retry, nothing after";
}

// The 26-letter line goes out as its first 20 characters. The second pair of lines is refused for
// the characters the display lacks, naming Ç and Ã.
TEST_F(KeyboardTestSessionTest, ALineIsCutAtTwentyCharactersAndRefusedWhenTheDisplayLacksOne) {
  KeyboardTestSession session(dorvel, host, reports.Sink());
  session.Submit(ShowLines("ABCDEFGHIJKLMNOPQRSTUVWXYZ", "Z"));
  session.Submit(ShowLines("AÇÃO", "OK"));
  const std::vector<std::string> lines = reports.WaitForLines(2);
  EXPECT_THAT(lines[0], ::testing::HasSubstr("DispStr(\"ABCDEFGHIJKLMNOPQRST\")"));
  EXPECT_THAT(lines[1], ::testing::HasSubstr("→ não enviado: O display não mostra Ç Ã"));
  // The refused command left the display as the one before had it.
  EXPECT_EQ(SimDisplay(), "ABCDEFGHIJKLMNOPQRST\nZ                   \n");
}

// Every lock command logs both lights as read back afterwards, so each line carries the earlier
// commands too: Num on, then Caps on with Num still on, then Num off with Caps still on.
TEST_F(KeyboardTestSessionTest, LockLightsAreReadBackAfterTheirCommand) {
  KeyboardTestSession session(dorvel, host, reports.Sink());
  session.Submit(SwitchNumLock(true));
  session.Submit(SwitchCapsLock(true));
  session.Submit(SwitchNumLock(false));
  const std::vector<std::string> lines = reports.WaitForLines(3);
  EXPECT_EQ(lines[0], "SetNumL(1) → Num Lock aceso, Caps Lock apagado");
  EXPECT_EQ(lines[1], "SetCapsL(1) → Num Lock aceso, Caps Lock aceso");
  EXPECT_EQ(lines[2], "SetNumL(0) → Num Lock apagado, Caps Lock aceso");
  EXPECT_EQ(VelmarSimLockKeys(), 2);
}

TEST_F(KeyboardTestSessionTest, AKeyboardSwitchedOffComesBackOnByItself) {
  KeyboardTestSession session(dorvel, host, reports.Sink());
  session.SwitchKeyboard(false, 300ms);
  const std::vector<std::string> lines = reports.WaitForLines(2);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "KeyboardOnOff(0) → 1 (o teclado recebeu)");
  EXPECT_EQ(lines[1], "KeyboardOnOff(1) → 1 (o teclado recebeu)");
  EXPECT_THAT(SimState(), HasSubstr("keyboard=1\n"));
}

TEST_F(KeyboardTestSessionTest, SwitchingItOnFirstCancelsTheAutomaticSwitch) {
  KeyboardTestSession session(dorvel, host, reports.Sink());
  session.SwitchKeyboard(false, 300ms);
  // The explicit switch on comes before the 300 ms pass. The final list of exactly four lines has
  // no second KeyboardOnOff(1), so the automatic switch was dropped.
  session.SwitchKeyboard(true);
  session.Submit(SwitchBeeper(true));
  ASSERT_EQ(reports.WaitForLines(3).size(), 3u);
  session.Submit(SwitchBeeper(false));
  const std::vector<std::string> lines = reports.WaitForLines(4);
  EXPECT_THAT(lines, ::testing::ElementsAre(::testing::StartsWith("KeyboardOnOff(0)"),
                                            ::testing::StartsWith("KeyboardOnOff(1)"),
                                            "BeepOn(1) → feito", "BeepOn(0) → feito"));
}

// A command of the test that runs until it is let go.
struct HeldCommand {
  // started is set when the command begins, and release lets it finish. A promise can be set only
  // once, so each HeldCommand's command may run only once. Because the lambda captures this, the
  // HeldCommand must outlive it.
  std::promise<void> started;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();

  TestCommand Command() {
    return {"Segura()", [this](DorvelCalls&, HostKeyboard&) {
              started.set_value();
              released.wait();
              return std::string("feito");
            }};
  }
};

// Closing waits for the command under way, drops those behind it and switches the keyboard back
// on before it returns: nothing of the session reaches a library closed after it.
TEST_F(KeyboardTestSessionTest, ClosingSwitchesTheKeyboardBackOnBeforeItReturns) {
  // held and letGo live outside the block, so they outlive the session. The session is destroyed
  // at the closing brace while the held command still runs, and the thread releases it 100 ms
  // later. The checks after the block show that the destructor waited, switched the keyboard on
  // and never ran the queued beeper.
  HeldCommand held;
  std::thread letGo;
  {
    KeyboardTestSession session(dorvel, host, reports.Sink());
    session.SwitchKeyboard(false);
    session.Submit(held.Command());
    session.Submit(SwitchBeeper(true));
    held.started.get_future().wait();
    EXPECT_THAT(SimState(), HasSubstr("keyboard=0\n"));
    letGo = std::thread([&held] {
      std::this_thread::sleep_for(100ms);
      held.release.set_value();
    });
  }
  EXPECT_THAT(SimState(), HasSubstr("keyboard=1\n"));
  EXPECT_THAT(SimState(), HasSubstr("beeper=0\n"));
  letGo.join();
}

TEST_F(KeyboardTestSessionTest, APauseHoldsTheCommandsBackUntilResumed) {
  KeyboardTestSession session(dorvel, host, reports.Sink());
  HeldCommand held;
  session.Submit(held.Command());
  held.started.get_future().wait();
  // Pause returns false when the running command does not end within its wait, here 10 ms; after
  // the release it returns true.
  EXPECT_FALSE(session.Pause(10ms));
  held.release.set_value();
  ASSERT_TRUE(session.Pause(5s));
  // Submitted while paused, the beeper stays queued, so only the held command is logged and the
  // beeper stays off until Resume.
  session.Submit(SwitchBeeper(true));
  EXPECT_THAT(reports.WaitForLines(1), ::testing::ElementsAre("Segura() → feito"));
  EXPECT_THAT(SimState(), HasSubstr("beeper=0\n"));
  session.Resume();
  EXPECT_THAT(reports.WaitForLines(2),
              ::testing::ElementsAre("Segura() → feito", "BeepOn(1) → feito"));
}

TEST_F(KeyboardTestSessionTest, PresenceFollowsTheKeyboardOnTheBus) {
  KeyboardTestSession session(dorvel, host, reports.Sink());
  session.WatchPresence(50ms);
  KeyboardPresence presence = reports.WaitForPresence(1);
  EXPECT_EQ(PresenceText(presence), "USB (fornecedor 1753, produto 0101)");
  VelmarSimDetach("usb-dorvel");
  // After the detach, waits for one more presence report at a time, up to 99 in all, until one
  // shows no keyboard.
  for (int count = 2; count < 100 && presence.link != KeyboardLink::None; ++count)
    presence = reports.WaitForPresence(count);
  EXPECT_EQ(PresenceText(presence), "nenhum teclado responde");
}

TEST_F(KeyboardTestSessionTest, AnAtKeyboardAcknowledgesTheProbe) {
  VelmarSimDetach("usb-dorvel");
  VelmarSimAttach("at-dorvel");
  dorvel->OpenDorvel();
  EXPECT_EQ(PresenceText(ProbeKeyboard(*dorvel, *host)), "AT");
}

// Every byte sent to an AT keyboard makes the system probe it again and lose typed keys.
TEST_F(KeyboardTestSessionTest, AnAtKeyboardIsProbedOnlyWhenItsAnswerCanHaveChanged) {
  VelmarSimDetach("usb-dorvel");
  VelmarSimAttach("at-dorvel");
  dorvel->OpenDorvel();
  // Traffic is cleared so only the session's bytes count. Twenty presence reports send the 0xE8
  // probe once, and one more probe follows only after the reset's 0xFF and CheckPresence.
  VelmarSimClearTraffic("at-dorvel");
  KeyboardTestSession session(dorvel, host, reports.Sink());
  session.WatchPresence(20ms);
  EXPECT_EQ(PresenceText(reports.WaitForPresence(20)), "AT");
  EXPECT_EQ(SimTraffic("at-dorvel"), std::vector<std::uint8_t>({0xE8}));
  session.Submit(ResetKeyboard());
  session.CheckPresence();
  reports.WaitForLines(1);
  EXPECT_EQ(PresenceText(reports.WaitForPresence(40)), "AT");
  EXPECT_EQ(SimTraffic("at-dorvel"), std::vector<std::uint8_t>({0xE8, 0xFF, 0xE8}));
}

TEST_F(KeyboardTestSessionTest, ACardTypedByTheKeyboardIsFetchedWithItsTracks) {
  // Card reading is switched on in the library before the listener starts; the listener puts each
  // card it fetches into the mailbox.
  dorvel->SetCard(1);
  CardMailbox mailbox;
  {
    const CardListener listener(*dorvel, [&](const CardRead& card) { mailbox.Put(card); });
    ASSERT_TRUE(listener.Listening());
    VelmarSimType("[4111111111111111]2612\r");
    const std::optional<CardRead> card = mailbox.Take(5s);
    ASSERT_TRUE(card);
    EXPECT_THAT(CardLines(*card, CardNumber::Whole),
                ::testing::ElementsAre("Cartão lido: 22 bytes", "Texto: [4111111111111111]2612",
                                       "Trilha 1: 4111111111111111", "Trilha 2: 2612"));
  }
  // The listener is gone by now, so a card typed after its block reaches no mailbox.
  VelmarSimType("[1]2\r");
  EXPECT_FALSE(mailbox.Take(0ms));
}

TEST_F(KeyboardTestSessionTest, OperatorKeyIsReadBack) {
  KeyboardTestSession session(dorvel, host, reports.Sink());
  session.Submit(SwitchOperatorKey(true));
  reports.WaitForLines(1);
  VelmarSimType("!a");
  session.Submit(ReadOperatorKey());
  EXPECT_EQ(reports.WaitForLines(2).at(1), "ReadOpKey() → 'a'");
}

TEST(KeyboardTestWithoutLibrary, EveryCommandSaysTheLibraryIsMissing) {
  // No dorvel_32 lies beside the test program.
  auto dorvel = std::make_shared<DorvelBinding>(reinterpret_cast<const void*>(&PrintTo));
  auto host = std::make_shared<PlatformHostKeyboard>();
  Reports reports;
  KeyboardTestSession session(dorvel, host, reports.Sink());
  session.Submit(SwitchBeeper(true));
  session.Submit(ShowLines("A", "B"));
  EXPECT_THAT(reports.WaitForLines(2),
              ::testing::Each(::testing::EndsWith(std::string(kDorvelMissing))));
  EXPECT_TRUE(ProbeKeyboard(*dorvel, *host).libraryMissing);
}

}  // namespace
}  // namespace lavrix::testing
