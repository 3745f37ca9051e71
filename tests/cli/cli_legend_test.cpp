// legendas: the sheet checked as a reader of the PDF sees it, and legends set from a script.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <regex>
#include <string>
#include <vector>

#include "core/cp1252.h"
#include "core/layout_file.h"
#include "legends/sheet_cards.h"
#include "tests/cli/cli_process.h"
#include "tests/platform/native_temp_dir.h"

namespace lavrix::cli::testing {
namespace {

using ::testing::HasSubstr;
using velmar::platform::native::fixtures::TempDir;

// Checks the legendas command of lavrix-cli. For sheets, the PDF it writes is read back with the
// external pdfinfo and pdftotext tools and its raw rectangle operators. For --definir, the layout
// file it rewrites is compared byte for byte, and mostrar and comparar are checked against the
// result. Sheet cases are parameterised by model, options, expected page size, card side and page
// count. Positions come from CardsOfModel, and each position's legend is "P<n>", so the order of
// the words read from the PDF can be compared with the card order. Cut rectangles and legend
// spacing are checked in millimetres, within 0.2 mm.
constexpr double kPointsPerMillimetre = 72.0 / 25.4;

// Runs a shell command and returns only its standard output. If popen fails, the result is an
// empty string.
std::string Output(const std::string& command) {
  std::string text;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
      text.append(buffer, n);
    pclose(pipe);
  }
  return text;
}

struct Word {
  double xMin, yMin, xMax, yMax;
  std::string text;
  double CentreX() const { return (xMin + xMax) / 2; }
  double CentreY() const { return (yMin + yMax) / 2; }
};

// The words of each page, as pdftotext -bbox finds them.
std::vector<std::vector<Word>> PageWords(const std::string& pdf) {
  // With -bbox, pdftotext prints an HTML list of words with their boxes in points, and each page
  // starts with a <page width tag.
  const std::string html = Output("pdftotext -bbox '" + pdf + "' - 2>/dev/null");
  std::vector<std::vector<Word>> pages;
  // The first alternative matches a page tag and leaves group 1 empty. That empty group is how the
  // loop below tells a new page from a word.
  const std::regex pattern(
      R"re(<page width|<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (std::sregex_iterator it(html.begin(), html.end(), pattern), end; it != end; ++it) {
    if ((*it)[1].length() == 0) {
      pages.emplace_back();
      continue;
    }
    // This relies on a page tag coming before any word, so that pages.back() exists.
    pages.back().push_back({std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                            std::stod((*it)[4]), (*it)[5]});
  }
  return pages;
}

// The sides, in millimetres, of the cut lines drawn as rectangles.
std::vector<std::pair<double, double>> CutRectangles(const std::string& pdf) {
  const std::string text = CliProcess::Read(pdf);
  // Each "x y w h re S" in the PDF text is a stroked rectangle, and groups 3 and 4 are its width
  // and height in points. For example, a 17 mm card is 17 × 72 / 25.4 ≈ 48.19 points.
  const std::regex pattern(R"re(([\d.]+) ([\d.]+) ([\d.]+) ([\d.]+) re S)re");
  std::vector<std::pair<double, double>> sides;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it)
    sides.push_back(
        {std::stod((*it)[3]) / kPointsPerMillimetre, std::stod((*it)[4]) / kPointsPerMillimetre});
  return sides;
}

// Every position of the model has the legend "P<position>".
LayoutFile Labelled(std::int16_t model) {
  LayoutFile file;
  file.password = "Velmar";
  file.reminder = "Epshn";
  file.model = model;
  // Only the first line of each legend is filled. Positions are 1-based and the array is 0-based.
  for (int position = 1; position <= kLegendPositions; ++position)
    file.legends[position - 1] = {"P" + std::to_string(position), "", ""};
  return file;
}

class CliLegends : public ::testing::Test {
 protected:
  std::string PutLayout(const std::string& name, const LayoutFile& file) const {
    return directory.write(name, WriteLayoutFile(file)).string();
  }
  CliRun Run(std::vector<std::string> arguments) const {
    return RunCli(std::move(arguments), directory.path());
  }
  std::string Path(const std::string& name) const { return (directory.path() / name).string(); }

  TempDir directory;
};

struct SheetCase {
  const char* name;
  std::int16_t model;
  std::vector<std::string> options;
  // card is the side of a square card in millimetres, and pages is the expected page count.
  std::string pageSize;  // as pdfinfo prints it
  double card;
  std::size_t pages;
  friend void PrintTo(const SheetCase& c, std::ostream* out) { *out << c.name; }
};

