#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "cli/command_line.h"

namespace lavrix::cli {

// The program's help, or one command's, ended by what its exit status means.
std::string HelpText(std::optional<Command> command);

// The same without the exit statuses, which the manual page gives in their own places.
std::string HelpBody(std::optional<Command> command);

// What the exit status means: of every command (nullopt), or of one.
std::string_view ExitStatusText(std::optional<Command> command);

}  // namespace lavrix::cli
