#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "cli/command_line.h"
#include "core/layout_file.h"

namespace lavrix::cli {

// What `mostrar` prints under the pages: one line per position with a legend, as the file writes
// it; empty when none has one.
std::string DescribeLegends(const LayoutFile& file);

// What differs between the legends of two layouts, one line per position; of a file the editor
// would not show, only how many.
std::vector<std::string> DiffLegends(const LayoutFile& a, const LayoutFile& b);

// `legendas`: the legend sheet as a PDF (-o), or one position's legend set from a script
// (--definir), the file written back as the editor would save it.
int RunLegendas(const Invocation& invocation, std::ostream& out, std::ostream& err);

}  // namespace lavrix::cli
