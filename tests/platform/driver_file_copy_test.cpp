/*
 * Tests copyDriverFile, which places a driver file into a folder under a given name and reports a
 * DriverFileCopy result. Each check runs inside its own TempDir. One test checks that an existing
 * target is replaced and that nothing else stays in the folder. The other runs a table of bad
 * sources and bad target folders. Sources that are missing, a folder, a pipe or a symlink give
 * NoSource. A folder others may write, or a folder that is a symlink, gives Failed. In every case
 * no target file may appear.
 */
#include "platform/common/driver_file_copy.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>

#include "tests/platform/native_temp_dir.h"

namespace velmar::platform {
namespace {

using native::fixtures::contents;
using native::fixtures::TempDir;

TEST(DriverFileCopyTest, ReplacesTheTargetWithANewFile) {
  TempDir dir;
  const auto source = dir.write("kbdorvel.sys", "driver");
  const auto folder = dir.path() / "Drivers";
  std::filesystem::create_directory(folder);
  dir.write("Drivers/kbdorvel.sys", "old");
  EXPECT_EQ(copyDriverFile(source, folder, "kbdorvel.sys"), DriverFileCopy::Copied);
  EXPECT_EQ(contents(folder / "kbdorvel.sys"), "driver");
  // Counting the folder's entries shows that the target is the only file there, with no second
  // file left under another name.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1)
      << "no leftover beside it";
}

TEST(DriverFileCopyTest, RefusesSourcesThatAreNoRegularFileAndFoldersOthersMayWrite) {
  // Each case has a name for failure messages, a step run on a fresh TempDir that already holds an
  // empty Drivers folder, and the result expected.
  const struct {
    const char* name;
    std::function<void(const TempDir&)> arrange;
    DriverFileCopy result;
  } cases[] = {
      {"missing", [](const TempDir&) {}, DriverFileCopy::NoSource},
      {"folder",
       [](const TempDir& dir) { std::filesystem::create_directory(dir.path() / "kbdorvel.sys"); },
       DriverFileCopy::NoSource},
      {"pipe", [](const TempDir& dir) { ::mkfifo((dir.path() / "kbdorvel.sys").c_str(), 0600); },
       DriverFileCopy::NoSource},
      {"link",
       [](const TempDir& dir) {
         // The link leads to a regular file, so a source is refused for being a link even when
         // what it points at would be accepted.
         std::filesystem::create_symlink(dir.write("other", "x"), dir.path() / "kbdorvel.sys");
       },
       DriverFileCopy::NoSource},
      {"folder others may write",
       [](const TempDir& dir) {
         dir.write("kbdorvel.sys", "driver");
         // others_write is added to the folder's existing bits; the source is a valid file, so
         // Failed here comes from the folder alone.
         std::filesystem::permissions(dir.path() / "Drivers", std::filesystem::perms::others_write,
                                      std::filesystem::perm_options::add);
       },
       DriverFileCopy::Failed},
      {"folder a link",
       [](const TempDir& dir) {
         dir.write("kbdorvel.sys", "driver");
         std::filesystem::rename(dir.path() / "Drivers", dir.path() / "real");
         // Drivers becomes a link to a real folder; the existence check afterwards looks through
         // that link, so no file may appear in real either.
         std::filesystem::create_directory_symlink(dir.path() / "real", dir.path() / "Drivers");
       },
       DriverFileCopy::Failed},
  };
  for (const auto& c : cases) {
    // A fresh TempDir for each case keeps one case's files from changing the next case's outcome.
    TempDir dir;
    std::filesystem::create_directory(dir.path() / "Drivers");
    c.arrange(dir);
    EXPECT_EQ(copyDriverFile(dir.path() / "kbdorvel.sys", dir.path() / "Drivers", "kbdorvel.sys"),
              c.result)
        << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "Drivers/kbdorvel.sys")) << c.name;
  }
}

}  // namespace
}  // namespace velmar::platform
