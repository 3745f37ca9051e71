#pragma once

#include <ostream>

namespace lavrix::cli {

// "teclados": lists the keyboards a write or the device library would reach now, USB ones
// with their node, ids and serial number, the AT port with the driver holding it; with `json`,
// as one JSON object. kSucceeded when some were found, kNotDone when none.
int RunKeyboards(bool json, std::ostream& out, std::ostream& err);

}  // namespace lavrix::cli
