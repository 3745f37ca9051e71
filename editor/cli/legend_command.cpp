/*
 * Implements "legendas" and the legend parts of mostrar and comparar. RunLegendas accepts exactly
 * one of -o and --definir and reads the layout. The sheet path refuses a layout whose positions
 * are hidden, lays out the cards and writes the PDF. The definir path rebuilds a fresh editor's
 * state for the file to apply its protection and legend rules, then writes the whole file back
 * with the one legend changed. DescribeLegends and DiffLegends only produce text.
 */
#include "cli/legend_command.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "cli/exit_status.h"
#include "cli/layout_view.h"
#include "cli/whole_number.h"
#include "core/cp1252.h"
#include "core/legend_editing.h"
#include "keys/layout_document.h"
#include "legends/legend_sheet.h"
#include "legends/pdf_writer.h"

namespace lavrix::cli {
namespace {

int Fail(std::ostream& err, const std::string& message, int status) {
  err << "lavrix-cli: " << message << "\n";
  return status;
}

// Formats the local date as dd/mm/yyyy; localtime_r is the POSIX reentrant form.
std::string Today() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[16];
  std::strftime(text, sizeof text, "%d/%m/%Y", &local);
  return text;
}

int WriteSheet(const Invocation& invocation, const LayoutFile& layout, std::ostream& out,
               std::ostream& err) {
  SheetOptions options;
  options.hideWithoutLegend = invocation.hideEmptyCards;
  options.keyCaptions = invocation.keyCaptions;
  // The card size is a whole number of millimetres between kSmallestCard and kLargestCard.
  if (invocation.cardSize) {
    const auto size = WholeNumber(*invocation.cardSize, static_cast<int>(kSmallestCard),
                                  static_cast<int>(kLargestCard));
    if (!size)
      return Fail(err, "Tamanho inválido: " + *invocation.cardSize + " (de 12 a 25 mm).",
                  kBadInput);
    options.card = *size;
  }
  if (invocation.paper && *invocation.paper != "a4" && *invocation.paper != "carta")
    return Fail(err, "Papel inválido: " + *invocation.paper + " (a4 ou carta).", kBadInput);
  // An unset paper compares unequal to "carta", so A4 stays the default.
  if (invocation.paper == "carta") options.paper = Paper::Carta;
  const std::string& path = invocation.operands[0];
  const LegendSheet sheet = LayOutLegendSheet(
      layout, {std::filesystem::path(path).filename().string(), Today()}, options);
  // *invocation.output is set here, since RunLegendas sends only -o invocations down this path.
  if (auto failure = WriteWholeFile(*invocation.output, WriteSheetPdf(sheet.pages)))
    return Fail(err, failure->message, kNotDone);
  // Warnings come after the PDF is written and do not change the exit status.
  for (int position : sheet.overflowing) {
    err << "Aviso: a legenda da posição " << position
        << " não cabe no cartão nem em 5 pt; o cartão está marcado.\n";
  }
  out << "Legendas em " << *invocation.output << " (" << sheet.pages.size()
      << (sheet.pages.size() == 1 ? " folha).\n" : " folhas).\n");
  return kSucceeded;
}

int DefineLegend(const Invocation& invocation, const LayoutFile& layout, std::ostream& out,
                 std::ostream& err) {
  // Positions count from 1 to kLegendPositions, while the legend arrays are indexed from 0.
  const auto position = WholeNumber(*invocation.legendPosition, 1, kLegendPositions);
  if (!position)
    return Fail(err, "Posição inválida: " + *invocation.legendPosition + " (de 1 a 128).",
                kBadInput);
  const auto lines = SplitLegend(invocation.operands[1]);
  // A fresh editor that opens the file: the same protection decides.
  EditorState state;
  state.FilePassword = Cp1252ToUtf8(layout.password);
  state.FileProtection = static_cast<ProtectionLevel>(layout.protection);
  // EnteredPassword keeps the value a fresh editor starts with, so the file is unlocked only when
  // its password equals that one.
  state.EditUnlocked = state.EnteredPassword == state.FilePassword;
  // Protection is checked before the legend text, so a protected file reports protection even for
  // a malformed legend.
  if (!MayEdit(state))
    return Fail(err, "O arquivo é protegido: as legendas só mudam com a senha, no editor.",
                kNotDone);
  // Ends here both for a text that SplitLegend cannot split and for lines that SetKeyLegend
  // refuses.
  if (!lines || !SetKeyLegend(state, *position, *lines)) {
    return Fail(err,
                "Legenda inválida: até 3 linhas separadas por \"|\", de até 12 caracteres do "
                "alfabeto latino cada (\"\\|\" e \"\\\\\" para \"|\" e \"\\\").",
                kBadInput);
  }
  LayoutFile changed = layout;
  // The legend as SetKeyLegend stored it is converted back to the file's encoding and replaces
  // only that position, in a copy of the layout.
  changed.legends[*position - 1] = *Cp1252LegendOfUtf8(state.Legends[*position - 1]);
  if (auto failure = WriteWholeFile(invocation.operands[0], WriteLayoutFile(changed)))
    return Fail(err, failure->message, kNotDone);
  out << "Posição " << *position << ": "
      << (IsEmptyLegend(changed.legends[*position - 1]) ? "sem legenda" : "legenda definida")
      << ".\n";
  return kSucceeded;
}

}  // namespace

