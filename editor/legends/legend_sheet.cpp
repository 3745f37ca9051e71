/*
 * Turns a layout into the pages of a printable legend sheet. LayOutLegendSheet takes the model's
 * cards, drops those without a legend if asked, and finds the matrix's extent with GridOf. Tiles
 * cuts that extent into page-sized bands of rows and columns, once upright and once turned, and
 * the way with fewer pages is kept. Each page gets a title line, then DrawCard for every card
 * inside its tile. DrawCard adds the cut box, an optional corner caption and the fitted legend,
 * and records the positions whose legend overflows.
 */
#include "legends/legend_sheet.h"

#include <algorithm>
#include <cmath>

#include "core/cp1252.h"
#include "core/model_catalogue.h"
#include "keys/cell_caption.h"
#include "keys/pc_key_table.h"
#include "legends/card_text.h"
#include "legends/helvetica_widths.h"
#include "legends/sheet_cards.h"

namespace lavrix {
namespace {

constexpr double kMargin = 10;
constexpr double kTitlePoints = 9;
constexpr double kTitleHeight = 8;
constexpr double kCaptionPoints = 5;
constexpr double kPadding = 1;
constexpr double kMarkSide = 2;

struct PaperSize {
  double width;
  double height;
};

// Any paper other than A4 gets the US Letter size, in millimetres.
PaperSize SizeOf(Paper paper) {
  return paper == Paper::A4 ? PaperSize{210, 297} : PaperSize{215.9, 279.4};
}

// Which rows and columns of the matrix one page holds.
struct Tile {
  int firstRow, rows, firstColumn, columns;
};

struct Grid {
  int firstColumn = 0;
  int columns = 0;
  int rows = 0;
};

// Rows are counted from 0 and columns from the least column used. An empty card list gives an
// all-zero grid, which Bands turns into a single empty band that Tiles then drops.
Grid GridOf(const std::vector<SheetCard>& cards) {
  Grid grid;
  if (cards.empty()) return grid;
  const auto [least, most] = std::ranges::minmax(cards, {}, &SheetCard::column);
  grid.firstColumn = least.column;
  grid.columns = most.column - least.column + 1;
  grid.rows = std::ranges::max(cards, {}, &SheetCard::row).row + 1;
  return grid;
}

// Splits `count` into as few even bands of at most `fit` as there can be.
std::vector<std::pair<int, int>> Bands(int first, int count, int fit) {
  std::vector<std::pair<int, int>> bands;
  // Bands(0, 10, 4) makes 3 bands sized 4, 3 and 3: each band takes the rounded-up share of what
  // is left, so sizes differ by at most one.
  const int number = std::max(1, (count + fit - 1) / fit);
  for (int i = 0, at = first; i < number; ++i) {
    const int size = (count - (at - first) + (number - i) - 1) / (number - i);
    bands.push_back({at, size});
    at += size;
  }
  return bands;
}

std::vector<Tile> Tiles(const Grid& grid, const std::vector<SheetCard>& cards, PaperSize paper,
                        double card) {
  // At least one row and one column fit each page, even when a card is larger than the printable
  // area, so the bands always move forward.
  const int fitColumns = std::max(1, static_cast<int>((paper.width - 2 * kMargin) / card));
  const int fitRows =
      std::max(1, static_cast<int>((paper.height - 2 * kMargin - kTitleHeight) / card));
  std::vector<Tile> tiles;
  for (const auto& [firstRow, rows] : Bands(0, grid.rows, fitRows)) {
    for (const auto& [firstColumn, columns] : Bands(grid.firstColumn, grid.columns, fitColumns)) {
      const Tile tile{firstRow, rows, firstColumn, columns};
      // A band crossing that holds no card, such as a gap in the matrix, makes no page.
      const bool used = std::ranges::any_of(cards, [&tile](const SheetCard& c) {
        return c.row >= tile.firstRow && c.row < tile.firstRow + tile.rows &&
               c.column >= tile.firstColumn && c.column < tile.firstColumn + tile.columns;
      });
      if (used) tiles.push_back(tile);
    }
  }
  return tiles;
}

// Splits the UTF-8 into sequences by its continuation bytes (10xxxxxx) and converts each sequence
// on its own, so a character the code page lacks costs one "?" rather than the whole text.
std::string Cp1252OrQuestionMarks(std::string_view utf8) {
  std::string text;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 1;
    while (at + length < utf8.size() &&
           (static_cast<unsigned char>(utf8[at + length]) & 0xC0) == 0x80)
      ++length;
    const auto character = Utf8ToCp1252(utf8.substr(at, length));
    text += character ? *character : "?";
    at += length;
  }
  return text;
}

// The key's caption on one line, in words where the editor draws an arrow.
std::string CornerCaption(std::int16_t code) {
  const auto caption = CaptionOfCode(code);
  if (!caption) return {};
  if (caption->text == kArrowUpCaption) return "Cima";
  if (caption->text == kArrowDownCaption) return "Baixo";
  if (caption->text == kArrowLeftCaption) return "Esq.";
  if (caption->text == kArrowRightCaption) return "Dir.";
  return Cp1252OrQuestionMarks(OneLineCaption(caption->text));
}

std::string TitleText(const LayoutFile& layout, const SheetTitle& title, int page, int pages) {
  std::string model = "Modelo " + std::to_string(layout.model);
  if (const ModelRow* row = MainRowOfModel(layout.model)) {
    model += " - " + OneLineCaption(row->menuCaption);
  }
  // The separators are em dashes in UTF-8 and go through the same conversion as the rest of the
  // title.
  std::string text = title.fileName + " \u2014 " + model + " \u2014 " + title.date;
  if (pages > 1) text += " \u2014 folha " + std::to_string(page) + " de " + std::to_string(pages);
  return Cp1252OrQuestionMarks(text);
}

void DrawCard(SheetPage& page, const SheetBox& box, const LayoutFile& layout, int position,
              const SheetOptions& options, LegendSheet& sheet) {
  // The card's outline comes first; everything else is placed inside a padding of kPadding on each
  // side.
  page.shapes.push_back(box);
  SheetBox area{box.x + kPadding, box.y + kPadding, box.width - 2 * kPadding,
                box.height - 2 * kPadding};
  // The caption band is taken off the top even when the key has no caption, so legends sit at the
  // same height on every card.
  if (options.keyCaptions) {
    const std::string caption = CornerCaption(layout.codes[position - 1]);
    const double height = kCaptionPoints / kPointsPerMillimetre;
    if (!caption.empty()) {
      page.shapes.push_back(SheetText{area.x, area.y + height * kHelveticaCapHeight, kCaptionPoints,
                                      caption, TextAnchor::Left, std::nullopt});
    }
    area.y += height;
    area.height -= height;
  }
  // Positions are 1-based, while codes and legends are indexed from 0.
  FittedLegend legend = FitLegend(layout.legends[position - 1], area);
  for (SheetText& line : legend.lines) {
    // Only an overflowing legend is clipped, and to the whole card rather than the padded area.
    if (legend.overflows) line.clip = box;
    page.shapes.push_back(std::move(line));
  }
  if (legend.overflows) {
    // A small filled square in the card's bottom right corner marks the overflow on paper.
    page.shapes.push_back(SheetBox{box.x + box.width - kMarkSide, box.y + box.height - kMarkSide,
                                   kMarkSide, kMarkSide, true});
    sheet.overflowing.push_back(position);
  }
}

}  // namespace

