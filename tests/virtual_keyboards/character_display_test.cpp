/*
 * Tests a two-row character display through put, goTo, backspace, lineFeed, carriageReturn,
 * formFeed and clearLine, and reads the results back with text(), row(), column() and at(). text()
 * writes each row followed by a newline, so the line helper cuts one row out of it. The blank text
 * in the first test shows two rows of twenty spaces. Writing and line feeds wrap from the last row
 * back to the first. Out-of-range rows or columns leave the cursor where it was. Each test builds
 * its own display, so no state carries over between tests.
 */
#include "virtual_keyboards/character_display.h"

#include <gtest/gtest.h>

#include <string>

namespace velmar::sim {
namespace {

std::string line(const CharacterDisplay& display, int row) {
  // Each 20-character row is followed by '\n', so row 1 starts at offset 21. Taking only kColumns
  // characters leaves out that newline.
  return display.text().substr(row * (CharacterDisplay::kColumns + 1), CharacterDisplay::kColumns);
}

void putText(CharacterDisplay& display, const std::string& text) {
  // The cast turns bytes at or above 0x80 into values from 128 to 255 even where char is signed.
  for (char ch : text)
    display.put(static_cast<std::uint8_t>(ch));
}

struct Cursor {
  int row;
  int column;
};

// The row and column are checked separately, so a failure shows which of them is wrong.
void expectCursor(const CharacterDisplay& display, Cursor cursor) {
  EXPECT_EQ(display.row(), cursor.row);
  EXPECT_EQ(display.column(), cursor.column);
}

TEST(SimCharacterDisplayTest, StartsBlankWithTheCursorHome) {
  CharacterDisplay display;
  EXPECT_EQ(display.text(), std::string(20, ' ') + '\n' + std::string(20, ' ') + '\n');
  expectCursor(display, {0, 0});
}

// Twenty characters fill row 0 and move the cursor to (1,0). Twenty more fill row 1 and wrap it to
// (0,0). The '!' then overwrites only the 'a' and leaves the rest of the row alone.
TEST(SimCharacterDisplayTest, PutWrapsToTheNextLineAndFromTheLastToTheFirst) {
  CharacterDisplay display;
  putText(display, "abcdefghijklmnopqrst");
  expectCursor(display, {1, 0});
  putText(display, "ABCDEFGHIJKLMNOPQRST");
  expectCursor(display, {0, 0});
  display.put('!');
  EXPECT_EQ(line(display, 0), "!bcdefghijklmnopqrst");
  EXPECT_EQ(line(display, 1), "ABCDEFGHIJKLMNOPQRST");
  expectCursor(display, {0, 1});
}

struct BackspaceCase {
  Cursor from;
  Cursor to;
  std::string line0;
  std::string line1;
};

// gtest prints the parameter of a failing case with this. The starting cursor is enough to tell
// the cases apart.
void PrintTo(const BackspaceCase& c, std::ostream* out) {
  *out << "from " << c.from.row << ',' << c.from.column;
}

class CharacterDisplayBackspaceTest : public ::testing::TestWithParam<BackspaceCase> {};

TEST_P(CharacterDisplayBackspaceTest, BlanksThePlaceBefore) {
  const BackspaceCase& c = GetParam();
  CharacterDisplay display;
  // Forty characters fill both rows and leave the cursor wrapped at (0,0) before goTo moves it.
  putText(display, "abcdefghijklmnopqrstABCDEFGHIJKLMNOPQRST");
  display.goTo(c.from.row, c.from.column);
  display.backspace();
  expectCursor(display, c.to);
  EXPECT_EQ(line(display, 0), c.line0);
  EXPECT_EQ(line(display, 1), c.line1);
}

// In the middle of a row, backspace steps back one place and blanks it. From (1,0) it moves to
// (0,19) and blanks 't'. From (0,0) nothing changes, so backspace does not wrap back to the last
// row.
INSTANTIATE_TEST_SUITE_P(
    Sim, CharacterDisplayBackspaceTest,
    ::testing::Values(
        BackspaceCase{{0, 5}, {0, 4}, "abcd fghijklmnopqrst", "ABCDEFGHIJKLMNOPQRST"},
        BackspaceCase{{1, 0}, {0, 19}, "abcdefghijklmnopqrs ", "ABCDEFGHIJKLMNOPQRST"},
        BackspaceCase{{1, 19}, {1, 18}, "abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQR T"},
        BackspaceCase{{0, 0}, {0, 0}, "abcdefghijklmnopqrst", "ABCDEFGHIJKLMNOPQRST"}));

// A second line feed from row 1 wraps to row 0 and still keeps column 7.
TEST(SimCharacterDisplayTest, LineFeedKeepsTheColumnAndCarriageReturnTheLine) {
  CharacterDisplay display;
  display.goTo(0, 7);
  display.lineFeed();
  expectCursor(display, {1, 7});
  display.lineFeed();
  expectCursor(display, {0, 7});
  display.goTo(1, 12);
  display.carriageReturn();
  expectCursor(display, {1, 0});
}

TEST(SimCharacterDisplayTest, FormFeedBlanksEverythingAndHomesTheCursor) {
  CharacterDisplay display;
  putText(display, "abcdefghijklmnopqrstABC");
  display.formFeed();
  // The result is compared with the text of a newly built display rather than spelled out.
  EXPECT_EQ(display.text(), CharacterDisplay().text());
  expectCursor(display, {0, 0});
}

// After 23 characters the cursor is at (1,3). clearLine also moves the cursor to column 0 of the
// row it cleared.
TEST(SimCharacterDisplayTest, ClearLineBlanksOnlyThatLine) {
  CharacterDisplay display;
  putText(display, "abcdefghijklmnopqrstABC");
  display.clearLine(1);
  EXPECT_EQ(line(display, 0), "abcdefghijklmnopqrst");
  EXPECT_EQ(line(display, 1), std::string(20, ' '));
  expectCursor(display, {1, 0});
  display.clearLine(0);
  EXPECT_EQ(line(display, 0), std::string(20, ' '));
  expectCursor(display, {0, 0});
}

TEST(SimCharacterDisplayTest, ClearLineOfNoLineChangesNothing) {
  CharacterDisplay display;
  putText(display, "abc");
  // Rows -1 and 2 both lie outside the two rows, so neither the text nor the cursor at (0,3) may
  // change.
  for (int row : {-1, 2}) {
    display.clearLine(row);
    EXPECT_EQ(line(display, 0).substr(0, 3), "abc");
    expectCursor(display, {0, 3});
  }
}

TEST(SimCharacterDisplayTest, GoToOutOfRangeLeavesTheCursor) {
  CharacterDisplay display;
  display.goTo(1, 19);
  expectCursor(display, {1, 19});
  // Each case puts one coordinate just outside its range: row -1, row 2, column -1 and column 20.
  for (Cursor outside : {Cursor{-1, 0}, Cursor{2, 0}, Cursor{0, -1}, Cursor{0, 20}}) {
    display.goTo(outside.row, outside.column);
    expectCursor(display, {1, 19});
  }
}

// Going by these cases, text() shows bytes outside 0x20 to 0x7E as '?'. at() still returns the
// stored byte: 0xFF was the sixth byte put, so it sits at column 5.
TEST(SimCharacterDisplayTest, TextShowsUnprintableCharactersAsQuestionMarks) {
  CharacterDisplay display;
  for (std::uint8_t ch : {0x1F, 0x20, 0x7E, 0x7F, 0x80, 0xFF, 0x00})
    display.put(ch);
  EXPECT_EQ(line(display, 0), "? ~????             ");
  EXPECT_EQ(display.at(0, 5), 0xFF);
}

}  // namespace
}  // namespace velmar::sim
