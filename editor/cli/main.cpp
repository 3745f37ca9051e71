/*
 * Entry point of lavrix-cli. It parses the arguments after the program name into either a Failure
 * or an Invocation, and prints the help text when asked. Otherwise it hands the parsed command to
 * one Run function, whose return value becomes the exit status. A parse failure goes to standard
 * error with kBadInput. The write and test commands also get the address of ProgramAnchor, so
 * their bindings can look beside this executable.
 */
#include <clocale>
#include <iostream>
#include <string>
#include <vector>

#include "cli/cli_commands.h"
#include "cli/command_line.h"
#include "cli/exit_status.h"
#include "cli/help_texts.h"
#include "cli/keyboard_test_command.h"
#include "cli/keyboards_command.h"
#include "cli/legend_command.h"
#include "cli/write_command.h"

namespace {

// Varno and dorvel_32 are looked for beside the module that holds this function: the program
// itself.
void ProgramAnchor() {}

}  // namespace

int main(int argc, char* argv[]) {
  using namespace lavrix::cli;
  // System error texts in the user's language.
  std::setlocale(LC_ALL, "");
  // argv[0] is the program's own name, so arguments start at argv + 1; with argc of 1 the vector
  // is empty.
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  auto parsed = ParseCommandLine(arguments);
  if (const auto* failure = std::get_if<Failure>(&parsed)) {
    std::cerr << "lavrix-cli: " << failure->message << "\n";
    return kBadInput;
  }
  const Invocation& invocation = std::get<Invocation>(parsed);
  if (invocation.help) {
    // Help takes precedence over running the command; the command, which may be absent, picks the
    // text.
    std::cout << HelpText(invocation.command);
    return kSucceeded;
  }
  switch (*invocation.command) {
    case Command::Show:
      return RunShow(invocation, std::cout, std::cerr);
    case Command::Import:
      return RunImport(invocation, std::cout, std::cerr);
    case Command::Image:
      return RunImage(invocation, std::cout, std::cerr);
    case Command::Diff:
      return RunDiff(invocation, std::cout, std::cerr);
    case Command::Keyboards:
      return RunKeyboards(invocation.json, std::cout, std::cerr);
    case Command::Write:
      return RunWriteCommand(invocation, std::cout, std::cerr,
                             reinterpret_cast<const void*>(&ProgramAnchor));
    case Command::Test:
      return RunKeyboardTest(invocation, std::cout, std::cerr,
                             reinterpret_cast<const void*>(&ProgramAnchor));
    case Command::Legendas:
      return RunLegendas(invocation, std::cout, std::cerr);
  }
  // Reached only if the command holds a value outside the listed cases, since the switch has no
  // default.
  return kBadInput;
}
