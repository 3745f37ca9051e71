/*
 * Renders each built man page with groff, flattens it to single-spaced words, and expects every
 * paragraph of the matching help text, flattened the same way, to appear in it, so groff's filling
 * and wrapping never has to match the help's own line breaks.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/help_texts.h"
#include "core/editor_usage.h"

namespace {

// The page as a reader sees it in a terminal, every run of blanks made one space, so that
// filled and wrapped lines compare with the help's own.
std::string Rendered(const std::string& page) {
  // col -b drops the backspace overstrikes that mark bold and underline, leaving plain characters
  // to compare.
  const std::string command = "groff -k -man -Tutf8 -P-c '" + page + "' | col -b";
  const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string text;
  char buffer[4096];
  // A failed popen leaves a null pointer and an empty result, which each test's heading assertion
  // then reports.
  while (pipe && std::fgets(buffer, sizeof buffer, pipe.get()))
    text += buffer;
  return text;
}

// Blanks before the first word add nothing, a blank after a blank adds nothing, and a trailing
// space is popped: "  a\n\tb " becomes "a b".
std::string Words(std::string_view text) {
  std::string words;
  for (const char character : text) {
    const bool blank = character == ' ' || character == '\n' || character == '\t';
    if (!blank) {
      words += character;
    } else if (!words.empty() && words.back() != ' ') {
      words += ' ';
    }
  }
  if (!words.empty() && words.back() == ' ') words.pop_back();
  return words;
}

// The help's paragraphs, the usage's without its "Uso:".
std::vector<std::string> Paragraphs(std::string_view help) {
  std::vector<std::string> paragraphs;
  for (std::size_t start = 0; start < help.size();) {
    // With no "\n\n" left, end is the size and start passes it, ending the loop; four newlines in
    // a row give an empty paragraph, which any page contains.
    const std::size_t end = std::min(help.find("\n\n", start), help.size());
    std::string_view paragraph = help.substr(start, end - start);
    if (paragraph.starts_with("Uso:")) paragraph.remove_prefix(4);
    paragraphs.push_back(Words(paragraph));
    start = end + 2;
  }
  return paragraphs;
}

void ExpectEveryParagraph(const std::string& page, std::string_view help) {
  for (const std::string& paragraph : Paragraphs(help))
    EXPECT_NE(page.find(paragraph), std::string::npos) << paragraph;
}

TEST(ManPages, TheCliPageHoldsEveryHelpTheProgramPrints) {
  const std::string page = Words(Rendered(VELMAR_BINARY_DIR "/man/lavrix-cli.1"));
  ASSERT_NE(page.find("COMANDOS"), std::string::npos) << "groff não mostrou a página";
  // The nullopt entry asks for the help given without a command, besides each command's own.
  std::vector<std::optional<lavrix::cli::Command>> helps{std::nullopt};
  for (const lavrix::cli::Command command : lavrix::cli::AllCommands())
    helps.emplace_back(command);
  for (const auto& command : helps)
    ExpectEveryParagraph(page, lavrix::cli::HelpText(command));
}

TEST(ManPages, TheEditorPageHoldsItsUsage) {
  const std::string page = Words(Rendered(VELMAR_BINARY_DIR "/man/lavrix.1"));
  ASSERT_NE(page.find("OPÇÕES"), std::string::npos) << "groff não mostrou a página";
  ExpectEveryParagraph(page, lavrix::EditorUsage());
}

}  // namespace
