#pragma once

#include <string>
#include <vector>

#include "legends/sheet_shapes.h"

namespace lavrix {

// A PDF of the pages: uncompressed, text in the standard Helvetica with WinAnsiEncoding, which
// is code page 1252, so no font is embedded and any reader shows the same letters.
std::string WriteSheetPdf(const std::vector<SheetPage>& pages);

}  // namespace lavrix