class CliLegendSheets : public CliLegends, public ::testing::WithParamInterface<SheetCase> {};

TEST_P(CliLegendSheets, OneCardPerPositionAtItsSizeInTheMatrixOrder) {
  const SheetCase& sheet = GetParam();
  PutLayout("loja.vly", Labelled(sheet.model));
  std::vector<std::string> arguments{"legendas", "loja.vly", "-o", "loja.pdf"};
  // The case's options go after -o, so each case needs only the options that set paper and card
  // size.
  arguments.insert(arguments.end(), sheet.options.begin(), sheet.options.end());
  const CliRun run = Run(arguments);
  ASSERT_EQ(run.status, 0) << run.err;

  const std::string info = Output("pdfinfo '" + Path("loja.pdf") + "'");
  EXPECT_THAT(info, HasSubstr("Page size:       " + sheet.pageSize));
  EXPECT_THAT(info, HasSubstr("Pages:           " + std::to_string(sheet.pages) + "\n"));

  const std::vector<SheetCard> cards = CardsOfModel(sheet.model);
  const auto rectangles = CutRectangles(Path("loja.pdf"));
  // One stroked rectangle is expected per card of the model, and each must be square at the case's
  // size.
  ASSERT_EQ(rectangles.size(), cards.size());
  for (const auto& [width, height] : rectangles) {
    EXPECT_NEAR(width, sheet.card, 0.2);
    EXPECT_NEAR(height, sheet.card, 0.2);
  }

  // Read page by page, top to bottom and left to right, the legends follow the matrix's rows.
  std::vector<std::string> read;
  for (const auto& words : PageWords(Path("loja.pdf"))) {
    std::vector<Word> legends;
    std::ranges::copy_if(words, std::back_inserter(legends), [](const Word& w) {
      return std::regex_match(w.text, std::regex("P\\d+"));
    });
    // A legend's box depends on its size; its card's row does not.
    const double cardPoints = sheet.card * kPointsPerMillimetre;
    const auto row = [&](const Word& w) {
      // Rows are counted in whole card heights from the first legend found. Two legends on the
      // same row give a difference near 0, so the value rounds to the same number even when the
      // legends have different heights.
      return std::lround((w.CentreY() - legends.front().CentreY()) / cardPoints);
    };
    std::ranges::stable_sort(legends, [&](const Word& a, const Word& b) {
      return row(a) != row(b) ? row(a) < row(b) : a.CentreX() < b.CentreX();
    });
    for (std::size_t i = 1; i < legends.size(); ++i) {
      // Neighbours on a row stand a whole number of cards apart.
      if (row(legends[i]) != row(legends[i - 1])) continue;
      const double apart = (legends[i].CentreX() - legends[i - 1].CentreX()) / kPointsPerMillimetre;
      // Neighbours may have empty cards between them. Dividing by the rounded card count handles
      // that: 34.1 mm apart with 17 mm cards rounds to 2 cards, giving 17.05 mm, which is within
      // 0.2.
      EXPECT_NEAR(apart / std::round(apart / sheet.card), sheet.card, 0.2) << legends[i].text;
    }
    for (const Word& w : legends)
      read.push_back(w.text);
  }
  // On a single page, the reading order must equal CardsOfModel's order. Across two pages only the
  // total count is compared.
  if (sheet.pages == 1) {
    std::vector<std::string> expected;
    for (const SheetCard& card : cards)
      expected.push_back("P" + std::to_string(card.position));
    EXPECT_EQ(read, expected);
  } else {
    EXPECT_EQ(read.size(), cards.size());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sheets, CliLegendSheets,
    ::testing::Values(
        SheetCase{"DefaultA4", 0, {}, "841.89 x 595.28 pts (A4)", 17, 1},
        SheetCase{
            "HolbeWithItsLastLine", 3, {"--tamanho", "20"}, "841.89 x 595.28 pts (A4)", 20, 1},
        SheetCase{"IlvarOnCarta",
                  17,
                  {"--papel", "carta", "--tamanho", "12"},
                  "612 x 792 pts (letter)",
                  12,
                  1},
        SheetCase{"QuentarLargeCardsOnTwoSheets",
                  6,
                  {"--tamanho=25"},
                  "841.89 x 595.28 pts (A4)",
                  25,
                  2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliLegends, SheetShowsTheLegendsTextTitleAndMarksWhatDoesNotFit) {
  LayoutFile file;
  file.password = "Velmar";
  file.model = 14;
  file.legends[0] = {"CANCELA", "ITEM", ""};
  file.legends[1] = {"Açúcar", "1,5 KG", ""};
  // Twelve W's on each of three lines cannot fit on a 12 mm card, which is what makes position 3
  // the one reported below.
  file.legends[2] = {std::string(12, 'W'), std::string(12, 'W'), std::string(12, 'W')};
  for (KeyLegend& legend : file.legends)
    for (std::string& line : legend)
      line = *Utf8ToCp1252(line);
  PutLayout("ansu.vly", file);
  const CliRun run = Run({"legendas", "ansu.vly", "-o", "ansu.pdf", "--tamanho", "12"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.err, HasSubstr("posição 3 não cabe"));
  const std::string text = Output("pdftotext -layout '" + Path("ansu.pdf") + "' -");
  for (const char* piece :
       {"ansu.vly — Modelo 14 - ANSUAT(4 códigos)", "CANCELA", "ITEM", "Açúcar", "1,5 KG"}) {
    EXPECT_THAT(text, HasSubstr(piece));
  }
  // The mark: one filled square.
  EXPECT_EQ(CliProcess::Count(CliProcess::Read(Path("ansu.pdf")), " re f\n"), 1);
}

TEST_F(CliLegends, DefineSetsOneLegendAndShowAndDiffReportIt) {
  LayoutFile file = Labelled(0);
  file.legends = {};
  file.codes[17] = 11;
  const std::string path = PutLayout("loja.vly", file);
  PutLayout("antes.vly", file);
  // Running the same --definir twice must leave one entry, not two. The file must be unchanged
  // except for an added LEGENDAS section with CRLF line endings and é stored as byte 0xE9.
  const CliRun set = Run({"legendas", "loja.vly", "--definir", "18", "Café, 2|A\\|B"});
  ASSERT_EQ(set.status, 0) << set.err;
  const CliRun twice = Run({"legendas", "loja.vly", "--definir", "18", "Café, 2|A\\|B"});
  ASSERT_EQ(twice.status, 0) << twice.err;
  // Only the legend section follows what the file always was.
  EXPECT_EQ(CliProcess::Read(path), WriteLayoutFile(file) + "LEGENDAS\r\n18,Caf\xE9, 2|A\\|B\r\n");

  EXPECT_THAT(Run({"mostrar", "loja.vly"}).out, HasSubstr("\nLegendas\n  18 Café, 2|A\\|B\n"));
  const CliRun diff = Run({"comparar", "antes.vly", "loja.vly"});
  EXPECT_EQ(diff.status, 1);
  EXPECT_EQ(diff.out, "Legenda da posição 18: (sem legenda) → \"Café, 2|A\\|B\"\n");

  // An empty legend removes the entry, and once no legend is left the whole section goes, so the
  // file is again exactly what WriteLayoutFile produced.
  EXPECT_EQ(Run({"legendas", "loja.vly", "--definir", "18", ""}).status, 0);
  EXPECT_EQ(CliProcess::Read(path), WriteLayoutFile(file));
}

TEST_F(CliLegends, RefusesBadLegendsAndProtectedFiles) {
  LayoutFile file = Labelled(0);
  PutLayout("loja.vly", file);
  // Each case is refused with status 2: position 129, 13 characters on one line, four lines, a
  // character outside CP1252, card size 11, paper a3, and neither -o nor --definir. The failure
  // message prints the fourth argument to name the case.
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"legendas", "loja.vly", "--definir", "129", "A"},
        {"legendas", "loja.vly", "--definir", "1", "ABCDEFGHIJKLM"},
        {"legendas", "loja.vly", "--definir", "1", "A|B|C|D"},
        {"legendas", "loja.vly", "--definir", "1", "✓"},
        {"legendas", "loja.vly", "-o", "x.pdf", "--tamanho", "11"},
        {"legendas", "loja.vly", "-o", "x.pdf", "--papel", "a3"},
        {"legendas", "loja.vly"}}) {
    EXPECT_EQ(Run(arguments).status, 2) << arguments[3];
  }
  // With protection set, both defining and printing legends give status 1, and mostrar leaves out
  // the Legendas section.
  file.password = "segredo";
  file.protection = 2;
  PutLayout("protegido.vly", file);
  const CliRun define = Run({"legendas", "protegido.vly", "--definir", "1", "X"});
  EXPECT_EQ(define.status, 1);
  EXPECT_THAT(define.err, HasSubstr("protegido"));
  EXPECT_EQ(Run({"legendas", "protegido.vly", "-o", "x.pdf"}).status, 1);
  EXPECT_THAT(Run({"mostrar", "protegido.vly"}).out, ::testing::Not(HasSubstr("Legendas")));
}

}  // namespace
}  // namespace lavrix::cli::testing