LayoutFile SheetLayoutOfState(const EditorState& state) {
  LayoutFile layout;
  layout.codes = state.LayoutCodes;
  layout.model = state.CurrentModel;
  // A legend that does not convert is left at its default value.
  for (int i = 0; i < kLegendPositions; ++i) {
    // SetKeyLegend lets in only what the code page keeps.
    if (auto legend = Cp1252LegendOfUtf8(state.Legends[i])) layout.legends[i] = *legend;
  }
  return layout;
}

LegendSheet LayOutLegendSheet(const LayoutFile& layout, const SheetTitle& title,
                              const SheetOptions& options) {
  // A card size out of range is clamped rather than refused.
  const double card = std::clamp(options.card, kSmallestCard, kLargestCard);
  std::vector<SheetCard> cards = CardsOfModel(layout.model);
  if (options.hideWithoutLegend) {
    std::erase_if(cards, [&layout](const SheetCard& c) {
      return IsEmptyLegend(layout.legends[c.position - 1]);
    });
  }
  const Grid grid = GridOf(cards);
  PaperSize paper = SizeOf(options.paper);
  const PaperSize turned{paper.height, paper.width};
  std::vector<Tile> tiles = Tiles(grid, cards, paper, card);
  // The turned paper wins only on strictly fewer pages; on a tie the paper stays upright.
  if (std::vector<Tile> across = Tiles(grid, cards, turned, card); across.size() < tiles.size()) {
    tiles = std::move(across);
    paper = turned;
  }

  LegendSheet sheet;
  // An empty tile list still gives one page, which holds only the title.
  const int pages = std::max<int>(1, static_cast<int>(tiles.size()));
  for (int number = 1; number <= pages; ++number) {
    SheetPage& page = sheet.pages.emplace_back(SheetPage{paper.width, paper.height, {}});
    page.shapes.push_back(SheetText{kMargin, kMargin + kTitlePoints / kPointsPerMillimetre,
                                    kTitlePoints, TitleText(layout, title, number, pages),
                                    TextAnchor::Left, std::nullopt});
    // With no tiles there is nothing to index, so the single title page ends the loop.
    if (tiles.empty()) break;
    const Tile& tile = tiles[number - 1];
    // Each tile is centred across the page and starts just under the title band.
    const double left = (paper.width - tile.columns * card) / 2;
    const double top = kMargin + kTitleHeight;
    for (const SheetCard& c : cards) {
      if (c.row < tile.firstRow || c.row >= tile.firstRow + tile.rows ||
          c.column < tile.firstColumn || c.column >= tile.firstColumn + tile.columns) {
        continue;
      }
      const SheetBox box{left + (c.column - tile.firstColumn) * card,
                         top + (c.row - tile.firstRow) * card, card, card};
      DrawCard(page, box, layout, c.position, options, sheet);
    }
  }
  return sheet;
}

}  // namespace lavrix
