/*
 * Pins the roff the man pages are built from: escaping single lines, turning a help text's
 * paragraphs, term lists and tables into man macros, splitting and bolding usage forms, and
 * reading a page's bracketed section titles.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "man/help_roff.h"
#include "man/page_sections.h"
#include "man/roff_text.h"

namespace lavrix::man {
namespace {

TEST(RoffLine, PrintsEveryCharacterLiterally) {
  // A leading '.' or '\'' gets \& so roff does not take the line as a request, each backslash
  // becomes \e and each hyphen \-; a dot or quote inside a line stays as it is.
  const struct {
    std::string_view text;
    std::string_view roff;
  } cases[] = {
      {".vly abre", "\\&.vly abre"},
      {"'aspas'", "\\&'aspas'"},
      {".\\-x", "\\&.\\e\\-x"},
      {"a \\ b", "a \\e b"},
      {"\\fB não é negrito", "\\efB não é negrito"},
      {"\"\\|\" e \"\\\\\"", "\"\\e|\" e \"\\e\\e\""},
      {"--pagina N -o SAIDA", "\\-\\-pagina N \\-o SAIDA"},
      {"lavrix-cli teste", "lavrix\\-cli teste"},
      {"x.y 'z' no meio", "x.y 'z' no meio"},
      {"", ""},
  };
  for (const auto& [text, roff] : cases)
    EXPECT_EQ(RoffLine(text), roff) << text;
}

TEST(HelpToRoff, IndentedTermsBecomeAListAndATableKeepsItsColumns) {
  const std::string help =
      "Texto com .ponto\n"
      ".começo\n"
      "\n"
      "  --a X       faz a\n"
      "              e mais\n"
      "  longo termo sem espaço duplo\n"
      "              descrição abaixo\n"
      "\n"
      "  Tipo  Tam\n"
      "     1  512\n";
  // Two-space indented terms open bold .TP items with the indented lines below as their text; the
  // table is left unfilled inside an indent of 2, each row losing two leading spaces so its
  // columns line up.
  EXPECT_EQ(HelpToRoff(help),
            ".PP\n"
            "Texto com .ponto\n"
            "\\&.começo\n"
            ".TP\n"
            "\\fB\\-\\-a X\\fR\n"
            "faz a\n"
            "e mais\n"
            ".TP\n"
            "\\fBlongo termo sem espaço duplo\\fR\n"
            "descrição abaixo\n"
            ".PP\n"
            ".RS 2\n"
            ".nf\n"
            "Tipo  Tam\n"
            "   1  512\n"
            ".fi\n"
            ".RE\n");
}

TEST(SplitUsage, EachFormOnOneLineAndTheRestApart) {
  const HelpParts parts = SplitUsage(
      "Uso: prog cmd A [--b]\n"
      "              [--c]\n"
      "     prog cmd --d X\n"
      "\n"
      "Resto.\n");
  // The indented continuation joins its form with one space, and the blank line ends the usage.
  EXPECT_EQ(parts.usageForms,
            (std::vector<std::string>{"prog cmd A [--b] [--c]", "prog cmd --d X"}));
  EXPECT_EQ(parts.rest, "Resto.\n");
  // Forms are separated by .br, and only the leading words before the first placeholder are bold,
  // so --d is bold but X and [--b] are not.
  EXPECT_EQ(UsageToRoff(parts.usageForms),
            "\\fBprog cmd\\fR A [\\-\\-b] [\\-\\-c]\n.br\n\\fBprog cmd \\-\\-d\\fR X\n");
}

TEST(ReadSections, RefusesATitleThePageDoesNotHave) {
  const Sections sections = ReadSections("[NOME]\nx - y\n\n[VEJA TAMBÉM]\nz(1)\n");
  // A section's text runs up to the next title, its trailing blank line included; an unknown title
  // and text before the first title both throw.
  EXPECT_EQ(sections.at("NOME"), "x - y\n\n");
  EXPECT_EQ(sections.at("VEJA TAMBÉM"), "z(1)\n");
  EXPECT_THROW(ReadSections("[NOMES]\nx\n"), std::runtime_error);
  EXPECT_THROW(ReadSections("antes\n[NOME]\nx\n"), std::runtime_error);
}

}  // namespace
}  // namespace lavrix::man
