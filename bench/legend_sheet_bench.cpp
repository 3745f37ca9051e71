// The legend sheet of a layout with a three-line legend on all 128 positions: laid out and
// written as PDF, for the largest model and for the one with the last-line row.
#include <cstdio>
#include <string>

#include "bench/timing.h"
#include "core/layout_file.h"
#include "legends/legend_sheet.h"
#include "legends/pdf_writer.h"

int main() {
  using namespace lavrix;
  LayoutFile layout;
  for (int i = 0; i < kCellCount; ++i)
    layout.codes[i] = static_cast<std::int16_t>(i % 101);
  for (int position = 1; position <= kLegendPositions; ++position) {
    const std::string number = std::to_string(position);
    layout.legends[position - 1] = {"TECLA " + number, "\xC7\xC3O,W " + number, "WWWWWWWWWWWW"};
  }
  std::size_t bytes = 0;
  for (std::int16_t model : {6, 3}) {
    layout.model = model;
    for (double card : {kDefaultCard, kSmallestCard, kLargestCard}) {
      SheetOptions options;
      options.card = card;
      options.keyCaptions = true;
      const double micros = velmar::bench::medianMicroseconds(51, [&] {
        bytes = WriteSheetPdf(LayOutLegendSheet(layout, {"loja.vly", "12/12/2026"}, options).pages)
                    .size();
      });
      char what[96];
      std::snprintf(what, sizeof what, "sheet PDF, model %d, %2.0f mm cards (%zu bytes)", model,
                    card, bytes);
      velmar::bench::report(what, micros);
    }
  }
  return 0;
}
