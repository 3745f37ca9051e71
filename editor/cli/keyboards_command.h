#pragma once

#include <ostream>

namespace lavrix::cli {

// "teclados": lists the keyboards a write or the device library would reach now, USB ones
// with their node and ids, the AT port with the driver holding it. kSucceeded when some were
// found, kNotDone when none.
int RunKeyboards(std::ostream& out, std::ostream& err);

}  // namespace lavrix::cli
