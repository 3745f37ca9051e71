/*
 * Builds Markdown tables and help text for the manual's directives from the program's own data:
 * the models table from ModelCatalogue, the imports table from OldLayoutButtons, and CliHelp for
 * command help. Row formats pipe-table rows, and Cell escapes pipes and drops leading spaces.
 */
#include "generated_tables.h"

#include "cli/command_line.h"
#include "cli/help_texts.h"
#include "core/access_marks.h"
#include "core/model_catalogue.h"
#include "import/old_layout.h"

namespace lavrix::manual {
namespace {

// A pipe inside a cell would end it.
std::string Cell(std::string_view text) {
  std::string cell;
  for (const char c : text) {
    if (c == '|') cell += '\\';
    cell += c;
  }
  // Leading spaces are dropped after escaping and trailing ones are kept; an all-space text gives
  // an empty cell.
  const auto first = cell.find_first_not_of(' ');
  return first == std::string::npos ? std::string{} : cell.substr(first);
}

std::string Row(std::initializer_list<std::string> cells) {
  // Example: {"a", "b"} gives "| a | b |\n".
  std::string row = "|";
  for (const std::string& cell : cells)
    row += " " + cell + " |";
  return row + "\n";
}

int PositionCount(const std::vector<PositionRange>& ranges) {
  int count = 0;
  // Ranges are inclusive: {1..4} and {10..10} count 5.
  for (const PositionRange& range : ranges)
    count += range.last - range.first + 1;
  return count;
}

std::string YesNo(bool yes) {
  return yes ? "sim" : "não";
}

}  // namespace

std::string ModelsTable(const std::function<std::string(std::string_view menuItem)>& menuOf) {
  std::string table =
      Row({"Nº", "Modelo", "Páginas", "Posições", "Última linha", "Grava", "Menu"}) +
      "|---|---|---|---|---|---|---|\n";
  for (const ModelRow& row : ModelCatalogue()) {
    // A hidden model, or one whose menu text comes back empty, shows "só por arquivo". The
    // last-line column reads "sim (N)" with N as the count of its positions.
    const std::string menu = row.hiddenInMenu ? std::string{} : menuOf(row.menuItem);
    table += Row({std::to_string(row.number), Cell(WithoutAccessMarks(row.menuCaption)),
                  std::to_string(row.pages), std::to_string(PositionCount(row.positions)),
                  row.lastLinePositions.empty()
                      ? "não"
                      : "sim (" + std::to_string(PositionCount(row.lastLinePositions)) + ")",
                  YesNo(row.mayWrite), menu.empty() ? "só por arquivo" : Cell(menu)});
  }
  return table;
}

std::string ImportsTable() {
  std::string table =
      Row({"Botão", "Quadro", "Tamanho do arquivo", "Modelo"}) + "|---|---|---|---|\n";
  for (const OldLayoutButton& button : OldLayoutButtons()) {
    // A button whose model has no main row shows the model number instead.
    const ModelRow* model = MainRowOfModel(button.model);
    table +=
        Row({Cell(button.caption), button.frame == ImportFrame::Normal ? "Normal" : "Cruzada",
             std::to_string(button.fileLength) + " bytes",
             model ? Cell(WithoutAccessMarks(model->menuCaption)) : std::to_string(button.model)});
  }
  return table;
}

std::optional<std::string> CliHelp(std::string_view command) {
  // An empty command means the general help, and an unknown one gives nullopt, as
  // DirectiveTexts::cliHelp expects.
  if (command.empty()) return cli::HelpText(std::nullopt);
  for (const cli::Command each : cli::AllCommands()) {
    if (cli::CommandName(each) == command) return cli::HelpText(each);
  }
  return std::nullopt;
}

}  // namespace lavrix::manual
