// The legend sheet's layout: which cards, where, and how a legend fits its card.
#include <gtest/gtest.h>

#include <algorithm>
#include <variant>

#include "legends/card_text.h"
#include "legends/helvetica_widths.h"
#include "legends/legend_sheet.h"
#include "legends/sheet_cards.h"

namespace lavrix {
namespace {

// Model 3 has six rows of twelve cards in position order; the extra row comes last, holding
// positions 97 to 108 as row 6.
TEST(CardsOfModel, HolbeGetsItsLastLineAsARowBelowTheOthers) {
  const std::vector<SheetCard> cards = CardsOfModel(3);
  // 6 × 12 + 12 = 84 cards.
  ASSERT_EQ(cards.size(), 6u * 12 + 12);
  EXPECT_EQ(cards.front(), (SheetCard{1, 0, 0}));
  EXPECT_EQ(cards[6 * 12 - 1], (SheetCard{92, 5, 11}));
  EXPECT_EQ(cards[6 * 12], (SheetCard{97, 6, 0}));
  EXPECT_EQ(cards.back(), (SheetCard{108, 6, 11}));
}

// Cards follow the model's matrix, so positions that are not on the keyboard are skipped and the
// column numbers keep their gaps.
TEST(CardsOfModel, KeepsTheGapsOfTheMatrixAndEveryButtonForAModelWithoutARow) {
  const std::vector<SheetCard> ilvar = CardsOfModel(17);
  EXPECT_EQ(ilvar[1], (SheetCard{3, 0, 2}));         // position 2 is not on this keyboard
  EXPECT_EQ(ilvar.back(), (SheetCard{115, 6, 11}));  // the seventh row, columns 9 to 12
  EXPECT_EQ(CardsOfModel(15).size(), 94u);
}

// Sizes go in half-point steps: the chosen size must fit the 15 mm width, and the next half point
// up must not.
TEST(FitLegend, TakesTheLargestHalfPointSizeThatFitsAndMarksWhatCannot) {
  const SheetBox area{0, 0, 15, 15};
  const FittedLegend ok = FitLegend({"OK", "", ""}, area);
  ASSERT_EQ(ok.lines.size(), 1u);
  const double size = ok.lines[0].pointSize;
  const auto widthMm = [](double points) {
    // The Helvetica width comes in points and is turned into millimetres to compare it with the
    // box.
    return HelveticaTextWidth("OK", points) / kPointsPerMillimetre;
  };
  EXPECT_LE(widthMm(size), 15);
  EXPECT_GT(widthMm(size + 0.5), 15);
  EXPECT_FALSE(ok.overflows);

  // An empty middle line still counts, so the first and third lines get separate baselines with
  // the middle one between them.
  const FittedLegend three = FitLegend({"A", "", "C"}, area);
  ASSERT_EQ(three.lines.size(), 3u);
  EXPECT_LT(three.lines[0].baseline, three.lines[2].baseline);

  const std::string w(12, 'W');
  // Twelve W's on three lines cannot fit a 10 mm box at any size: the legend is marked as
  // overflowing and keeps the smallest size allowed.
  const FittedLegend wide = FitLegend({w, w, w}, {0, 0, 10, 10});
  EXPECT_TRUE(wide.overflows);
  EXPECT_EQ(wide.lines[0].pointSize, kSmallestLegendPoints);
  // A legend with no text draws no line at all.
  EXPECT_TRUE(FitLegend({"", "", ""}, area).lines.empty());
}

// The text shapes of a page in draw order, boxes skipped, as the code-page bytes that go into the
// sheet.
std::vector<std::string> Texts(const SheetPage& page) {
  std::vector<std::string> texts;
  for (const SheetShape& shape : page.shapes) {
    if (const auto* text = std::get_if<SheetText>(&shape)) texts.push_back(text->cp1252);
  }
  return texts;
}

// Only page 1 is laid out on this sheet; with `hideWithoutLegend` just the two positions that have
// legends get a box, and with `keyCaptions` each box shows the key's caption before the legend.
TEST(LayOutLegendSheet, HidesEmptyPositionsAndShowsTheKeyInTheCorner) {
  LayoutFile layout;
  layout.model = 0;
  layout.codes[0] = 11;    // A
  layout.codes[16] = 82;   // the up arrow
  layout.codes[128] = 12;  // page 2: not on the sheet
  layout.legends[0] = {"TOTAL", "", ""};
  layout.legends[16] = {"SOBE", "", ""};
  SheetOptions options;
  options.hideWithoutLegend = true;
  options.keyCaptions = true;
  // The file name and date appear only in the page heading, which is the first text.
  const LegendSheet sheet = LayOutLegendSheet(layout, {"loja.vly", "01/02/2026"}, options);
  ASSERT_EQ(sheet.pages.size(), 1u);
  const auto boxes = std::ranges::count_if(sheet.pages[0].shapes, [](const SheetShape& s) {
    return std::holds_alternative<SheetBox>(s);
  });
  // One box for each legend shown, none for the empty positions.
  EXPECT_EQ(boxes, 2);
  EXPECT_EQ(Texts(sheet.pages[0]),
            (std::vector<std::string>{"loja.vly \x97 Modelo 0 - DORVEL Dis AT/USB (4 c\xF3"
                                      "digos) \x97 01/02/2026",
                                      "A", "TOTAL", "Cima", "SOBE"}));
  // Both legends fit their cards, so none is listed as overflowing.
  EXPECT_TRUE(sheet.overflowing.empty());
}

}  // namespace
}  // namespace lavrix
