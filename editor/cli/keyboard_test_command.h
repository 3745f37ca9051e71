#pragma once

#include <ostream>

#include "cli/command_line.h"

namespace lavrix::cli {

// teste teclado|display|beep|leds|cartao|reset: opens dorvel_32 (found beside the module of
// `besideAddress`), runs the subcommand, prints each command sent with its result, and closes
// the library. Returns the program's exit status.
int RunKeyboardTest(const Invocation& invocation, std::ostream& out, std::ostream& err,
                    const void* besideAddress);

}  // namespace lavrix::cli