std::string DescribeLegends(const LayoutFile& file) {
  std::string text;
  for (int position = 1; position <= kLegendPositions; ++position) {
    const KeyLegend& legend = file.legends[position - 1];
    if (IsEmptyLegend(legend)) continue;
    // The heading is added with the first legend, so a file with none yields an empty string.
    if (text.empty()) text = "\nLegendas\n";
    char number[8];
    // Right-aligns the position in four columns plus a space, as in "   7 ". Continuation lines
    // start with five spaces so that they line up.
    std::snprintf(number, sizeof number, "%4d ", position);
    // The lines as the card shows them, up to the last one with text; the file's escapes are
    // only the file's.
    const auto last = std::find_if(legend.rbegin(), legend.rend(),
                                   [](const std::string& line) { return !line.empty(); });
    // Trailing empty lines are dropped. For {"A", "", ""} the search stops at "A" and count is 1.
    // For {"A", "", "B"} count is 3, and the middle line prints as "(linha vazia)".
    const std::size_t count = static_cast<std::size_t>(legend.rend() - last);
    for (std::size_t i = 0; i < count; ++i) {
      text += i == 0 ? number : "     ";
      // Longer than any legend line, so it cannot be one.
      text += legend[i].empty() ? "(linha vazia)" : Cp1252ToUtf8(legend[i]);
      text += "\n";
    }
  }
  return text;
}

std::vector<std::string> DiffLegends(const LayoutFile& a, const LayoutFile& b) {
  const bool shown = PositionsShown(a) && PositionsShown(b);
  std::vector<std::string> lines;
  int differing = 0;
  const auto text = [](const KeyLegend& legend) {
    return IsEmptyLegend(legend) ? std::string("(sem legenda)")
                                 : "\"" + Cp1252ToUtf8(JoinLegend(legend)) + "\"";
  };
  for (int position = 1; position <= kLegendPositions; ++position) {
    const KeyLegend& first = a.legends[position - 1];
    const KeyLegend& second = b.legends[position - 1];
    // Legends are compared in joined form, so two positions differ here only when their joined
    // texts differ.
    if (JoinLegend(first) == JoinLegend(second)) continue;
    ++differing;
    // Produces one line per position, such as: Legenda da posição 5: (sem legenda) → "F1".
    if (shown) {
      lines.push_back("Legenda da posição " + std::to_string(position) + ": " + text(first) +
                      " → " + text(second));
    }
  }
  // A hidden file instead gets one line with the count, such as "Legendas: 3 posições diferem".
  if (!shown && differing > 0) {
    lines.push_back("Legendas: " + std::to_string(differing) +
                    " posições diferem (arquivo protegido)");
  }
  return lines;
}

int RunLegendas(const Invocation& invocation, std::ostream& out, std::ostream& err) {
  // With --definir, the operands are the file and the legend text; otherwise they are just the
  // file.
  const std::size_t operands = invocation.legendPosition ? 2 : 1;
  // Equal has_value() results mean both options were given or neither was, and both cases are
  // refused.
  if (invocation.output.has_value() == invocation.legendPosition.has_value() ||
      invocation.operands.size() != operands) {
    return Fail(err,
                "Indique -o SAIDA.pdf ou --definir POS \"LINHA1|LINHA2\".\nUse \"lavrix-cli "
                "legendas --help\" para ver como usar.",
                kBadInput);
  }
  auto layout = ReadLayoutAt(invocation.operands[0]);
  if (auto* failure = std::get_if<Failure>(&layout)) return Fail(err, failure->message, kBadInput);
  // Defining does not check PositionsShown; its protection check is MayEdit inside DefineLegend.
  if (invocation.legendPosition)
    return DefineLegend(invocation, std::get<LayoutFile>(layout), out, err);
  if (!PositionsShown(std::get<LayoutFile>(layout))) {
    return Fail(err, "O arquivo é protegido (Só Gravação): as legendas não são mostradas.",
                kNotDone);
  }
  return WriteSheet(invocation, std::get<LayoutFile>(layout), out, err);
}

}  // namespace lavrix::cli
