#include <gtest/gtest.h>

#include <linux/input-event-codes.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/native/serio_raw_link.h"
#include "tests/platform/fake_keyboard_end.h"
#include "tests/platform/fake_serio_tree.h"

namespace velmar::platform::native {
namespace {

using std::chrono::milliseconds;
using Bytes = std::vector<std::uint8_t>;
using Events = std::vector<TypedKey>;

constexpr milliseconds kLongHold{60'000};
// Longer than any loaded test machine takes to pass a byte on; only a fault waits it out.
constexpr milliseconds kAnswerWait{10'000};

// The keys every keyboard the link makes receives, how many of those keyboards live, and the
// lock lights the desktop asks of them.
struct TypedKeys {
  std::mutex mutex;
  Events events;
  int alive = 0;
  std::optional<std::uint8_t> lights;
  const int lightsChanged = ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);

  ~TypedKeys() { ::close(lightsChanged); }

  void askLights(std::uint8_t value) {
    {
      std::lock_guard lock(mutex);
      lights = value;
    }
    const std::uint64_t one = 1;
    ASSERT_EQ(::write(lightsChanged, &one, sizeof one), static_cast<ssize_t>(sizeof one));
  }

  Events waitFor(std::size_t count) {
    for (int i = 0; i < 6000; ++i) {
      {
        std::lock_guard lock(mutex);
        if (events.size() >= count) return events;
      }
      std::this_thread::sleep_for(milliseconds(10));
    }
    std::lock_guard lock(mutex);
    return events;
  }
};

class FakeKeyboard final : public KeySink {
 public:
  explicit FakeKeyboard(std::shared_ptr<TypedKeys> keys) : keys_(std::move(keys)) {
    std::lock_guard lock(keys_->mutex);
    ++keys_->alive;
  }
  ~FakeKeyboard() override {
    std::lock_guard lock(keys_->mutex);
    --keys_->alive;
  }
  void key(std::uint16_t code, bool down) override {
    std::lock_guard lock(keys_->mutex);
    keys_->events.push_back({code, down});
  }
  int lightsChanged() const override { return keys_->lightsChanged; }
  std::optional<std::uint8_t> takeLights() override {
    std::uint64_t changes = 0;
    [[maybe_unused]] const ssize_t taken = ::read(keys_->lightsChanged, &changes, sizeof changes);
    std::lock_guard lock(keys_->mutex);
    return std::exchange(keys_->lights, std::nullopt);
  }

 private:
  std::shared_ptr<TypedKeys> keys_;
};

SerioRawLink::KeySinkMaker makerFor(const std::shared_ptr<TypedKeys>& keys) {
  return [keys] { return std::make_unique<FakeKeyboard>(keys); };
}

// A key typed while the link waits for an answer keeps its place in the stream: the answer
// goes to whoever asked, the key to the process's keyboard.
TEST(NativeSerioRawLinkKeysTest, AnswersAreReceivedAndKeysTypedAsTheyCome) {
  constexpr std::uint8_t kEnable = 0xF4;
  constexpr std::uint8_t kIdentify = 0xF2;
  constexpr std::uint8_t kReset = 0xFF;
  const struct {
    const char* name;
    bool translated;
    std::uint8_t command;
    Bytes fromKeyboard;
    Bytes answers;
    Events keys;
    std::uint64_t keyBytes;
  } cases[] = {
      {"an \"a\" between a command and its answer",
       true,
       kEnable,
       {0x1E, 0x9E, 0xFA},
       {0xFA},
       {{KEY_A, true}, {KEY_A, false}},
       2},
      {"left shift's break is the self-test's byte, but no answer",
       true,
       kEnable,
       {0x2A, 0xFA, 0xAA},
       {0xFA},
       {{KEY_LEFTSHIFT, true}, {KEY_LEFTSHIFT, false}},
       2},
      {"after a reset the same byte is its result",
       true,
       kReset,
       {0xFA, 0xAA},
       {0xFA, 0xAA},
       {},
       0},
      {"an arrow and Pause around the answer",
       true,
       kEnable,
       {0xE0, 0x48, 0xFA, 0xE0, 0xC8, 0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5},
       {0xFA},
       {{KEY_UP, true}, {KEY_UP, false}, {KEY_PAUSE, true}, {KEY_PAUSE, false}},
       10},
      {"a port that does not translate: set 2 made set 1, identity included",
       false,
       kIdentify,
       {0x1C, 0xF0, 0x1C, 0xFA, 0xAB, 0x83},
       {0xFA, 0xAB, 0x41},
       {{KEY_A, true}, {KEY_A, false}},
       2},
  };
  for (const auto& c : cases) {
    fixtures::FakeSerioTree tree(c.translated);
    fixtures::FakeKeyboardEnd keyboard(tree.addRawNode(0));
    auto keys = std::make_shared<TypedKeys>();
    SerioRawLink link(tree.roots(), makerFor(keys));

    ASSERT_TRUE(link.send(c.command, kLongHold)) << c.name;
    EXPECT_EQ(keyboard.received(1), Bytes{c.command}) << c.name;
    keyboard.type(c.fromKeyboard);
    Bytes answers;
    while (answers.size() < c.answers.size()) {
      const std::optional<std::uint8_t> answer = link.receive(kAnswerWait);
      if (!answer) break;
      answers.push_back(*answer);
    }
    EXPECT_EQ(answers, c.answers) << c.name;
    EXPECT_EQ(keys->waitFor(c.keys.size()), c.keys) << c.name;
    EXPECT_EQ(link.receive(milliseconds(0)), std::nullopt) << c.name << ": no key as an answer";
    EXPECT_EQ(link.keyBytes(), c.keyBytes) << c.name;
  }
}

// The keyboard of the process lives as long as the binding, and what serio_raw still holds
// when the port goes back reaches it first.
TEST(NativeSerioRawLinkKeysTest, KeysTypedRightBeforeTheGiveBackAreNotLost) {
  fixtures::FakeSerioTree tree;
  fixtures::FakeKeyboardEnd keyboard(tree.addRawNode(0));
  auto keys = std::make_shared<TypedKeys>();
  SerioRawLink link(tree.roots(), makerFor(keys));
  EXPECT_EQ(keys->alive, 0) << "nothing made before the port is held";

  ASSERT_TRUE(link.send(0xF4, kLongHold));
  EXPECT_EQ(keys->alive, 1);
  keyboard.type({0x30, 0xB0, 0x2E, 0xAE});
  link.release();
  EXPECT_EQ(tree.driverControlText(), "atkbd");
  EXPECT_EQ(keys->alive, 0) << "gone with the binding";
  EXPECT_EQ(keys->events, (Events{{KEY_B, true}, {KEY_B, false}, {KEY_C, true}, {KEY_C, false}}));
}

// No uinput: one message, and the port still works for the commands.
TEST(NativeSerioRawLinkKeysTest, WithoutUinputOneMessageSaysKeysAreLost) {
  fixtures::FakeSerioTree tree;
  fixtures::FakeKeyboardEnd keyboard(tree.addRawNode(0));
  SerioRawLink link(tree.roots());
  for (int binding = 0; binding < 2; ++binding) {
    ::testing::internal::CaptureStderr();
    ASSERT_TRUE(link.send(0xF4, kLongHold));
    keyboard.type({0x1E, 0x9E, 0xFA});
    EXPECT_EQ(link.receive(kAnswerWait), 0xFA);
    link.release();
    const std::string messages = ::testing::internal::GetCapturedStderr();
    if (binding == 0) {
      EXPECT_EQ(messages.find("velmar: não foi possível criar um teclado em " +
                              (tree.dev() / "uinput").string()),
                0u)
          << messages;
    } else {
      EXPECT_EQ(messages, "") << "said once";
    }
  }
  EXPECT_EQ(link.keyBytes(), 4u);
}

// The desktop's lock lights go to the keyboard as atkbd sends them, but only once the command
// under way has ended, out of display data when the keyboard was left in it; their answers
// are nobody's, and a key typed meanwhile is typed.
TEST(NativeSerioRawLinkKeysTest, LockLightsGoBetweenCommands) {
  constexpr std::uint8_t kNumLock = 0x02;
  const struct {
    const char* name;
    bool displayData;
    Bytes lights;
  } cases[] = {
      {"commands", false, {0xED, kNumLock}},
      {"display data", true, {0xE8, 0xED, kNumLock, 0xE7}},
  };
  for (const auto& c : cases) {
    fixtures::FakeSerioTree tree;
    fixtures::FakeKeyboardEnd keyboard(tree.addRawNode(0));
    auto keys = std::make_shared<TypedKeys>();
    SerioRawLink link(tree.roots(), makerFor(keys));

    link.beginSequence();
    ASSERT_TRUE(link.send(0x41, kLongHold)) << c.name;
    keyboard.type({0xFA});
    EXPECT_EQ(link.receive(kAnswerWait), 0xFA) << c.name;
    keys->askLights(kNumLock);
    // Time for a link that does not wait for the command's end to send them here.
    std::this_thread::sleep_for(milliseconds(100));
    ASSERT_TRUE(link.send(0x42, kLongHold)) << c.name;
    keyboard.type({0xFA});
    EXPECT_EQ(link.receive(kAnswerWait), 0xFA) << c.name;
    EXPECT_EQ(keyboard.receivedNow(), (Bytes{0x41, 0x42})) << c.name;
    link.endSequence(c.displayData, false);

    Bytes expected{0x41, 0x42};
    for (const std::uint8_t byte : c.lights) {
      expected.push_back(byte);
      keyboard.received(expected.size());
      keyboard.type(byte == 0xED ? Bytes{0x1E, 0xFA} : Bytes{0xFA});
    }
    keyboard.type({0x9E});
    EXPECT_EQ(keyboard.received(expected.size()), expected) << c.name;
    EXPECT_EQ(keys->waitFor(2), (Events{{KEY_A, true}, {KEY_A, false}})) << c.name;
    EXPECT_EQ(link.receive(milliseconds(100)), std::nullopt) << c.name << ": an answer left over";
  }
}

// Bytes sent outside any command, as a layout write sends them, leave the keyboard's state
// unknown to the link: the lights wait for a command's end.
TEST(NativeSerioRawLinkKeysTest, LockLightsWaitWhileBytesGoOutsideCommands) {
  fixtures::FakeSerioTree tree;
  fixtures::FakeKeyboardEnd keyboard(tree.addRawNode(0));
  auto keys = std::make_shared<TypedKeys>();
  SerioRawLink link(tree.roots(), makerFor(keys));
  link.beginSequence();
  link.endSequence(false, false);

  ASSERT_TRUE(link.send(0x41, kLongHold));
  keys->askLights(0x04);
  std::this_thread::sleep_for(milliseconds(100));
  EXPECT_EQ(keyboard.receivedNow(), Bytes{0x41});

  link.beginSequence();
  link.endSequence(false, false);
  EXPECT_EQ(keyboard.received(3), (Bytes{0x41, 0xED, 0x04}));
}

// A program that keeps the keyboard in display data keeps its port: atkbd's probe of the
// keyboard would be written on the display. Let go of, the keyboard leaves display data first,
// and the next binding puts it back there before the program's bytes.
TEST(NativeSerioRawLinkKeysTest, DisplayDataKeepsThePortAndIsLeftForAtkbd) {
  constexpr milliseconds kShortHold{20};
  fixtures::FakeSerioTree tree;
  fixtures::FakeKeyboardEnd keyboard(tree.addRawNode(0));
  auto keys = std::make_shared<TypedKeys>();
  SerioRawLink link(tree.roots(), makerFor(keys));
  auto command = [&](std::uint8_t byte, bool displayData) {
    link.beginSequence();
    ASSERT_TRUE(link.send(byte, kShortHold));
    keyboard.type({0xFA});
    EXPECT_EQ(link.receive(kAnswerWait), 0xFA);
    link.endSequence(displayData, displayData);
  };

  command(0xE7, true);
  command('A', true);
  std::this_thread::sleep_for(milliseconds(300));
  EXPECT_EQ(tree.driverControlText(), "serio_raw") << "held past the hold in display data";
  link.release();
  EXPECT_EQ(keyboard.receivedNow(), (Bytes{0xE7, 'A', 0xE8}));
  EXPECT_EQ(tree.driverControlText(), "atkbd");

  command('B', true);
  command(0xE8, false);
  EXPECT_EQ(keyboard.received(6), (Bytes{0xE7, 'A', 0xE8, 0xE7, 'B', 0xE8}));
  for (int look = 0; look < 500 && tree.driverControlText() != "atkbd"; ++look)
    std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(tree.driverControlText(), "atkbd") << "given back once out of display data";
  EXPECT_EQ(keyboard.receivedNow().size(), 6u) << "nothing left to leave";
}

}  // namespace
}  // namespace velmar::platform::native
