/*
 * Each test gets a fresh temporary folder, writes chapter files into it and hands them to
 * ReadChapters with fixed directive texts, checking the markdown, figure list and captions that
 * come out, and that each malformed chapter fails with a ChapterError naming its file and line.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "chapter_source.h"
#include "cli/help_texts.h"
#include "generated_tables.h"

namespace lavrix::manual {
namespace {

namespace fs = std::filesystem;

class ManualSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "manual_source_test_XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place, hence the writable data(); an assertion failure here
    // stops the test before its body runs.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
  }
  void TearDown() override { fs::remove_all(folder_); }

  fs::path Chapter(const std::string& name, const std::string& text) {
    const fs::path path = folder_ / name;
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete when its path is returned.
    std::ofstream(path) << text;
    return path;
  }

  // The test expects these as the texts of {{versao}}, {{modelos}} and {{importacoes}}, with
  // CliHelp used for {{ajuda-cli}}.
  const DirectiveTexts texts_{"9.8.7", "MODELOS", "IMPORTACOES", &CliHelp};
  fs::path folder_;
};

TEST_F(ManualSourceTest, DirectivesBecomeTheCodesTextsAndFiguresAreNumberedThroughTheManual) {
  // A blank line before the title and spaces around a directive's name and its '|' are accepted;
  // figure numbers go on across files, so the second file's only figure is Figura 2.
  const ManualSource source = ReadChapters(
      {Chapter("01-a.md",
               "\n# Primeiro\n\nVersão\n{{versao}}\n\n{{figura inicio | A abertura}}\n\n"
               "{{modelos}}\n"),
       Chapter("02-b.md",
               "# Segundo\n{{ figura sobre|Sobre }}\n{{importacoes}}\n{{ajuda-cli gravar}}\n")},
      texts_);
  ASSERT_EQ(source.chapters.size(), 2u);
  EXPECT_EQ(source.chapters[0].title, "Primeiro");
  EXPECT_EQ(source.chapters[1].title, "Segundo");
  EXPECT_NE(source.chapters[0].markdown.find("Versão\n9.8.7\n"), std::string::npos);
  EXPECT_NE(source.chapters[0].markdown.find("\nMODELOS\n"), std::string::npos);
  EXPECT_NE(source.chapters[1].markdown.find("\nIMPORTACOES\n"), std::string::npos);
  EXPECT_NE(source.chapters[1].markdown.find("```\n" + cli::HelpText(cli::Command::Write) + "```"),
            std::string::npos);
  ASSERT_EQ(source.figures.size(), 2u);
  EXPECT_EQ(source.figures[0].name, "inicio");
  EXPECT_EQ(source.figures[0].caption, "Figura 1 — A abertura");
  EXPECT_EQ(source.figures[1].name, "sobre");
  EXPECT_EQ(source.figures[1].caption, "Figura 2 — Sobre");
  EXPECT_NE(
      source.chapters[1].markdown.find("![Figura 2 — Sobre](figura:sobre)\n\n*Figura 2 — Sobre*"),
      std::string::npos);
}

TEST_F(ManualSourceTest, AMistakeFailsWithItsFileAndLine) {
  const struct {
    std::string text;
    std::string where;
    std::string why;
  } cases[]{
      {"# T\n\n{{figuras inicio | x}}\n", ":3:", "unknown directive 'figuras'"},
      {"# T\n{{figura janela | x}}\n", ":2:", "unknown figure 'janela'"},
      {"# T\n{{figura sobre}}\n", ":2:", "{{figura NOME | Legenda}}"},
      {"# T\n{{figura sobre | }}\n", ":2:", "no caption"},
      {"# T\n{{ajuda-cli apagar}}\n", ":2:", "no lavrix-cli command 'apagar'"},
      {"# T\n{{versao 2}}\n", ":2:", "takes nothing"},
      {"# T\nA versão {{versao}} do programa.\n", ":2:", "alone on its line"},
      {"# T\n{{versao\n", ":2:", "ends with '}}'"},
      {"Texto\n# T\n", ":1:", "'# Título'"},
      {"\n\n", ":2:", "'# Título'"},
  };
  for (const auto& each : cases) {
    const fs::path file = Chapter("01-erro.md", each.text);
    try {
      ReadChapters({file}, texts_);
      ADD_FAILURE() << each.text << " was read";
    } catch (const ChapterError& error) {
      const std::string what = error.what();
      EXPECT_TRUE(what.starts_with(file.string() + each.where)) << what;
      EXPECT_NE(what.find(each.why), std::string::npos) << what;
    }
  }
}

}  // namespace
}  // namespace lavrix::manual
