// The keyboard hook on evdev event nodes, read through libevdev as on a real machine.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <linux/input.h>

#include <array>
#include <chrono>
#include <cstring>
#include <initializer_list>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "dorvel/dorvel_32.h"
#include "platform/velmar_messages.h"
#include "tests/native/native_testbed.h"

namespace velmar::native_testing {
namespace {

using ::testing::ElementsAre;
using ::testing::Pair;

std::vector<std::uint8_t> Events(std::initializer_list<std::array<std::uint16_t, 3>> events) {
  std::vector<std::uint8_t> bytes;
  for (const auto& [type, code, value] : events) {
    input_event event{};
    event.type = type;
    event.code = code;
    event.value = value;
    const auto* raw = reinterpret_cast<const std::uint8_t*>(&event);
    bytes.insert(bytes.end(), raw, raw + sizeof event);
  }
  return bytes;
}

// What libevdev writes to change one indicator: the LED event and its report, in one write.
std::vector<std::uint8_t> LedChange(std::uint16_t led, std::uint16_t on) {
  return Events({{EV_LED, led, on}, {EV_SYN, SYN_REPORT, 0}});
}

// The operator key once the keyboard has typed it; 0 when it never comes.
std::uint8_t AwaitOpKey() {
  std::uint8_t key = 0;
  for (const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
       key == 0 && std::chrono::steady_clock::now() < deadline;
       std::this_thread::sleep_for(std::chrono::milliseconds(20))) {
    ReadOpKey(&key);
  }
  return key;
}

class KeyboardHook : public NativeTestbedTest {
 protected:
  void SetUp() override {
    NativeTestbedTest::SetUp();
    ASSERT_FALSE(HasFailure());
    testbed.AddDevices("input/dorvel_keyboard.umockdev");
    testbed.LoadIoctl(kDorvel, "input/dorvel_keyboard.ioctl");
    testbed.AddDevices("input/other_keyboard.umockdev");
    testbed.LoadIoctl(kOther, "input/other_keyboard.ioctl");
  }

  static constexpr const char* kDorvel = "/dev/velmar-native/dev/input/event7";
  static constexpr const char* kOther = "/dev/velmar-native/dev/input/event8";
};

struct CardReads {
  std::mutex mutex;
  std::vector<std::pair<unsigned long, std::string>> reads;  // count, text fetched at once
  std::vector<unsigned> messages;
};

TEST_F(KeyboardHook, CapturesCardAndOperatorKeyFromTheFamilyKeyboardOnly) {
  // Both keyboards type the same swipe at the same moment.
  testbed.LoadEvents(kDorvel, "input/card_swipe.evemu");
  testbed.LoadEvents(kOther, "input/card_swipe.evemu");
  CardReads card;
  const int listener = VelmarAddMessageListener(
      [](unsigned message, unsigned long wparam, long, void* context) {
        auto& card = *static_cast<CardReads*>(context);
        std::uint8_t buffer[400] = {};
        GetMCRBuf(buffer);
        std::lock_guard lock(card.mutex);
        card.messages.push_back(message);
        card.reads.emplace_back(wparam, reinterpret_cast<const char*>(buffer));
      },
      &card);

  OpenDorvel();
  SetCard(1);
  SetOpKey(1);
  const std::uint8_t opKey = AwaitOpKey();
  CloseDorvel();
  VelmarRemoveMessageListener(listener);

  EXPECT_EQ(opKey, 'a');
  std::uint32_t mcrMessage = 0;
  GetMCRMsg(&mcrMessage);
  EXPECT_EQ(mcrMessage, VelmarRegisterWindowMessage("DORVEL - MCR Message"));
  EXPECT_THAT(card.messages, ElementsAre(mcrMessage));
  EXPECT_THAT(card.reads, ElementsAre(Pair(8u, "[1234]56")));
}

TEST_F(KeyboardHook, LockIndicatorsAreReadFromAndWrittenToTheFamilyKeyboard) {
  // The node says Num Lock is on: turning it on writes nothing, turning it off does. Only once
  // both changes arrived does the keyboard type the operator key, '!' and 'a', which Caps Lock,
  // read back as on, turns into 'A'.
  const std::vector<std::uint8_t> opKey = Events({{EV_KEY, KEY_LEFTSHIFT, 1},
                                                  {EV_SYN, SYN_REPORT, 0},
                                                  {EV_KEY, KEY_1, 1},
                                                  {EV_SYN, SYN_REPORT, 0},
                                                  {EV_KEY, KEY_1, 0},
                                                  {EV_SYN, SYN_REPORT, 0},
                                                  {EV_KEY, KEY_LEFTSHIFT, 0},
                                                  {EV_SYN, SYN_REPORT, 0},
                                                  {EV_KEY, KEY_A, 1},
                                                  {EV_SYN, SYN_REPORT, 0},
                                                  {EV_KEY, KEY_A, 0},
                                                  {EV_SYN, SYN_REPORT, 0}});
  std::string script =
      ScriptLine('w', LedChange(LED_NUML, 0)) + ScriptLine('w', LedChange(LED_CAPSL, 1));
  // One event a line, as the kernel hands them over: libevdev refuses a read that ends inside
  // an event, which the emulated node could give when a longer write arrives in pieces.
  for (std::size_t at = 0; at < opKey.size(); at += sizeof(input_event))
    script += ScriptLine('r', {opKey.begin() + at, opKey.begin() + at + sizeof(input_event)});
  // umockdev closes the node's end after the last line, maybe before the hook has read the keys.
  script += "w 0 the keyboard stays plugged in\n";
  testbed.LoadScript(kDorvel, script);
  testbed.LoadScript(kOther, ReportScript({}, sizeof(input_event)));

  OpenDorvel();
  SetOpKey(1);
  SetNumL(1);
  SetNumL(0);
  SetCapsL(1);
  const std::uint8_t key = AwaitOpKey();
  CloseDorvel();
  EXPECT_EQ(key, 'A');
  EXPECT_TRUE(ScriptDone(kOther)) << "the other keyboard got an LED event";
}

}  // namespace
}  // namespace velmar::native_testing
