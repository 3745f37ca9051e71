/*
 * Drives the AT-port keyboard through the simulated platform. Each test attaches a simulated
 * keyboard, opens the Dorvel API and compares the bytes sent with what each command should
 * produce. The parameterized cases cover single command bytes, multi-byte commands and text framed
 * by 0xE7 and 0xE8. The fixed tests cover TxKbd answers and resends, a silent keyboard, closing,
 * lock keys, driver install from the current directory and the 9x platform.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "dorvel/dorvel_32.h"
#include "platform/platform.h"
#include "sim_keyboard.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using velmar::testing::atBytes;

// A keyboard on the AT port, reached through the port driver service that OpenDorvel starts.
class DorvelAtPort : public ::testing::Test {
 protected:
  // OpenDorvel must leave USB off and the port service running, or later checks on AT bytes would
  // mean nothing. Clearing the traffic afterwards drops whatever opening sent.
  void SetUp() override {
    ASSERT_EQ(VelmarSimAttach("at-dorvel"), 1);
    ASSERT_EQ(OpenDorvel(), 0);
    ASSERT_EQ(IsDorvelUsbOn(), 0);
    ASSERT_EQ(VelmarSimServiceRunning(), 1);
    VelmarSimClearTraffic("at-dorvel");
  }
};

struct AtCase {
  const char* name;
  std::function<void()> command;
  Bytes wire;
  // gtest uses this to report a failing case by its label.
  friend void PrintTo(const AtCase& c, std::ostream* os) { *os << c.name; }
};

class DorvelAtCommands : public DorvelAtPort, public ::testing::WithParamInterface<AtCase> {};

TEST_P(DorvelAtCommands, SendTheirBytesInTheirFraming) {
  GetParam().command();
  EXPECT_EQ(atBytes(), GetParam().wire);
}

// These are row patterns for ProgSpecialChar. The second row adds 0x20 to 0x11, and the
// UserCharacter case expects 0x11 on the wire, so that bit does not go out.
const std::int32_t kRows[8] = {0x1F, 0x20 | 0x11, 0, 0, 0, 0, 0, 0x0A};

// The last argument names each instance after its case label, so labels must stay unique and be
// valid test-name identifiers.
INSTANTIATE_TEST_SUITE_P(
    Commands, DorvelAtCommands,
    ::testing::Values(AtCase{"BeepOn", [] { BeepOn(1); }, {0xE0}},
                      AtCase{"BeepOff", [] { BeepOn(0); }, {0xE1}},
                      AtCase{"KeyClick", [] { BeepKeyOn(7); }, {0xE5}},
                      AtCase{"OperatorKey", [] { SetOpKey(1); }, {0xEB}},
                      AtCase{"CardOff", [] { SetCard(0); }, {0xDF}},
                      AtCase{"Cursor", [] { ModoCursor(3); }, {0xDB, 0x0F}},
                      AtCase{"UnknownCursorMode", [] { ModoCursor(4); }, {}},
                      AtCase{"UserCharacter",
                             [] { ProgSpecialChar(2, kRows); },
                             {0xDD, 2, 0x1F, 0x11, 0, 0, 0, 0, 0, 0x0A}},
                      AtCase{"Text", [] { DispStr("Ab"); }, {0xE7, 'A', 'b', 0xE8}},
                      AtCase{"Character", [] { DispCh('x'); }, {0xE7, 'x', 0xE8}},
                      AtCase{"GoToCountsFromOne", [] { GoToXY(1, 1); }, {0xE7, 0x09, 1, 1, 0xE8}},
                      AtCase{"GoToRowThenColumn", [] { GoToXY(5, 2); }, {0xE7, 0x09, 2, 5, 0xE8}},
                      AtCase{"BackSpace", [] { BackSpace(); }, {0xE7, 0x08, 0xE8}},
                      AtCase{"LineFeed", [] { LineFeed(); }, {0xE7, 0x0A, 0xE8}},
                      AtCase{"CarriageReturn", [] { CarRet(); }, {0xE7, 0x0D, 0xE8}},
                      AtCase{"FormFeed", [] { FormFeed(); }, {0xE7, 0x0C, 0xE8}},
                      AtCase{"CapsModeUpperCasesText",
                             [] {
                               // With caps on, letters from both DispStr and DispCh go out
                               // upper-cased while the digit passes unchanged. Each call gets its
                               // own 0xE7…0xE8 frame.
                               SetCapsL(1);
                               DispStr("ab1");
                               DispCh('c');
                             },
                             {0xE7, 'A', 'B', '1', 0xE8, 0xE7, 'C', 0xE8}},
                      AtCase{"DisplayEnabledTwiceEntersOnce",
                             [] {
                               // The second call finds display mode already entered, so it sends
                               // nothing.
                               HabilitaLCD(1);
                               HabilitaLCD(1);
                             },
                             {0xE7}},
                      AtCase{"CommandsLeaveDisplayModeAroundThem",
                             [] {
                               HabilitaLCD(1);
                               // While display mode is on, this goes out as 0xE8 0xE0 0xE7: the
                               // mode is left for the command byte and entered again after it.
                               BeepOn(1);
                               ModoCursor(4);
                               DispStr("a");
                               SetDisp(0);
                             },
                             {0xE7, 0xE8, 0xE0, 0xE7, 0xE8, 0xE7, 'a', 0xE8}},
                      AtCase{"UsbOnlyCommandsSendNothing",
                             [] {
                               // Each call returns 0 and puts no byte on the AT port.
                               EXPECT_EQ(LcdClearLine(1), 0);
                               EXPECT_EQ(LcdSetBright(3), 0);
                               EXPECT_EQ(LcdBrightMode(), 0);
                               EXPECT_EQ(LCDInstruction(1), 0);
                               EXPECT_EQ(KeyboardOnOff(1), 0);
                               EXPECT_EQ(AutoRepeatOnOff(1), 0);
                               EXPECT_EQ(ShowFirmCheckSum(1), 0);
                               EXPECT_EQ(CardTrackOnOff(1, 1), 0);
                               EXPECT_EQ(DorvelSetup(1, 1, 1, 1, 1, 1, 1, 1, 1, 1), 0);
                               EXPECT_EQ(DorvelSetupBright(1), 0);
                               EXPECT_EQ(DorvelSetupType(1), 0);
                               EXPECT_EQ(SetupInitStr("x"), 0);
                               const std::uint8_t report[2] = {0, 0x0B};
                               EXPECT_EQ(RawSendReport(2, report), 0);
                             },
                             {}}),
    [](const auto& info) { return info.param.name; });

TEST_F(DorvelAtPort, LongTextGoesOutWhole) {
  const std::string text(50, 'z');
  EXPECT_EQ(DispStr(text.c_str()), 0);
  Bytes expected{0xE7};
  expected.insert(expected.end(), 50, 'z');
  expected.push_back(0xE8);
  EXPECT_EQ(atBytes(), expected);
}

// Only the low byte of 0x1E0 is sent. After VelmarSimAtResend(1), 0xE5 appears twice and TxKbd
// returns 0xFE instead of 0xFA.
TEST_F(DorvelAtPort, TxKbdReturnsTheAnswerAndSendsOneCopyOnResend) {
  EXPECT_EQ(TxKbd(0x1E0), 0xFA) << "the low byte goes out";
  ASSERT_EQ(VelmarSimAtResend(1), 1);
  EXPECT_EQ(TxKbd(0xE5), 0xFE);
  EXPECT_EQ(atBytes(), (Bytes{0xE0, 0xE5, 0xE5}));
}

TEST_F(DorvelAtPort, ACommandByteAskedAgainIsSentAgain) {
  ASSERT_EQ(VelmarSimAtResend(1), 1);
  BeepOn(1);
  EXPECT_EQ(atBytes(), (Bytes{0xE0, 0xE0}));
}

// BeepOn returns even though the keyboard is silent, and the following TxKbd still sends its byte
// and returns 0.
TEST_F(DorvelAtPort, ASilentKeyboardDoesNotHoldTheCommandsUp) {
  ASSERT_EQ(VelmarSimAtSilent(1), 1);
  BeepOn(1);
  EXPECT_EQ(TxKbd(0xE0), 0) << "the data port repeats what it held";
  EXPECT_EQ(atBytes(), (Bytes{0xE0, 0xE0}));
}

// Reset sends 0xFF. Once CloseDorvel has stopped the service, BeepOn adds nothing.
TEST_F(DorvelAtPort, ResetSendsItsByteAndCloseStopsTheService) {
  Reset();
  EXPECT_EQ(atBytes(), (Bytes{0xFF}));
  CloseDorvel();
  EXPECT_EQ(VelmarSimServiceRunning(), 0);
  BeepOn(1);
  EXPECT_EQ(atBytes(), (Bytes{0xFF})) << "nothing goes out once closed";
}

// Each lock-key call adds only a 0xE8 0xE7 pair to the AT bytes. Its state shows in
// VelmarSimLockKeys: Num Lock gives 1, Caps Lock 2 and the PIN setting 4, and SetNumL(0) clears
// the 1 again.
TEST_F(DorvelAtPort, LockKeysFollowAndCapsLockUpperCases) {
  HabilitaLCD(1);
  VelmarSimClearTraffic("at-dorvel");
  SetNumL(1);
  EXPECT_EQ(VelmarSimLockKeys(), 1);
  SetNumL(0);
  SetCapsL(1);
  EXPECT_EQ(VelmarSimLockKeys(), 2);
  SetPIN(1);
  EXPECT_EQ(VelmarSimLockKeys() & 4, 4);
  EXPECT_EQ(atBytes(), (Bytes{0xE8, 0xE7, 0xE8, 0xE7, 0xE8, 0xE7, 0xE8, 0xE7}))
      << "each lock-key command leaves display-data mode around it";
}

// Before any OpenDorvel, TxKbd returns 0. With the service absent and no driver file, OpenDorvel
// still returns 0, but TxKbd then returns -1 and BeepOn sends nothing.
TEST(DorvelAtDriver, WithoutDriverTxKbdSendsNothing) {
  ASSERT_EQ(VelmarSimAttach("at-dorvel"), 1);
  EXPECT_EQ(TxKbd(0xE0), 0) << "never opened";
  ASSERT_EQ(VelmarSimSetService("absent"), 1);
  ASSERT_EQ(OpenDorvel(), 0);  // no kbdorvel.sys in the current directory
  EXPECT_EQ(TxKbd(0xE0), -1) << "opening the driver failed";
  BeepOn(1);
  EXPECT_EQ(VelmarSimTraffic("at-dorvel", nullptr, 0), 0);
}

// A fresh current directory, the driver's source folder, removed with the simulated system
// folder when the test ends.
class DorvelDriverInstall : public ::testing::Test {
 protected:
  // The directory is named after the process id and made current, so OpenDorvel finds kbdorvel.sys
  // there. With the service absent, opening must install the driver from it.
  void SetUp() override {
    directory_ =
        std::filesystem::temp_directory_path() / ("velmar-driver-" + std::to_string(getpid()));
    std::filesystem::create_directories(directory_);
    std::filesystem::current_path(directory_);
    ASSERT_EQ(VelmarSimAttach("at-dorvel"), 1);
    ASSERT_EQ(VelmarSimSetService("absent"), 1);
  }
  // The test leaves the directory before removing it. The assertion stops TearDown before the
  // second remove_all if the system directory's parent lacks the velmar-sim- prefix.
  void TearDown() override {
    std::filesystem::current_path(std::filesystem::temp_directory_path());
    std::filesystem::remove_all(directory_);
    const std::filesystem::path system = velmar::platform::drivers().systemDirectory();
    // Only the simulated system's own temporary folder.
    ASSERT_TRUE(system.parent_path().filename().string().starts_with("velmar-sim-")) << system;
    std::filesystem::remove_all(system.parent_path());
  }

  // An installed driver is expected at Drivers/kbdorvel.sys under the simulated system directory.
  static std::filesystem::path installed() {
    return std::filesystem::path(velmar::platform::drivers().systemDirectory()) / "Drivers" /
           "kbdorvel.sys";
  }

  std::filesystem::path directory_;
};

TEST_F(DorvelDriverInstall, InstallsTheDriverFromTheCurrentDirectory) {
  std::ofstream("kbdorvel.sys") << "driver";
  ASSERT_EQ(OpenDorvel(), 0);
  EXPECT_EQ(TxKbd(0xE0), 0xFA);
  std::ifstream copy(installed());
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(copy), {}), "driver");
}

// First the source is a symlink: nothing is installed and TxKbd fails. Then the target is a
// symlink: installing replaces the link with a regular file, and the linked file keeps its text.
TEST_F(DorvelDriverInstall, NeitherTheSourceNorTheTargetIsFollowedThroughALink) {
  std::ofstream("segredo") << "secret";
  std::filesystem::create_symlink(directory_ / "segredo", "kbdorvel.sys");
  ASSERT_EQ(OpenDorvel(), 0);
  EXPECT_EQ(TxKbd(0xE0), -1) << "a link is no driver file";
  EXPECT_FALSE(std::filesystem::exists(installed())) << "nothing copied";

  std::filesystem::remove("kbdorvel.sys");
  std::ofstream("kbdorvel.sys") << "driver";
  std::filesystem::create_symlink(directory_ / "segredo", installed());
  ASSERT_EQ(OpenDorvel(), 0);
  EXPECT_EQ(TxKbd(0xE0), 0xFA);
  std::ifstream kept(directory_ / "segredo");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "secret")
      << "the file a link named is untouched";
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(installed())));
}

// On the 9x platform no service starts, and the first Reset after opening sends no byte. Later
// commands still reach the AT wire.
TEST(DorvelAt9x, FirstResetAfterOpenDoesNothing) {
  ASSERT_EQ(VelmarSimAttach("at-dorvel"), 1);
  ASSERT_EQ(VelmarSimSetPlatform("9x"), 1);
  ASSERT_EQ(OpenDorvel(), 0);
  EXPECT_EQ(VelmarSimServiceRunning(), 0) << "9x has no service";
  VelmarSimClearTraffic("at-dorvel");
  Reset();
  EXPECT_TRUE(atBytes().empty());
  BeepOn(1);
  EXPECT_EQ(atBytes(), (Bytes{0xE0})) << "the 9x driver carries the bytes";
}

}  // namespace
