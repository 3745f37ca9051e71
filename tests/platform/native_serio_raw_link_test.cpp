#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>

#include "platform/native/serio_ports.h"
#include "platform/native/serio_raw_link.h"
#include "tests/platform/fake_serio_tree.h"

namespace velmar::platform::native {
namespace {

using std::chrono::milliseconds;
using Bytes = std::string;

constexpr milliseconds kShortHold{100};
// Longer than any scheduling delay of a loaded test machine between two bytes of a burst.
constexpr milliseconds kLongHold{60'000};

TEST(NativeSerioPortsTest, PortsWithTheirDriversAndTheKeyboardOne) {
  fixtures::FakeSerioTree tree;
  const std::vector<SerioPort> ports = listSerioPorts(tree.roots().serioBus);
  ASSERT_EQ(ports.size(), 2u);
  EXPECT_EQ(ports[0].name, "serio0");
  EXPECT_EQ(ports[0].driver, "atkbd");
  EXPECT_EQ(ports[1].name, "serio1");
  EXPECT_EQ(ports[1].driver, "psmouse");
  EXPECT_TRUE(ports[0].translated);
  EXPECT_FALSE(ports[1].translated);
  EXPECT_FALSE(listSerioPorts(fixtures::FakeSerioTree(false).roots().serioBus)[0].translated);

  tree.setDriver("serio0", "serio_raw");
  EXPECT_EQ(findKeyboardPort(tree.roots().serioBus), std::nullopt) << "held by someone";
  tree.setDriver("serio1", "atkbd");
  EXPECT_EQ(findKeyboardPort(tree.roots().serioBus)->name, "serio1");
  EXPECT_TRUE(listSerioPorts(tree.dir().path() / "nothing").empty());
}

TEST(NativeSerioRawLinkTest, BurstStaysInOneBindingAndTheKeyboardComesBackAfterTheHold) {
  fixtures::FakeSerioTree tree;
  fixtures::FakeKernel kernel(tree);
  SerioRawLink link(tree.roots());

  EXPECT_TRUE(link.send(0xE2, kLongHold));
  EXPECT_EQ(tree.driverControlText(), "serio_raw");
  for (std::uint8_t byte : {0x01, 0x02, 0xE3}) {
    EXPECT_TRUE(link.send(byte, kLongHold));
  }
  EXPECT_EQ(kernel.written(), std::vector<std::string>{"serio_raw"}) << "still held";
  EXPECT_EQ(fixtures::contents(tree.dev() / "serio_raw0"), Bytes("\xE2\x01\x02\xE3"));

  link.release();
  EXPECT_EQ(kernel.waitForWrites(2), (std::vector<std::string>{"serio_raw", "atkbd"}));

  // The kernel numbers serio_raw's node anew at every binding.
  EXPECT_TRUE(link.send(0xE4, kShortHold));
  EXPECT_EQ(fixtures::contents(tree.dev() / "serio_raw1"), Bytes("\xE4"));
  EXPECT_EQ(kernel.waitForWrites(4),
            (std::vector<std::string>{"serio_raw", "atkbd", "serio_raw", "atkbd"}))
      << "given back once idle";
  EXPECT_EQ(tree.driverControlText(), "atkbd");
}

TEST(NativeSerioRawLinkTest, TranslationAsTheHeldPortsTypeSays) {
  for (const bool translated : {true, false}) {
    fixtures::FakeSerioTree tree(translated);
    fixtures::FakeKernel kernel(tree);
    SerioRawLink link(tree.roots());
    EXPECT_TRUE(link.send(0xE0, kLongHold));
    EXPECT_EQ(link.translating(), translated);
  }
}

TEST(NativeSerioRawLinkTest, NothingIsReceivedWhileThePortIsNotHeld) {
  fixtures::FakeSerioTree tree;
  tree.addRawNode(0);
  SerioRawLink link(tree.roots());
  EXPECT_EQ(link.receive(milliseconds(0)), std::nullopt);
  EXPECT_EQ(tree.driverControlText(), "") << "receiving binds nothing";
}

TEST(NativeSerioRawLinkTest, DestroyingTheLinkGivesTheKeyboardBack) {
  fixtures::FakeSerioTree tree;
  tree.addRawNode(0);
  {
    SerioRawLink link(tree.roots());
    EXPECT_TRUE(link.send(0xE0, kLongHold));
    EXPECT_EQ(tree.driverControlText(), "serio_raw");
  }
  EXPECT_EQ(tree.driverControlText(), "atkbd");
}

TEST(NativeSerioRawLinkTest, WithoutKeyboardPortNothingBindsAndOneMessageSaysWhy) {
  fixtures::FakeSerioTree tree;
  tree.setDriver("serio0", "psmouse");
  SerioRawLink link(tree.roots());
  EXPECT_FALSE(link.bindable());

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(link.send(0xE0, kShortHold));
  EXPECT_FALSE(link.send(0xE1, kShortHold));
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(messages, "velmar: no AT keyboard port under " +
                          (tree.roots().serioBus / "devices").string() + "\n");
  EXPECT_EQ(tree.driverControlText(), "");
}

TEST(NativeSerioRawLinkTest, NodeThatNeverAppearsGivesTheKeyboardBackAndIsNotRetriedAtOnce) {
  fixtures::FakeSerioTree tree;
  fixtures::DriverControlLog log(tree.driverControl());
  SerioRawLink link(tree.roots());
  EXPECT_TRUE(link.bindable());

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(link.send(0xE0, kShortHold));
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(messages.find("velmar: cannot open the raw node of serio0"), 0u) << messages;
  EXPECT_EQ(log.waitForWrites(2), (std::vector<std::string>{"serio_raw", "atkbd"}));

  tree.addRawNode(0);
  EXPECT_FALSE(link.send(0xE1, kShortHold)) << "the next bytes of the write fail at once";
  EXPECT_EQ(tree.driverControlText(), "atkbd");
}

TEST(NativeSerioRawLinkTest, DriverControlThatCannotBeWrittenBindsNothing) {
  fixtures::FakeSerioTree tree;
  tree.addRawNode(0);
  std::filesystem::remove(tree.driverControl());
  SerioRawLink link(tree.roots());
  EXPECT_FALSE(link.bindable());

  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(link.send(0xE0, kShortHold));
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(messages.find("velmar: cannot bind serio0 to serio_raw"), 0u) << messages;
}

// The process ends holding the port: exit and fatal signals give it back.
class NativeSerioRawLinkEndTest : public ::testing::TestWithParam<int> {};

TEST_P(NativeSerioRawLinkEndTest, KeyboardComesBackWhenTheProcessEnds) {
  // Forked without exec, so that the child holds this test's own tree.
  GTEST_FLAG_SET(death_test_style, "fast");
  fixtures::FakeSerioTree tree;
  tree.addRawNode(0);
  const int signal = GetParam();
  auto holdAndEnd = [&] {
    // Never destroyed, as the platform's own link is not.
    auto* link = new SerioRawLink(tree.roots());
    if (!link->send(0xE0, kLongHold) || tree.driverControlText() != "serio_raw") std::_Exit(3);
    if (signal == 0) std::exit(0);
    std::raise(signal);
  };
  if (signal == 0) {
    EXPECT_EXIT(holdAndEnd(), ::testing::ExitedWithCode(0), "");
  } else {
    EXPECT_EXIT(holdAndEnd(), ::testing::KilledBySignal(signal), "");
  }
  EXPECT_EQ(tree.driverControlText(), "atkbd");
}

INSTANTIATE_TEST_SUITE_P(ExitAndSignals, NativeSerioRawLinkEndTest,
                         ::testing::Values(0, SIGTERM, SIGINT, SIGHUP, SIGABRT));

}  // namespace
}  // namespace velmar::platform::native
