/*
 * Runs the built editor with --help and with -h after removing every display variable. Each run
 * must exit with 0, print exactly EditorUsage() on standard output and leave standard error empty.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/editor_usage.h"
#include "tests/cli/cli_process.h"

namespace {

// The usage is printed before any window, so it needs no display at all.
TEST(EditorUsage, PrintedWithoutADisplay) {
  for (const char* variable : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
    unsetenv(variable);
  // A scratch folder under gtest's temporary directory, created before the editor process is
  // started in it.
  const std::filesystem::path folder = ::testing::TempDir() + "editor_usage";
  std::filesystem::create_directories(folder);
  for (const std::string argument : {"--help", "-h"}) {
    lavrix::cli::testing::CliProcess editor({argument}, folder, "none", {},
                                            VELMAR_OUTPUT_DIR "/lavrix");
    EXPECT_EQ(editor.Wait(), 0) << argument;
    EXPECT_EQ(editor.Out(), lavrix::EditorUsage()) << argument;
    EXPECT_EQ(editor.Err(), "") << argument;
  }
}

}  // namespace
