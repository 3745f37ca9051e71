/*
 * Drives SerioKeyboardController against VirtualKeyboardLink, a KeyboardLink that passes each sent
 * byte to a virtual AT keyboard and queues that keyboard's replies to arrive answerDelay later. A
 * write to the data port hands the byte and its hold time to the link. The tests then read status
 * bit 0 and the data port to check when an answer is shown and that a late answer is waited for.
 * They also check that queued answers come out in order, that only the keyboard's ports are
 * modelled, and that an unreachable link leaves nothing to read.
 */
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
    // An unreachable link records nothing and reports failure, which the last test relies on.
    if (!reachable) return false;
    sent.push_back(byte);
    holds.push_back(hold);
    std::vector<std::uint8_t> answers;
    keyboard.receive(byte, answers);
    for (std::uint8_t answer : answers)
      pending_.push_back({Clock::now() + answerDelay, answer});
    return true;
  }

  std::optional<std::uint8_t> receive(milliseconds wait) override {
    // Only the front entry is looked at. Nothing is returned when the queue is empty or the front
    // is due later than now plus wait; with answerDelay 5 ms and a wait of at least 5 ms, it is
    // returned.
    if (pending_.empty() || pending_.front().first > Clock::now() + wait) return std::nullopt;
    // Sleeping until the due time makes the answer as late as the wire would.
    std::this_thread::sleep_until(pending_.front().first);
    const std::uint8_t byte = pending_.front().second;
    pending_.pop_front();
    return byte;
  }

  sim::AtDorvelKeyboard keyboard;
  milliseconds answerDelay{0};
  bool reachable = true;
  std::vector<std::uint8_t> sent;
  std::vector<milliseconds> holds;

 private:
  std::deque<std::pair<Clock::time_point, std::uint8_t>> pending_;
};

class NativeSerioControllerTest : public ::testing::Test {
 protected:
  // value() throws on an unmodelled port, which fails the test rather than reading garbage.
  std::uint8_t status() { return controller_.read(Controller::kStatusPort).value(); }
  std::uint8_t data() { return controller_.read(Controller::kDataPort).value(); }

  VirtualKeyboardLink link_;
  // link_ is declared first, so it is constructed before controller_ is built from it.
  Controller controller_{link_};
};

TEST_F(NativeSerioControllerTest, AnswerWaitsBehindStatusBitZeroUntilTheDataPortIsRead) {
  EXPECT_EQ(status(), 0x00) << "nothing sent yet";
  ASSERT_TRUE(controller_.write(Controller::kDataPort, 0xE0, milliseconds(250)));
  EXPECT_EQ(link_.sent, std::vector<std::uint8_t>{0xE0});
  EXPECT_EQ(link_.holds, std::vector<milliseconds>{milliseconds(250)});

  // Only bit 0 is set: an answer waits, and the input side never reads as full.
  EXPECT_EQ(status(), 0x01) << "output full, input never full";
  EXPECT_EQ(status(), 0x01) << "until it is read";
  EXPECT_EQ(data(), 0xFA);
  EXPECT_EQ(status(), 0x00);
  // After the status clears, the data port still returns its last byte rather than nothing.
  EXPECT_EQ(data(), 0xFA) << "the data port keeps its last byte";
}

TEST_F(NativeSerioControllerTest, LateAnswerIsWaitedForOnceAfterTheByte) {
  link_.answerDelay = milliseconds(5);
  ASSERT_TRUE(controller_.write(Controller::kDataPort, 0xE0, milliseconds(250)));
  // A 5 ms answer still shows at this first status read, because the controller waits up to
  // kAnswerWait after the byte.
  EXPECT_EQ(status(), 0x01) << "a keyboard answers within " << Controller::kAnswerWait.count()
                            << " ms";
  EXPECT_EQ(data(), 0xFA);

  // A silent keyboard gives no answer, so the wait ends with the output still empty.
  link_.keyboard.setSilent(true);
  ASSERT_TRUE(controller_.write(Controller::kDataPort, 0xE1, milliseconds(250)));
  EXPECT_EQ(status(), 0x00) << "a silent keyboard leaves the output empty";
}

TEST_F(NativeSerioControllerTest, ResendRequestAndAnswersQueueInOrder) {
  // The first write is expected to be answered with a resend request and the second with an
  // acknowledge; both wait in order behind status bit 0.
  link_.keyboard.requestResends(1);
  ASSERT_TRUE(controller_.write(Controller::kDataPort, 0xE0, milliseconds(250)));
  ASSERT_TRUE(controller_.write(Controller::kDataPort, 0xE0, milliseconds(250)));
  EXPECT_EQ(data(), 0xFE);
  EXPECT_EQ(status(), 0x01);
  EXPECT_EQ(data(), 0xFA);
  EXPECT_EQ(status(), 0x00);
}

TEST_F(NativeSerioControllerTest, OnlyTheKeyboardPortsAreModelled) {
  // A status-port write reports success but sends nothing down the link.
  EXPECT_TRUE(controller_.write(Controller::kStatusPort, 0xAD, milliseconds(250)))
      << "controller commands are the kernel's";
  EXPECT_TRUE(link_.sent.empty());
  // Each other port reads as nullopt and refuses writes; none of them reaches the link.
  for (std::uint16_t port : {0x00, 0x61, 0x3F8, 0x160}) {
    EXPECT_EQ(controller_.read(port), std::nullopt) << port;
    EXPECT_FALSE(controller_.write(port, 0x01, milliseconds(250))) << port;
  }
  EXPECT_TRUE(link_.sent.empty());
}

TEST_F(NativeSerioControllerTest, ByteThatCannotBeSentLeavesNothingToRead) {
  // With the link refusing the byte, write fails and status bit 0 stays clear.
  link_.reachable = false;
  EXPECT_FALSE(controller_.write(Controller::kDataPort, 0xE0, milliseconds(250)));
  EXPECT_EQ(status(), 0x00);
}

}  // namespace
}  // namespace velmar::platform::native
