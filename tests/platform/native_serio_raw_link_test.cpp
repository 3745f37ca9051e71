#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "platform/native/serio_ports.h"
#include "platform/native/serio_raw_link.h"
#include "tests/platform/fake_keyboard_end.h"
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

std::size_t ThreadCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

// A host unloads the library after closing it: nothing of the link may run on by then.
TEST(NativeSerioRawLinkTest, NoThreadOfTheLinkOutlivesItsBinding) {
  fixtures::FakeSerioTree tree;
  tree.addRawNode(0);
  // A sanitizer's runtime starts a thread of its own with the process's first one.
  std::thread([] {}).join();
  const std::size_t threads = ThreadCount();
  SerioRawLink link(tree.roots());
  ASSERT_TRUE(link.send(0xE0, kLongHold));
  link.release();
  EXPECT_EQ(ThreadCount(), threads) << "after release";

  ASSERT_TRUE(link.send(0xE1, kShortHold));
  for (int look = 0; look < 500 && ThreadCount() != threads; ++look)
    std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(tree.driverControlText(), "atkbd");
  EXPECT_EQ(ThreadCount(), threads) << "after the idle give-back";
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

TEST(NativeSerioRawLinkTest, SerioRawIsLoadedWhenTheKernelHasItNot) {
  fixtures::FakeSerioTree tree;
  fixtures::FakeKernel kernel(tree);
  std::filesystem::remove(tree.rawDriver());
  {
    SerioRawLink link(tree.roots());
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(link.send(0xE0, kShortHold)) << "no loader";
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.find("velmar: serio_raw is not in the kernel"), 0u) << messages;
    EXPECT_EQ(tree.driverControlText(), "") << "nothing bound";
  }
  // A loader that loads serio_raw as the kernel then shows it: its driver on the serio bus.
  const std::filesystem::path loader = tree.roots().moduleLoader;
  tree.dir().write(
      loader.lexically_relative(tree.dir().path()),
      "#!/bin/sh\n[ \"$1\" = serio_raw ] && mkdir '" + tree.rawDriver().string() + "'\n");
  std::filesystem::permissions(loader, std::filesystem::perms::owner_all);
  SerioRawLink link(tree.roots());
  EXPECT_TRUE(link.send(0xE1, kLongHold));
  EXPECT_EQ(fixtures::contents(tree.dev() / "serio_raw0"), Bytes("\xE1"));
}

TEST(NativeSerioRawLinkTest, DriverControlMustBeTheKernelsOwnFile) {
  const struct {
    const char* name;
    bool link;
    bool sysfsOnly;
  } cases[] = {{"a link in its place", true, false}, {"not on sysfs", false, true}};
  for (const auto& c : cases) {
    fixtures::FakeSerioTree tree;
    tree.addRawNode(0);
    const std::filesystem::path elsewhere = tree.dir().write("elsewhere", "kept");
    if (c.link) {
      std::filesystem::remove(tree.driverControl());
      std::filesystem::create_symlink(elsewhere, tree.driverControl());
    }
    SerioRoots roots = tree.roots();
    roots.sysfsOnly = c.sysfsOnly;
    SerioRawLink link(roots);
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(link.send(0xE0, kShortHold)) << c.name;
    const std::string messages = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(messages.find("velmar: cannot bind serio0 to serio_raw"), 0u) << messages;
    EXPECT_EQ(fixtures::contents(elsewhere), "kept") << c.name;
    EXPECT_EQ(fixtures::contents(tree.dev() / "serio_raw0"), "") << c.name;
  }
}

// A process of its own that holds the port until told to go: it binds at the first byte on
// `go`, says on `ready` whether it bound the port, and lets the port go at the second. Forked
// before the test starts a thread, as a thread sanitizer cannot follow threads into a child.
pid_t holdInChild(const fixtures::FakeSerioTree& tree, int ready, int go) {
  const pid_t child = ::fork();
  if (child != 0) return child;
  char ignored = 0;
  if (::read(go, &ignored, 1) != 1) std::_Exit(2);
  auto* link = new SerioRawLink(tree.roots());  // never destroyed: a killed holder's is not
  const char bound = link->send(0xE1, kLongHold) ? 1 : 0;
  if (::write(ready, &bound, 1) != 1 || ::read(go, &ignored, 1) < 0) std::_Exit(2);
  link->release();
  std::_Exit(0);
}

struct Pipe {
  Pipe() {
    if (::pipe(ends) != 0) throw std::runtime_error("pipe failed");
  }
  ~Pipe() {
    for (int end : ends)
      if (end >= 0) ::close(end);
  }
  int ends[2] = {-1, -1};
};

