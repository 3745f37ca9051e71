/*
 * Turns a key code into the one-line text of its caption for the terminal, drawing the four arrow
 * captions as Unicode arrows. TextWidth counts how many characters such text shows.
 */
#include "cli/cell_text.h"

#include <algorithm>
#include <array>
#include <utility>

#include "keys/cell_caption.h"
#include "keys/pc_key_table.h"

namespace lavrix::cli {
namespace {

// The editor draws these captions as arrows.
constexpr std::array<std::pair<std::string_view, std::string_view>, 4> kArrows{{
    {kArrowUpCaption, "\u2191"},
    {kArrowDownCaption, "\u2193"},
    {kArrowLeftCaption, "\u2190"},
    {kArrowRightCaption, "\u2192"},
}};

}  // namespace

std::string CellText(int code) {
  const auto caption = CaptionOfCode(code);
  // A code without a caption gives an empty string.
  if (!caption) return {};
  for (const auto& [drawn, arrow] : kArrows) {
    if (caption->text == drawn) return std::string(arrow);
  }
  return OneLineCaption(caption->text);
}

// Every byte that is not a UTF-8 continuation byte (10xxxxxx) counts, so each arrow counts once.
// For example, "↑a" is four bytes but width 2.
std::size_t TextWidth(std::string_view text) {
  return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

}  // namespace lavrix::cli
