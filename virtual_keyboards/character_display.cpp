/*
 * Keeps a 2 by 20 grid of character codes with a cursor. put, backspace, the feeds and goTo move
 * the cursor only within the grid, wrapping rows so it never leaves it, and text renders the grid
 * line by line.
 */
#include "virtual_keyboards/character_display.h"

namespace velmar::sim {
namespace {

constexpr std::uint8_t kBlank = ' ';

}  // namespace

CharacterDisplay::CharacterDisplay() {
  // Starts with every cell blank and the cursor at row 0, column 0.
  formFeed();
}

void CharacterDisplay::put(std::uint8_t ch) {
  cells_[row_][column_] = ch;
  if (++column_ == kColumns) {
    column_ = 0;
    // After a put at row 1, column 19, the cursor wraps to row 0, column 0.
    row_ = (row_ + 1) % kRows;
  }
}

void CharacterDisplay::backspace() {
  if (column_ > 0) {
    --column_;
  } else if (row_ > 0) {
    --row_;
    column_ = kColumns - 1;
  } else {
    return;
  }
  cells_[row_][column_] = kBlank;
}

void CharacterDisplay::lineFeed() {
  row_ = (row_ + 1) % kRows;
}

void CharacterDisplay::carriageReturn() {
  column_ = 0;
}

void CharacterDisplay::formFeed() {
  for (auto& line : cells_)
    line.fill(kBlank);
  row_ = 0;
  column_ = 0;
}

void CharacterDisplay::clearLine(int row) {
  if (row < 0 || row >= kRows) return;
  cells_[row].fill(kBlank);
  // Unlike formFeed, only the given row is blanked, and the cursor moves to that row's start.
  row_ = row;
  column_ = 0;
}

void CharacterDisplay::goTo(int row, int column) {
  if (row < 0 || row >= kRows || column < 0 || column >= kColumns) return;
  row_ = row;
  column_ = column;
}

void CharacterDisplay::setCursorMode(bool shown, bool blinking) {
  cursorShown_ = shown;
  cursorBlinking_ = blinking;
}

std::string CharacterDisplay::text() const {
  std::string text;
  // Room for 2 rows of 20 characters, each followed by one newline: 42 characters.
  text.reserve(kRows * (kColumns + 1));
  for (const auto& line : cells_) {
    for (std::uint8_t ch : line)
      text += (ch >= 0x20 && ch <= 0x7E) ? static_cast<char>(ch) : '?';
    text += '\n';
  }
  return text;
}

}  // namespace velmar::sim
