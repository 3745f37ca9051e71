#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/cli_files.h"

namespace lavrix::cli {

enum class Command { Show, Import, Image, Diff, Write, Test, Keyboards, Legendas };

// What the user asked for. Without a command, or with --help, only the help is wanted.
struct Invocation {
  std::optional<Command> command;
  bool help = false;
  std::vector<std::string> operands;
  std::optional<std::string> page;
  std::optional<std::string> output;
  std::optional<std::string> log;
  bool wait = false;
  bool json = false;                   // the result as one JSON object on standard output
  bool ifDifferent = false;            // gravar --se-diferente
  bool checkOnly = false;              // gravar --verificar
  std::optional<std::string> seconds;  // teste cartao --tempo
  bool wholeCard = false;              // teste cartao --mostrar-cartao
  // legendas
  std::optional<std::string> cardSize;
  std::optional<std::string> paper;
  std::optional<std::string> legendPosition;  // --definir; the legend is the second operand
  bool hideEmptyCards = false;
  bool keyCaptions = false;
};

// Every command, in the order of the program's help.
std::vector<Command> AllCommands();

// The command's name as typed.
std::string_view CommandName(Command command);

// Reads the arguments after the program's name; the failure says what is wrong.
Outcome<Invocation> ParseCommandLine(std::span<const std::string> arguments);

}  // namespace lavrix::cli
