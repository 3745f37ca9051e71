#pragma once

#include <QPrinter>
#include <vector>

#include "legends/sheet_shapes.h"

namespace lavrix {

// Sets the printer to the sheet's paper and turn, full page, so millimetres count from the
// paper's corner as in the PDF.
void SetUpSheetPrinter(QPrinter& printer, const SheetPage& first);

// Draws the pages on the printer (or its preview), one printer page each.
void PaintSheet(QPrinter& printer, const std::vector<SheetPage>& pages);

}  // namespace lavrix
