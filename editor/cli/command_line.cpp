/*
 * Parses the tool's arguments into an Invocation by table. kOptions maps each spelling to an
 * option and says whether it takes a value, and Rules gives each subcommand its names, its operand
 * counts and the options it accepts. ParseCommandLine finds the subcommand from the first argument
 * and then walks the rest, collecting operands and option values. It checks counts and
 * combinations only after the whole line is read. AllCommands and CommandName read the same rule
 * table, so every listing names the same commands in the same order.
 */
#include "cli/command_line.h"

#include <algorithm>
#include <array>

#include "core/editor_usage.h"

namespace lavrix::cli {
namespace {

enum class Option {
  Page,
  Output,
  Log,
  Wait,
  Seconds,
  CardSize,
  Paper,
  Define,
  HideEmpty,
  KeyCaptions,
  WholeCard,
  Json,
  IfDifferent,
  CheckOnly
};

struct OptionName {
  std::string_view name;
  Option option;
  // When true, the value comes from "=..." in the same argument or else from the next argument;
  // when false, any "=" is an error.
  bool takesValue;
};

// The English spellings after each Portuguese one keep older scripts working; the help never
// shows them.
constexpr std::array<OptionName, 21> kOptions{{
    {"--pagina", Option::Page, true},
    {"--page", Option::Page, true},
    {"-o", Option::Output, true},
    {"--saida", Option::Output, true},
    {"--output", Option::Output, true},
    {"--registro", Option::Log, true},
    {"--log", Option::Log, true},
    {"--esperar", Option::Wait, false},
    {"--wait", Option::Wait, false},
    {"--tempo", Option::Seconds, true},
    {"--mostrar-cartao", Option::WholeCard, false},
    {"--tamanho", Option::CardSize, true},
    {"--papel", Option::Paper, true},
    {"--definir", Option::Define, true},
    {"--ocultar-vazias", Option::HideEmpty, false},
    {"--teclas", Option::KeyCaptions, false},
    {"--json", Option::Json, false},
    {"--se-diferente", Option::IfDifferent, false},
    {"--if-different", Option::IfDifferent, false},
    {"--verificar", Option::CheckOnly, false},
    {"--check", Option::CheckOnly, false},
}};

struct CommandRule {
  Command command;
  std::string_view name;
  std::string_view englishName;  // still accepted, never shown
  // The least number of operands; up to operands + moreOperands are accepted, so teste takes one
  // to three.
  std::size_t operands;
  // Only these options are accepted for the command, even where kOptions knows the spelling.
  std::vector<Option> options;
  bool outputRequired = false;
  std::size_t moreOperands = 0;  // allowed beyond `operands`
};

// Built once, on the first call, and returned by reference, so the pointers RuleOf hands out stay
// valid.
const std::array<CommandRule, 8>& Rules() {
  static const std::array<CommandRule, 8> rules{{
      {Command::Show, "mostrar", "show", 1, {Option::Page, Option::Json}},
      {Command::Import, "importar", "import", 2, {Option::Output}, true},
      {Command::Image, "imagem", "image", 1, {Option::Output}},
      {Command::Diff, "comparar", "diff", 2, {Option::Json}},
      {Command::Write,
       "gravar",
       "write",
       1,
       {Option::Wait, Option::Log, Option::Json, Option::IfDifferent, Option::CheckOnly}},
      // The subcommand and its own operands: teste display "LINHA 1" "LINHA 2".
      {Command::Test, "teste", {}, 1, {Option::Seconds, Option::WholeCard}, false, 2},
      {Command::Keyboards, "teclados", "keyboards", 0, {Option::Json}},
      // With --definir POS, the legend follows the file.
      {Command::Legendas,
       "legendas",
       {},
       1,
       {Option::Output, Option::CardSize, Option::Paper, Option::Define, Option::HideEmpty,
        Option::KeyCaptions},
       false,
       1},
  }};
  return rules;
}

const CommandRule* RuleOf(std::string_view name) {
  for (const CommandRule& rule : Rules()) {
    // An empty englishName would equal an empty argument, so it is compared only when set.
    if (rule.name == name || (!rule.englishName.empty() && rule.englishName == name)) return &rule;
  }
  return nullptr;
}

// Every usage error ends with a pointer to the command's own help.
Failure Wrong(std::string_view command, const std::string& what) {
  return {what + "\nUse \"lavrix-cli " + std::string(command) + " --help\" para ver como usar."};
}

}  // namespace

std::vector<Command> AllCommands() {
  std::vector<Command> commands;
  for (const CommandRule& rule : Rules())
    commands.push_back(rule.command);
  return commands;
}

// Returns an empty view when no rule matches.
std::string_view CommandName(Command command) {
  for (const CommandRule& rule : Rules()) {
    if (rule.command == command) return rule.name;
  }
  return {};
}

Outcome<Invocation> ParseCommandLine(std::span<const std::string> arguments) {
  Invocation invocation;
  // Help wins when there are no arguments or the first one asks for usage; no command is set then.
  if (arguments.empty() || AsksForUsage(arguments[0])) {
    invocation.help = true;
    return invocation;
  }
  const CommandRule* rule = RuleOf(arguments[0]);
  if (!rule) {
    return Failure{"Comando desconhecido: " + arguments[0] +
                   "\nUse \"lavrix-cli --help\" para ver os comandos."};
  }
  invocation.command = rule->command;
  bool optionsEnded = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    // A usage request before "--" ends the parse at once, and later arguments go unchecked, though
    // an error met before it still stops the parse first.
    if (!optionsEnded && AsksForUsage(argument)) {
      invocation.help = true;
      return invocation;
    }
    // After "--", a lone "-" or anything not starting with '-' is an operand.
    if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
      invocation.operands.push_back(argument);
      continue;
    }
    if (argument == "--") {
      optionsEnded = true;
      continue;
    }
    // With no '=', npos makes the name the whole argument; "--saida=x.bin" gives "--saida".
    const std::size_t equals = argument.find('=');
    const std::string_view name = std::string_view(argument).substr(0, equals);
    const auto known = std::ranges::find(kOptions, name, &OptionName::name);
    // An option this command does not accept is reported in the same way as a misspelled one.
    if (known == kOptions.end() ||
        std::ranges::find(rule->options, known->option) == rule->options.end()) {
      return Wrong(rule->name,
                   "Opção desconhecida para " + std::string(rule->name) + ": " + std::string(name));
    }
    std::optional<std::string> value;
    if (known->takesValue) {
      if (equals != std::string::npos) {
        value = argument.substr(equals + 1);
      } else if (i + 1 < arguments.size()) {
        // The next argument is taken even if it starts with '-': "-o --json" sets the output to
        // "--json".
        value = arguments[++i];
      } else {
        return Wrong(rule->name, "Falta o valor da opção " + std::string(name) + ".");
      }
    } else if (equals != std::string::npos) {
      return Wrong(rule->name, "A opção " + std::string(name) + " não leva valor.");
    }
    // A repeated option keeps the last value given.
    switch (known->option) {
      case Option::Page:
        invocation.page = value;
        break;
      case Option::Output:
        invocation.output = value;
        break;
      case Option::Log:
        invocation.log = value;
        break;
      case Option::Wait:
        invocation.wait = true;
        break;
      case Option::Seconds:
        invocation.seconds = value;
        break;
      case Option::CardSize:
        invocation.cardSize = value;
        break;
      case Option::Paper:
        invocation.paper = value;
        break;
      case Option::Define:
        invocation.legendPosition = value;
        break;
      case Option::HideEmpty:
        invocation.hideEmptyCards = true;
        break;
      case Option::KeyCaptions:
        invocation.keyCaptions = true;
        break;
      case Option::WholeCard:
        invocation.wholeCard = true;
        break;
      case Option::Json:
        invocation.json = true;
        break;
      case Option::IfDifferent:
        invocation.ifDifferent = true;
        break;
      case Option::CheckOnly:
        invocation.checkOnly = true;
        break;
    }
  }
  // Counts and combinations are checked only after every argument is read, so the order of the
  // options does not change these checks.
  if (invocation.operands.size() < rule->operands)
    return Wrong(rule->name, "Faltam argumentos para " + std::string(rule->name) + ".");
  if (invocation.operands.size() > rule->operands + rule->moreOperands)
    return Wrong(rule->name, "Argumentos a mais para " + std::string(rule->name) + ".");
  if (invocation.checkOnly && invocation.wait)
    return Wrong(rule->name, "A opção --verificar não vale com --esperar.");
  if (rule->outputRequired && !invocation.output)
    return Wrong(rule->name, "Indique o arquivo de saída com -o.");
  return invocation;
}

}  // namespace lavrix::cli