TEST(NativeSerioRawLinkTest, OneProcessHoldsThePortAtATime) {
  fixtures::FakeSerioTree tree;
  Pipe ready, go;
  const pid_t holder = holdInChild(tree, ready.ends[1], go.ends[0]);
  fixtures::FakeKernel kernel(tree);
  ASSERT_EQ(::write(go.ends[1], "b", 1), 1);
  char bound = 0;
  ASSERT_EQ(::read(ready.ends[0], &bound, 1), 1);
  ASSERT_EQ(bound, 1);

  SerioRawLink second(tree.roots());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(second.send(0xE2, kLongHold));
  const std::string messages = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(messages.find("velmar: cannot take the lock of serio0"), 0u) << messages;
  second.release();
  EXPECT_EQ(tree.driverControlText(), "serio_raw") << "the holder's binding stays";

  ASSERT_EQ(::write(go.ends[1], "g", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(holder, &status, 0), holder);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(kernel.waitForWrites(2), (std::vector<std::string>{"serio_raw", "atkbd"}));
  SerioRawLink third(tree.roots());
  EXPECT_TRUE(third.send(0xE3, kLongHold)) << "free again once the holder let go";
}

TEST(NativeSerioRawLinkTest, APortLeftByAKilledHolderIsTakenBack) {
  fixtures::FakeSerioTree tree;
  tree.addRawNode(0);
  Pipe ready, go;
  const pid_t holder = holdInChild(tree, ready.ends[1], go.ends[0]);
  ASSERT_EQ(::write(go.ends[1], "b", 1), 1);
  char bound = 0;
  ASSERT_EQ(::read(ready.ends[0], &bound, 1), 1);
  ASSERT_EQ(bound, 1);
  tree.setDriver("serio0", "serio_raw");  // as the kernel shows the holder's binding
  ::kill(holder, SIGKILL);
  ASSERT_EQ(::waitpid(holder, nullptr, 0), holder);
  ASSERT_EQ(tree.driverControlText(), "serio_raw") << "nothing ran in the killed holder";

  SerioRawLink next(tree.roots());
  EXPECT_TRUE(next.send(0xE2, kLongHold));
  EXPECT_EQ(fixtures::contents(tree.dev() / "serio_raw0"), Bytes("\xE2"));
  next.release();
  EXPECT_EQ(tree.driverControlText(), "atkbd");
}

// Whether every thread of the process but the caller is asleep, as in a wait, not inside the
// allocator.
bool OtherThreadsAsleep() {
  const std::string self = std::to_string(::gettid());
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    if (task.path().filename() == self) continue;
    std::ifstream stat(task.path() / "stat");
    const std::string text{std::istreambuf_iterator<char>(stat), {}};
    const std::size_t name = text.rfind(')');
    if (name == std::string::npos || name + 2 >= text.size() || text[name + 2] != 'S') return false;
  }
  return true;
}

// A child forked while the port is held leaves it to the parent, however it ends.
class NativeSerioRawLinkChildTest : public ::testing::TestWithParam<int> {};

TEST_P(NativeSerioRawLinkChildTest, TheParentKeepsItsBinding) {
  fixtures::FakeSerioTree tree;
  tree.addRawNode(0);
  SerioRawLink link(tree.roots());
  ASSERT_TRUE(link.send(0xE0, kLongHold));
  // The port's reader may still be starting: a child forked meanwhile would inherit the
  // sanitizers' allocator locked, and their check at its exit would wait for ever.
  for (int look = 0; look < 1000 && !OtherThreadsAsleep(); ++look)
    std::this_thread::sleep_for(milliseconds(1));
  const int signal = GetParam();
  const pid_t child = ::fork();
  if (child == 0) {
    if (signal == 0) {
      link.release();
      std::exit(0);
    }
    std::raise(signal);
    std::_Exit(3);
  }
  ASSERT_EQ(::waitpid(child, nullptr, 0), child);
  EXPECT_EQ(tree.driverControlText(), "serio_raw");
  link.release();
  EXPECT_EQ(tree.driverControlText(), "atkbd");
}

INSTANTIATE_TEST_SUITE_P(ExitAndSignals, NativeSerioRawLinkChildTest,
                         ::testing::Values(0, SIGTERM, SIGSEGV));

volatile std::sig_atomic_t hangUps = 0;

TEST(NativeSerioRawLinkTest, ASignalTheProgramHandlesItselfLeavesThePortBound) {
  GTEST_FLAG_SET(death_test_style, "fast");
  fixtures::FakeSerioTree tree;
  tree.addRawNode(0);
  auto handleAndGoOn = [&] {
    std::signal(SIGHUP, [](int) { hangUps = hangUps + 1; });
    auto* link = new SerioRawLink(tree.roots());
    if (!link->send(0xE0, kLongHold)) std::_Exit(3);
    std::raise(SIGHUP);
    if (hangUps != 1 || tree.driverControlText() != "serio_raw") std::_Exit(4);
    std::exit(0);
  };
  EXPECT_EXIT(handleAndGoOn(), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(tree.driverControlText(), "atkbd") << "given back when the program ended";
}

// The process ends holding the port: exit and fatal signals give it back, the keyboard taken
// out of display data first, where atkbd's probe would be written on the display, and atkbd
// only once the keyboard has answered that, or its probe would take the answer for its own.
class NativeSerioRawLinkEndTest : public ::testing::TestWithParam<int> {};

TEST_P(NativeSerioRawLinkEndTest, KeyboardComesBackWhenTheProcessEnds) {
  fixtures::FakeSerioTree tree;
  fixtures::FakeKeyboardEnd keyboard(tree.addRawNode(0));
  const int signal = GetParam();
  // Forked before any thread of the test's, so that the child ends as a program would.
  const pid_t child = ::fork();
  if (child == 0) {
    // Never destroyed, as the platform's own link is not.
    auto* link = new SerioRawLink(tree.roots());
    link->beginSequence();
    if (!link->send(0xE7, kLongHold) || tree.driverControlText() != "serio_raw") std::_Exit(3);
    link->endSequence(true, true);
    if (signal == 0) std::exit(0);
    std::raise(signal);
    std::_Exit(4);
  }
  EXPECT_EQ(keyboard.received(2), (std::vector<std::uint8_t>{0xE7, 0xE8}));
  std::this_thread::sleep_for(milliseconds(5));
  EXPECT_EQ(tree.driverControlText(), "serio_raw") << "given back before the keyboard answered";
  keyboard.type({0xFA});
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  if (signal == 0) {
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  } else {
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << status;
  }
  EXPECT_EQ(tree.driverControlText(), "atkbd");
}

INSTANTIATE_TEST_SUITE_P(ExitAndSignals, NativeSerioRawLinkEndTest,
                         ::testing::Values(0, SIGTERM, SIGINT, SIGHUP, SIGABRT));

}  // namespace
}  // namespace velmar::platform::native
