#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/command_line.h"

namespace lavrix::cli {

// The program's help, or one command's, ended by the exit statuses.
std::string HelpText(std::optional<Command> command);

// The same without the exit statuses, which the manual page gives once.
std::string HelpBody(std::optional<Command> command);

// What the exit status of every command means.
std::string_view ExitStatusText();

}  // namespace lavrix::cli
