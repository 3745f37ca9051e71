// A host may load and unload the device library at run time: no thread of it is left behind.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <memory>
#include <string>

#include "tests/native/native_testbed.h"

namespace velmar::native_testing {
namespace {

class LibraryUnload : public NativeTestbedTest {};

TEST_F(LibraryUnload, OpenCloseAndDlcloseLeaveNoReaderThread) {
  constexpr const char* kDorvel = "/dev/velmar-native/dev/input/event7";
  testbed.AddDevices("input/dorvel_keyboard.umockdev");
  testbed.LoadIoctl(kDorvel, "input/dorvel_keyboard.ioctl");
  // The platform's services are never destroyed (libraries use them from their own unload), so
  // each load leaves that one record behind: the leak check would count it, not a thread.
  const std::string command =
      std::string(
          "exec env ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 " VELMAR_BINARY_DIR
          "/tests/native_unload_probe '") +
      (testbed.Dir() / testbed.Prefix().relative_path() / "dev/input").string() + "' 2>&1";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  ASSERT_TRUE(pipe);
  std::string output;
  for (int c; (c = std::fgetc(pipe.get())) != EOF;)
    output += static_cast<char>(c);
  const int status = ::pclose(pipe.release());
  ASSERT_TRUE(WIFEXITED(status)) << "the probe died by signal " << WTERMSIG(status) << "\n"
                                 << output;
  EXPECT_EQ(WEXITSTATUS(status), 0) << output;
}

}  // namespace
}  // namespace velmar::native_testing
