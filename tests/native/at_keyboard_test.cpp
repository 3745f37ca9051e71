// An AT keyboard behind the PC's keyboard controller, reached through the
// kernel's raw serio port: serio0 is bound to serio_raw while bytes flow and
// given back to atkbd after.
#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "core/layout_file.h"
#include "dorvel/dorvel_32.h"
#include "platform/platform.h"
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

// Plays the AT keyboard at its node's own end, without a script (a script line cannot begin
// its data with a space byte): takes each byte as it comes and answers it at once, 0xFA, or
// 0xFE to the first when `resendFirst`, which asks for it once more; `typed` goes out before
// each answer, as keys typed meanwhile. The end is kept from the programs the test starts.
class AtKeyboardEnd {
 public:
  AtKeyboardEnd(NativeTestbed& testbed, const char* node, bool resendFirst = false,
                std::vector<std::uint8_t> typed = {})
      : end_(testbed.DeviceEnd(node)),
        resendFirst_(resendFirst),
        typed_(std::move(typed)),
        thread_([this] { Run(); }) {
    ::fcntl(end_, F_SETFD, FD_CLOEXEC);
  }
  ~AtKeyboardEnd() { Stop(); }
  AtKeyboardEnd(const AtKeyboardEnd&) = delete;
  AtKeyboardEnd& operator=(const AtKeyboardEnd&) = delete;

  // Every byte it took, in order, once the program is done with the keyboard.
  const std::vector<std::uint8_t>& Received() {
    Stop();
    return received_;
  }

 private:
  void Stop() {
    programDone_ = true;
    if (thread_.joinable()) thread_.join();
  }

  void Run() {
    while (end_ >= 0) {
      // One more look after the program is done, for a byte it sent last.
      const bool lastLook = programDone_;
      pollfd ready{end_, POLLIN, 0};
      std::uint8_t byte = 0;
      if (::poll(&ready, 1, 20) > 0 && (ready.revents & POLLIN) && ::read(end_, &byte, 1) == 1) {
        received_.push_back(byte);
        std::vector<std::uint8_t> out = typed_;
        out.push_back(resendFirst_ && received_.size() == 1 ? kResend : kAcknowledge);
        if (::write(end_, out.data(), out.size()) != static_cast<ssize_t>(out.size()))
          ADD_FAILURE() << "the answer did not go out";
      } else if (lastLook) {
        return;
      } else if (ready.revents & POLLHUP) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));  // nobody has the node open
      }
    }
  }

  const int end_;
  const bool resendFirst_;
  const std::vector<std::uint8_t> typed_;
  std::atomic<bool> programDone_ = false;
  std::vector<std::uint8_t> received_;
  std::thread thread_;
};

// Runs a program in `directory` through the shell, with its output redirected;
// its exit status. It is ended if it hangs.
int RunIn(const std::filesystem::path& directory, const std::string& command) {
  const int status = std::system(
      ("cd '" + directory.string() + "' && exec timeout -s KILL 100 " + command).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AtKeyboard : public NativeTestbedTest {
 protected:
  void SetUp() override {
    NativeTestbedTest::SetUp();
    ASSERT_FALSE(HasFailure());
    testbed.AddDevices("at/serio_keyboard.umockdev");
    ASSERT_EQ(contents(DriverControl()), "");
  }

  // serio0's drvctl as the test sees it, past the preload.
  std::filesystem::path DriverControl() const {
    return testbed.Dir() / "sys/devices/platform/i8042/serio0/drvctl";
  }

  static constexpr const char* kNode = "/dev/velmar-native/dev/serio_raw0";
};

TEST_F(AtKeyboard, DeviceLibraryCommandBindsThePortAndGivesTheKeyboardBack) {
  const std::vector<std::uint8_t> bytes = VirtualKeyboardTraffic("dorvel-beep", "at-dorvel");
  ASSERT_EQ(bytes, std::vector<std::uint8_t>{0xE0});
  AtKeyboardEnd keyboard(testbed, kNode);
  DriverControlLog log(DriverControl());

  RunScenario("dorvel-beep");
  EXPECT_EQ(contents(DriverControl()), "serio_raw") << "held right after the command";
  EXPECT_EQ(log.waitForWrites(2), (Drivers{"serio_raw", "atkbd"}));
  EXPECT_EQ(keyboard.Received(), bytes);
}

TEST_F(AtKeyboard, ResendRequestGetsTheByteOnceMore) {
  const std::vector<std::uint8_t> bytes = VirtualKeyboardTraffic("dorvel-beep", "at-dorvel");
  ASSERT_EQ(bytes.size(), 1u);
  AtKeyboardEnd keyboard(testbed, kNode, true);
  RunScenario("dorvel-beep");
  EXPECT_EQ(keyboard.Received(), (std::vector<std::uint8_t>{bytes[0], bytes[0]}));
}

// The PC's controller translates (the fixture's port is of type 8042_XL): a typed "a" comes
// as 0x1E 0x9E, and must not be taken for the answer.
TEST_F(AtKeyboard, KeyTypedBeforeTheAnswerIsSetAsideAndCounted) {
  AtKeyboardEnd keyboard(testbed, kNode, false, {0x1E, 0x9E});
  OpenDorvel();
  EXPECT_EQ(TxKbd(0xE0), kAcknowledge);
  EXPECT_EQ(platform::ports().keyBytesSetAside(), 2u);
  CloseDorvel();
  EXPECT_EQ(keyboard.Received(), std::vector<std::uint8_t>{0xE0});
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
                  Cli() + " gravar loja.vly > /dev/null");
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
  ASSERT_EQ(bytes.size(), 1 + 112u * 8 + 1)
      << "the echo that asks whether a keyboard answers, eight bytes a block, the end";
  EXPECT_EQ(bytes.front(), 0xEE);
  AtKeyboardEnd keyboard(testbed, kNode);
  DriverControlLog log(DriverControl());

  // Same program, native platform: inpout32 over the testbed's serio port.
  EXPECT_EQ(RunIn(work_, Cli() + " gravar loja.vly > native.txt 2>&1"), 0)
      << contents(work_ / "native.txt");
  EXPECT_THAT(contents(work_ / "native.txt"),
              ::testing::EndsWith("\nGravação efetuado com sucesso.\n"));
  EXPECT_EQ(keyboard.Received(), bytes);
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
