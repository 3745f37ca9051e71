#include <gtest/gtest.h>

#include <deque>
#include <thread>
#include <vector>

#include "platform/native/serio_keyboard_controller.h"
#include "virtual_keyboards/at_dorvel_keyboard.h"

namespace velmar::platform::native {
namespace {

using std::chrono::milliseconds;
using Controller = SerioKeyboardController;
using Clock = std::chrono::steady_clock;

// The virtual AT keyboard at the end of the link; its answers arrive `answerDelay` after the
// byte, as they come over the wire.
class VirtualKeyboardLink final : public KeyboardLink {
 public:
  bool send(std::uint8_t byte, milliseconds hold) override {
    if (!reachable) return false;
    sent.push_back(byte);
    holds.push_back(hold);
    std::vector<std::uint8_t> answers = typedNext;
    typedNext.clear();
    keyboard.receive(byte, answers);
    answers.insert(answers.end(), moreAnswers.begin(), moreAnswers.end());
    for (std::uint8_t answer : answers)
      pending_.push_back({Clock::now() + answerDelay, answer});
    return true;
  }

  std::optional<std::uint8_t> receive(milliseconds wait) override {
    if (pending_.empty() || pending_.front().first > Clock::now() + wait) return std::nullopt;
    std::this_thread::sleep_until(pending_.front().first);
    const std::uint8_t byte = pending_.front().second;
    pending_.pop_front();
    return byte;
  }

  bool translating() const override { return translates; }

  sim::AtDorvelKeyboard keyboard;
  milliseconds answerDelay{0};
  bool reachable = true;
  bool translates = true;
  std::vector<std::uint8_t> typedNext;    // keys typed before the next byte's answer
  std::vector<std::uint8_t> moreAnswers;  // after the virtual keyboard's own answer
  std::vector<std::uint8_t> sent;
  std::vector<milliseconds> holds;

 private:
  std::deque<std::pair<Clock::time_point, std::uint8_t>> pending_;
};

class NativeSerioControllerTest : public ::testing::Test {
 protected:
  std::uint8_t status() { return controller_.read(Controller::kStatusPort).value(); }
  std::uint8_t data() { return controller_.read(Controller::kDataPort).value(); }

  VirtualKeyboardLink link_;
  Controller controller_{link_};
};

TEST_F(NativeSerioControllerTest, AnswerWaitsBehindStatusBitZeroUntilTheDataPortIsRead) {
  EXPECT_EQ(status(), 0x00) << "nothing sent yet";
  ASSERT_TRUE(controller_.write(Controller::kDataPort, 0xE0, milliseconds(250)));
  EXPECT_EQ(link_.sent, std::vector<std::uint8_t>{0xE0});
  EXPECT_EQ(link_.holds, std::vector<milliseconds>{milliseconds(250)});

  EXPECT_EQ(status(), 0x01) << "output full, input never full";
  EXPECT_EQ(status(), 0x01) << "until it is read";
  EXPECT_EQ(data(), 0xFA);
  EXPECT_EQ(status(), 0x00);
  EXPECT_EQ(data(), 0xFA) << "the data port keeps its last byte";
}

TEST_F(NativeSerioControllerTest, LateAnswerIsWaitedForOnceAfterTheByte) {
  link_.answerDelay = milliseconds(5);
  ASSERT_TRUE(controller_.write(Controller::kDataPort, 0xE0, milliseconds(250)));
  EXPECT_EQ(status(), 0x01) << "a keyboard answers within " << Controller::kAnswerWait.count()
                            << " ms";
  EXPECT_EQ(data(), 0xFA);

  link_.keyboard.setSilent(true);
  ASSERT_TRUE(controller_.write(Controller::kDataPort, 0xE1, milliseconds(250)));
  EXPECT_EQ(status(), 0x00) << "a silent keyboard leaves the output empty";
}

TEST_F(NativeSerioControllerTest, ResendRequestAndAnswersQueueInOrder) {
  link_.keyboard.requestResends(1);
  ASSERT_TRUE(controller_.write(Controller::kDataPort, 0xE0, milliseconds(250)));
  ASSERT_TRUE(controller_.write(Controller::kDataPort, 0xE0, milliseconds(250)));
  EXPECT_EQ(data(), 0xFE);
  EXPECT_EQ(status(), 0x01);
  EXPECT_EQ(data(), 0xFA);
  EXPECT_EQ(status(), 0x00);
}

// Keys typed while the port is held arrive among the answers, translated or not.
TEST_F(NativeSerioControllerTest, TypedKeysAreSetAsideAndCounted) {
  const struct {
    const char* name;
    bool translates;
    std::vector<std::vector<std::uint8_t>> typedBeforeEach;  // one entry per byte sent
    std::vector<std::uint8_t> moreAnswers;
    std::vector<std::uint8_t> answersRead;
    std::uint64_t setAside;
  } cases[] = {
      {"an \"a\" on a translating port", true, {{0x1E, 0x9E}}, {}, {0xFA}, 2},
      {"an \"a\" in set 2 on a port that does not translate",
       false,
       {{0x1C, 0xF0, 0x1C}},
       {},
       {0xFA},
       2},
      {"right control, prefixed", true, {{0xE0, 0x1D, 0xE0, 0x9D}}, {}, {0xFA}, 4},
      {"left shift held across two commands: its break is no self-test answer",
       true,
       {{0x2A}, {0xAA}},
       {},
       {0xFA, 0xFA},
       2},
      {"identify's bytes, translated by the model",
       false,
       {{}},
       {0xAB, 0x83},
       {0xFA, 0xAB, 0x41},
       0},
  };
  for (const auto& c : cases) {
    VirtualKeyboardLink link;
    Controller controller(link);
    link.translates = c.translates;
    link.moreAnswers = c.moreAnswers;
    std::vector<std::uint8_t> read;
    for (const std::vector<std::uint8_t>& typed : c.typedBeforeEach) {
      link.typedNext = typed;
      ASSERT_TRUE(controller.write(Controller::kDataPort, 0xF2, milliseconds(250)));
      while (controller.read(Controller::kStatusPort) == Controller::kOutputFull)
        read.push_back(controller.read(Controller::kDataPort).value());
    }
    EXPECT_EQ(read, c.answersRead) << c.name;
    EXPECT_EQ(controller.keyBytesSetAside(), c.setAside) << c.name;
  }
}

TEST_F(NativeSerioControllerTest, OnlyTheKeyboardPortsAreModelled) {
  EXPECT_TRUE(controller_.write(Controller::kStatusPort, 0xAD, milliseconds(250)))
      << "controller commands are the kernel's";
  EXPECT_TRUE(link_.sent.empty());
  for (std::uint16_t port : {0x00, 0x61, 0x3F8, 0x160}) {
    EXPECT_EQ(controller_.read(port), std::nullopt) << port;
    EXPECT_FALSE(controller_.write(port, 0x01, milliseconds(250))) << port;
  }
  EXPECT_TRUE(link_.sent.empty());
}

TEST_F(NativeSerioControllerTest, ByteThatCannotBeSentLeavesNothingToRead) {
  link_.reachable = false;
  EXPECT_FALSE(controller_.write(Controller::kDataPort, 0xE0, milliseconds(250)));
  EXPECT_EQ(status(), 0x00);
}

}  // namespace
}  // namespace velmar::platform::native
