// A Dorvel keyboard that leaves the bus in the middle of a write.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "core/layout_file.h"
#include "dorvel/dorvel_32.h"
#include "tests/native/scenarios.h"
#include "tests/native/usb_keyboard_fixture.h"
#include "tests/platform/native_temp_dir.h"

namespace velmar::native_testing {
namespace {

using platform::native::fixtures::contents;

// The sysfs path of the keyboard's hidraw node, which the KeyboardEnd callbacks below remove from
// the bus as soon as the keyboard has taken its share of reports.
constexpr const char* kDorvelHidraw =
    "/sys/devices/pci0000:00/0000:00:14.0/usb1/1-2/1-2:1.0/0003:1753:0101.0001/hidraw/hidraw0";
// The presence report, the begin report and blocks 0 to 4; block 5 finds the keyboard gone.
constexpr std::size_t kReportsBeforeLeaving = 7;

// Each search restarts one past the previous match, not past its end, so overlapping matches count
// too: "aa" is found twice in "aaa".
std::size_t Count(const std::string& text, std::string_view part) {
  std::size_t times = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
    ++times;
  return times;
}

// Adds the Dorvel keyboard, then makes work_ the current directory, so files opened by relative
// name land there: the library's debug log, loja.vly, and the CLI's stdout.txt and stderr.txt.
class UsbUnplug : public UsbKeyboard {
 protected:
  void SetUp() override {
    UsbKeyboard::SetUp();
    AddDorvel();
    std::filesystem::create_directory(work_);
    ASSERT_EQ(::chdir(work_.c_str()), 0);
  }
  // Initialized while the fixture is built, before SetUp, so it relies only on testbed, a base
  // member that already exists by then.
  const std::filesystem::path work_ = testbed.Dir() / "work";
};

TEST_F(UsbUnplug, ProgrammingFailsAfterOneRediscovery) {
  std::ofstream(work_ / "RepDorveldebug.txt");  // switches the library's log on
  const std::vector<std::uint8_t> expected = VirtualKeyboardTraffic("dorvel-program", "usb-dorvel");
  // The prefix comparison below reads this many expected bytes, so the recorded traffic must hold
  // at least the seven reports.
  ASSERT_GE(expected.size(), kReportsBeforeLeaving * kReportLength);
  // After seven reports the callback closes the keyboard's end and removes its node, so the write
  // that follows finds no keyboard.
  KeyboardEnd keyboard(testbed, kDorvel, kReportsBeforeLeaving, [this](int end) {
    ::close(end);
    testbed.RemoveDevice(kDorvelHidraw);
  });

  OpenDorvel();
  EXPECT_EQ(DorvelProgKeyboard(511, LayoutImage().data()), 0);
  EXPECT_EQ(IsDorvelUsbOn(), 0);
  // Only the part that went out is compared, so blocks never sent do not matter; the size check
  // after it pins that part to exactly seven reports.
  EXPECT_TRUE(std::equal(keyboard.Received().begin(), keyboard.Received().end(), expected.begin(),
                         expected.begin() + keyboard.Received().size()));
  EXPECT_EQ(keyboard.Received().size(), kReportsBeforeLeaving * kReportLength);
  // One failed write, one discovery that finds nothing, no second try, and the write ends at
  // that block. Which block fails depends on how much the node's buffer took after the
  // keyboard's last read.
  const std::string log = contents(work_ / "RepDorveldebug.txt");
  EXPECT_EQ(Count(log, "WriteFile retornou 0\n"), 1u) << log;
  // The rest of the log from the first failed write on; every check on afterFailure looks only at
  // what the library did after the keyboard left.
  const std::string afterFailure = log.substr(log.find("WriteFile retornou 0\n"));
  EXPECT_THAT(afterFailure, ::testing::StartsWith("WriteFile retornou 0\n"));
  // The line after the failed write may say anything, but the line after that must end with the
  // discovery result 0: the single rediscovery found nothing.
  EXPECT_THAT(afterFailure, ::testing::ContainsRegex("^[^\n]*\n[^\n]* = VerificaSeEhUSBHID = 0\n"));
  EXPECT_EQ(Count(log, "hidhandle Não é NULO\n"), 0u) << log;
  // The seven reports carry five blocks, so at least five block lines come before the failure and,
  // as the next check shows, none after it.
  EXPECT_GE(Count(log, "EEPROM ci = "), 5u) << "blocks 0 to 4 went out before it; " << log;
  EXPECT_EQ(Count(afterFailure, "EEPROM ci = "), 0u) << log;
  EXPECT_EQ(Count(log, "USB Desligada\n"), 0u) << log;
  EXPECT_THAT(afterFailure, ::testing::HasSubstr("Fim da rotina DorvelProgKeyboard\n")) << log;
}

TEST_F(UsbUnplug, TheCliToldTheWriteFailed) {
  lavrix::LayoutFile layout;  // model 0
  // Each cell gets 1 to 100 in turn: cell 0 gets 1, cell 99 gets 100, cell 100 gets 1 again, so no
  // cell is left at 0.
  for (std::size_t cell = 0; cell < layout.codes.size(); ++cell)
    layout.codes[cell] = static_cast<std::int16_t>(cell % 100 + 1);
  std::ofstream(work_ / "loja.vly", std::ios::binary) << lavrix::WriteLayoutFile(layout);
  KeyboardEnd keyboard(testbed, kDorvel, kReportsBeforeLeaving, [this](int end) {
    ::close(end);
    testbed.RemoveDevice(kDorvelHidraw);
  });

  // The command runs through the shell in work_, so loja.vly is found there and the redirections
  // put both outputs beside it.
  const int status =
      std::system(VELMAR_OUTPUT_DIR "/lavrix-cli gravar loja.vly >stdout.txt 2>stderr.txt");
  // system returns a wait status; if a signal killed the CLI there is no exit code, and the test
  // stops here before reading one.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(contents(work_ / "stderr.txt"),
            "lavrix-cli: Gravação não efetuada: nenhum teclado respondeu. Verifique se o "
            "teclado está conectado.\n");
  // The CLI sends exactly the same seven reports before the keyboard leaves as the library call
  // did.
  EXPECT_EQ(keyboard.Received().size(), kReportsBeforeLeaving * kReportLength);
}

}  // namespace
}  // namespace velmar::native_testing
