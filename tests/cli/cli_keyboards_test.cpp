// teclados on the simulated machine: what a write or the device library would reach.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/cli/cli_process.h"
#include "tests/platform/native_temp_dir.h"
#include "tests/support/simulated_process.h"

namespace lavrix::cli::testing {
namespace {

using velmar::platform::native::fixtures::TempDir;
using velmar::testing::kSimulatedPlatformNotice;

// Runs the teclados listing of lavrix-cli on simulated devices and checks its exact plain and JSON
// output, its exit status and its standard error. Each device list is a comma-separated string of
// entries: a plain name, a name with an @ serial, or a name followed by colon fields, and only the
// last kind is missing from the listings. Exit status is 0 when at least one keyboard is listed
// and 1 when none is.
TEST(CliKeyboards, ListsTheReachableKeyboardsAndLeavesOthersOut) {
  TempDir directory;
  const CliRun run =
      RunCli({"teclados"}, directory.path(), "usb-dorvel,usb-dorvel:abcd:0001,usb-ilvar,at-dorvel");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "USB  sim:usb-dorvel           1753:0101  Dorvel\n"
            "USB  sim:usb-ilvar            1753:0301  Ilvar\n"
            "AT   at-dorvel                driver virtual\n");
  // Nothing is written to standard error except the simulated-platform notice, and it is written
  // only once.
  EXPECT_EQ(run.err, kSimulatedPlatformNotice) << "said once, and nothing else";
}

TEST(CliKeyboards, JsonGivesEachKeyboardWithItsSerialNumberAndIdentity) {
  TempDir directory;
  const CliRun run =
      RunCli({"teclados", "--json"}, directory.path(), "usb-dorvel@K0001,usb-ilvar,at-dorvel");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            R"({"comando":"teclados","teclados":[)"
            R"({"tipo":"usb","familia":"Dorvel","no":"sim:usb-dorvel@K0001",)"
            R"("porta_usb":"sim:usb-dorvel@K0001","fabricante":"1753","produto":"0101",)"
            R"("serie":"K0001","acessivel":true,"identidade":"usb:1753:0101:serie:K0001",)"
            R"("registro":null},)"
            R"({"tipo":"usb","familia":"Ilvar","no":"sim:usb-ilvar","porta_usb":"sim:usb-ilvar",)"
            R"("fabricante":"1753","produto":"0301","serie":null,"acessivel":true,)"
            R"("identidade":"usb:1753:0301:porta:sim:usb-ilvar","registro":null},)"
            R"({"tipo":"at","porta":"at-dorvel","driver":"virtual","identidade":"at:at-dorvel",)"
            R"("registro":null}],)"
            R"("falha_usb":false})"
            "\n");
  // The English name "keyboards" is accepted and still reports "teclados" as the command. An empty
  // list gives exit status 1, but the JSON is still printed.
  const CliRun none = RunCli({"keyboards", "--json"}, directory.path(), "none");
  EXPECT_EQ(none.status, 1);
  EXPECT_EQ(none.out, "{\"comando\":\"teclados\",\"teclados\":[],\"falha_usb\":false}\n");
}

TEST(CliKeyboards, NoneFoundSaysSoAndFails) {
  TempDir directory;
  const CliRun run = RunCli({"teclados"}, directory.path(), "usb-dorvel:abcd:0001");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(
      run.err,
      std::string(kSimulatedPlatformNotice) +
          "Nenhum teclado ao alcance: nenhum teclado USB Dorvel ou Ilvar e nenhuma porta AT com "
          "teclado.\n");
}

}  // namespace
}  // namespace lavrix::cli::testing
