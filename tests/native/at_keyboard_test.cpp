// An AT keyboard behind the PC's keyboard controller, reached through the
// kernel's raw serio port: serio0 is bound to serio_raw while bytes flow and
// given back to atkbd after.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "core/layout_file.h"
#include "tests/native/native_testbed.h"
#include "tests/native/scenarios.h"
#include "tests/platform/fake_serio_tree.h"

namespace velmar::native_testing {
namespace {

using platform::native::fixtures::contents;
using platform::native::fixtures::DriverControlLog;
using Drivers = std::vector<std::string>;

constexpr std::uint8_t kAcknowledge = 0xFA;
constexpr std::uint8_t kResend = 0xFE;

// The script of a keyboard that must receive exactly `bytes`, one at a time,
// and answers each with 0xFA; the first with 0xFE when `resendFirst`, expecting
// it once more. A script line cannot begin its data with a space, so a space
// byte joins the line of the byte before it and both are answered after it: the
// sender goes on after its short wait, and every byte is still checked in
// order.
std::string AnsweringScript(const std::vector<std::uint8_t>& bytes, bool resendFirst = false) {
  std::string script = "# what the virtual keyboard received, with its answers\n";
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t end = at + 1;
    while (end < bytes.size() && bytes[end] == ' ')
      ++end;
    const std::vector<std::uint8_t> line(bytes.begin() + at, bytes.begin() + end);
    script += ScriptLine('w', line);
    if (at == 0 && resendFirst) script += ScriptLine('r', {kResend}) + ScriptLine('w', line);
    script += ScriptLine('r', std::vector<std::uint8_t>(line.size(), kAcknowledge));
    at = end;
  }
  // The closing mark, as for a keyboard that receives reports.
  return script + ReportScript({}, 1);
}

// The node held open: umockdev starts a script over when the last opener closes
// its node, as the port service does each time it gives the keyboard back.
class OpenNode {
 public:
  explicit OpenNode(const char* node) : fd_(::open(node, O_RDWR | O_CLOEXEC | O_NOCTTY)) {}
  ~OpenNode() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenNode(const OpenNode&) = delete;
  OpenNode& operator=(const OpenNode&) = delete;
  bool IsOpen() const { return fd_ >= 0; }

 private:
  const int fd_;
};

// Runs a program in `directory` through the shell, with its output redirected;
// its exit status. It is ended if it outlives the test, which a script mismatch
// aborts.
int RunIn(const std::filesystem::path& directory, const std::string& command) {
  const int status = std::system(
      ("cd '" + directory.string() + "' && exec timeout -s KILL 100 " + command).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AtKeyboard : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const std::string& leak : testbed.Leaks()) {
      ADD_FAILURE() << "refusing to run: " << leak;
    }
    ASSERT_FALSE(HasFailure());
    testbed.AddDevices("at/serio_keyboard.umockdev");
    ASSERT_EQ(contents(DriverControl()), "");
  }

  // serio0's drvctl as the test sees it, past the preload.
  std::filesystem::path DriverControl() const {
    return testbed.Dir() / "sys/devices/platform/i8042/serio0/drvctl";
  }

  static constexpr const char* kNode = "/dev/velmar-native/dev/serio_raw0";
  NativeTestbed testbed;
};

TEST_F(AtKeyboard, DeviceLibraryCommandBindsThePortAndGivesTheKeyboardBack) {
  const std::vector<std::uint8_t> bytes = VirtualKeyboardTraffic("dorvel-beep", "at-dorvel");
  ASSERT_EQ(bytes, std::vector<std::uint8_t>{0xE0});
  testbed.LoadScript(kNode, AnsweringScript(bytes));
  OpenNode held(kNode);
  ASSERT_TRUE(held.IsOpen());
  DriverControlLog log(DriverControl());

  RunScenario("dorvel-beep");
  EXPECT_EQ(contents(DriverControl()), "serio_raw") << "held right after the command";
  EXPECT_EQ(log.waitForWrites(2), (Drivers{"serio_raw", "atkbd"}));
  EXPECT_TRUE(ScriptDone(kNode));
}

TEST_F(AtKeyboard, ResendRequestGetsTheByteOnceMore) {
  const std::vector<std::uint8_t> bytes = VirtualKeyboardTraffic("dorvel-beep", "at-dorvel");
  testbed.LoadScript(kNode, AnsweringScript(bytes, true));
  OpenNode held(kNode);
  RunScenario("dorvel-beep");
  EXPECT_TRUE(ScriptDone(kNode));
}

class AtKeyboardProgram : public AtKeyboard {
 protected:
  void SetUp() override {
    AtKeyboard::SetUp();
    work_ = testbed.Dir() / "work";
    std::filesystem::create_directories(work_ / "sim");
    lavrix::LayoutFile file;  // model 0
    for (std::size_t cell = 0; cell < file.codes.size(); ++cell)
      file.codes[cell] = static_cast<std::int16_t>((cell * 13 + 7) % 256);
    std::ofstream(work_ / "loja.vly", std::ios::binary) << lavrix::WriteLayoutFile(file);
  }

  // What the virtual AT keyboard receives when lavrix-cli writes the layout.
  std::vector<std::uint8_t> VirtualKeyboardBytes() const {
    const int status =
        RunIn(work_,
              "env -u LD_PRELOAD -u UMOCKDEV_DIR -u VELMAR_NATIVE_ROOT "
              "VELMAR_PLATFORM=sim VELMAR_SIM_DEVICES=at-dorvel VELMAR_SIM_DIR=sim " +
                  Cli() + " write loja.vly > /dev/null");
    EXPECT_EQ(status, 0);
    std::vector<std::uint8_t> bytes;
    std::istringstream log(contents(work_ / "sim/traffic.log"));
    for (std::string device; log >> device;) {
      std::string line;
      std::getline(log, line);
      std::istringstream hex(line);
      for (unsigned byte = 0; hex >> std::hex >> byte;)
        if (device == "at-dorvel") bytes.push_back(static_cast<std::uint8_t>(byte));
    }
    return bytes;
  }

  static std::string Cli() { return VELMAR_OUTPUT_DIR "/lavrix-cli"; }

  std::filesystem::path work_;
};

TEST_F(AtKeyboardProgram, LayoutWriteSendsTheVirtualKeyboardsBytesInOneBinding) {
  const std::vector<std::uint8_t> bytes = VirtualKeyboardBytes();
  ASSERT_EQ(bytes.size(), 112u * 8 + 1) << "eight bytes a block, then the end of the write";
  testbed.LoadScript(kNode, AnsweringScript(bytes));
  OpenNode held(kNode);
  DriverControlLog log(DriverControl());

  // Same program, native platform: inpout32 over the testbed's serio port.
  EXPECT_EQ(RunIn(work_, Cli() + " write loja.vly > native.txt 2>&1"), 0)
      << contents(work_ / "native.txt");
  EXPECT_TRUE(ScriptDone(kNode));
  EXPECT_EQ(log.waitForWrites(2), (Drivers{"serio_raw", "atkbd"}))
      << "one binding across the page pauses, given back by the end";
}

TEST_F(AtKeyboardProgram, TecladosShowsThePortAndItsDriver) {
  EXPECT_EQ(RunIn(work_, Cli() + " teclados > out.txt 2> err.txt"), 0)
      << contents(work_ / "err.txt");
  EXPECT_EQ(contents(work_ / "out.txt"), "AT   serio0                   driver atkbd\n");
}

}  // namespace
}  // namespace velmar::native_testing
