/*
 * Turns the programs' plain-text help into roff for the man pages. Paragraphs splits text at blank
 * lines into groups of line views. SplitUsage takes a leading "Uso:" paragraph apart as one string
 * per usage form, and SplitOptions sorts the remaining paragraphs by whether every line is
 * indented. HelpToRoff renders each paragraph as alternating runs: plain lines become a filled .PP
 * paragraph, and indented blocks go to BlockToRoff. BlockToRoff first tries ReadTerms for a .TP
 * term list and otherwise keeps the block aligned with no fill. The returned views point into the
 * caller's text, which must outlive them.
 */
#include "man/help_roff.h"

#include <algorithm>
#include <optional>

#include "man/roff_text.h"

namespace lavrix::man {
namespace {

using Lines = std::vector<std::string_view>;

// Counts leading spaces only, not tabs; an empty or all-space line counts its whole length, which
// is what lets IsBlank compare against size.
std::size_t Indent(std::string_view line) {
  const std::size_t first = line.find_first_not_of(' ');
  return first == std::string_view::npos ? line.size() : first;
}

bool IsBlank(std::string_view line) {
  return Indent(line) == line.size();
}

// Blank lines part the paragraphs.
std::vector<Lines> Paragraphs(std::string_view text) {
  // A run of blank lines closes a single paragraph, and leading or trailing blanks open none, so
  // every paragraph has at least one line and callers may use front(). Example: "a\n\n\nb" gives
  // [[a], [b]].
  std::vector<Lines> paragraphs;
  bool open = false;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // Without a final newline the last line takes the rest of the text; a trailing '\n' adds no
    // extra empty line.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (IsBlank(line)) {
      open = false;
    } else {
      if (!open) paragraphs.emplace_back();
      paragraphs.back().push_back(line);
      open = true;
    }
  }
  return paragraphs;
}

// Puts one blank line between paragraphs and ends every line with '\n', keeping indentation, so
// Paragraphs of the result gives the same paragraphs back.
std::string Joined(const std::vector<Lines>& paragraphs) {
  std::string text;
  for (const Lines& paragraph : paragraphs) {
    if (!text.empty()) text += '\n';
    for (const std::string_view line : paragraph)
      text.append(line).append("\n");
  }
  return text;
}

// A term and its description lines, with their indentation already cut off.
struct Term {
  std::string_view term;
  Lines description;
};

// Nothing when the block is not such a list: then it is kept as it is aligned.
std::optional<std::vector<Term>> ReadTerms(const Lines& block) {
  // Lines at the first line's indent are terms, and the description starts after the first double
  // space; its column then fixes where continuation lines must start. Example: "  -v, --verbose
  // Mostra mais" gives base 2, gap 13, start 15, so the term is "-v, --verbose" and the column is
  // 17.
  const std::size_t base = Indent(block.front());
  std::vector<Term> terms;
  std::optional<std::size_t> column;
  for (const std::string_view line : block) {
    const std::size_t indent = Indent(line);
    if (indent == base) {
      const std::string_view text = line.substr(base);
      const std::size_t gap = text.find("  ");
      terms.push_back({text.substr(0, gap), {}});
      // A term with nothing after it on its line clears the column, so its first deeper line sets
      // it through value_or.
      column.reset();
      if (gap != std::string_view::npos) {
        const std::size_t start = text.find_first_not_of(' ', gap);
        column = base + start;
        terms.back().description.push_back(text.substr(start));
      }
    } else if (indent > base && !terms.empty() && indent == column.value_or(indent)) {
      // A continuation line must be deeper than the base, come after a term and sit on the current
      // column; the first one fixes that column for the rest.
      column = indent;
      terms.back().description.push_back(line.substr(indent));
    } else {
      // A line shallower than the base, one before any term, or one off the column means the block
      // is not a term list.
      return std::nullopt;
    }
  }
  for (const Term& term : terms) {
    // A term with no description at all also rejects the list, so a single column of words stays
    // as aligned text.
    if (term.description.empty()) return std::nullopt;
  }
  return terms;
}

std::string BlockToRoff(const Lines& block) {
  std::string roff;
  if (const auto terms = ReadTerms(block)) {
    for (const Term& term : *terms) {
      // The term is set in bold; RoffText suffices because the output line begins with "\fB",
      // never with a dot.
      roff += ".TP\n\\fB" + RoffText(term.term) + "\\fR\n";
      for (const std::string_view line : term.description)
        roff += RoffLine(line) + "\n";
    }
    return roff;
  }
  // The fallback strips only the first line's indentation, so deeper lines keep their extra
  // spaces; min keeps a shallower later line from losing text. .RS 2 indents the block and .nf
  // keeps its line breaks.
  const std::size_t base = Indent(block.front());
  roff += ".PP\n.RS 2\n.nf\n";
  for (const std::string_view line : block)
    roff += RoffLine(line.substr(std::min(base, Indent(line)))) + "\n";
  return roff + ".fi\n.RE\n";
}

}  // namespace

// The usage paragraph is only the first one, and only if its first line starts with "Uso:"; the
// program name is the first word after it. Example: "Uso: lavrix-cli abrir X" then "  lavrix-cli
// fechar" gives two forms, while "  [-f]" would extend the first.
HelpParts SplitUsage(std::string_view help) {
  std::vector<Lines> paragraphs = Paragraphs(help);
  HelpParts parts;
  constexpr std::string_view kUsage = "Uso:";
  if (!paragraphs.empty() && paragraphs.front().front().starts_with(kUsage)) {
    const std::string_view first = paragraphs.front().front().substr(kUsage.size());
    const std::string_view trimmed = first.substr(Indent(first));
    const std::string_view program = trimmed.substr(0, trimmed.find(' '));
    for (std::string_view line : paragraphs.front()) {
      if (line.starts_with(kUsage)) line.remove_prefix(kUsage.size());
      line.remove_prefix(Indent(line));
      // A line naming the program again starts another form; any other continues the last.
      if (parts.usageForms.empty() || line.starts_with(std::string(program) + " ")) {
        parts.usageForms.emplace_back(line);
      } else {
        parts.usageForms.back().append(" ").append(line);
      }
    }
    // The usage paragraph is left out of rest.
    paragraphs.erase(paragraphs.begin());
  }
  parts.rest = Joined(paragraphs);
  return parts;
}

// A paragraph counts as options only when every line is indented; a single plain line keeps the
// whole paragraph in the description. Each group keeps its paragraphs in their order.
DescriptionAndOptions SplitOptions(std::string_view text) {
  std::vector<Lines> description;
  std::vector<Lines> options;
  for (const Lines& paragraph : Paragraphs(text)) {
    bool indented = true;
    for (const std::string_view line : paragraph)
      indented = indented && Indent(line) > 0;
    (indented ? options : description).push_back(paragraph);
  }
  return {Joined(description), Joined(options)};
}

std::string HelpToRoff(std::string_view text) {
  std::string roff;
  for (const Lines& paragraph : Paragraphs(text)) {
    // Runs of plain lines and of indented ones, in turn.
    for (std::size_t start = 0; start < paragraph.size();) {
      // The end index always moves past start, so each step consumes at least one line. Example:
      // "Texto", "  a  b", "Mais" give a .PP run, an indented block, then another .PP run.
      const bool indented = Indent(paragraph[start]) > 0;
      std::size_t end = start;
      while (end < paragraph.size() && (Indent(paragraph[end]) > 0) == indented)
        ++end;
      const Lines run(paragraph.begin() + start, paragraph.begin() + end);
      if (indented) {
        roff += BlockToRoff(run);
      } else {
        roff += ".PP\n";
        for (const std::string_view line : run)
          roff += RoffLine(line) + "\n";
      }
      start = end;
    }
  }
  return roff;
}

// Each form opens with its typed words in bold: the leading words made only of lowercase ASCII
// letters and '-'. Everything from the first other word on stays plain. Example: "lavrix-cli abrir
// ARQUIVO [-f]" gives "\fBlavrix\-cli abrir\fR ARQUIVO [\-f]".
std::string UsageToRoff(const std::vector<std::string>& forms) {
  std::string roff;
  for (const std::string& form : forms) {
    // .br puts each form on its own output line.
    if (!roff.empty()) roff += ".br\n";
    std::string_view rest = form;
    std::string typed;
    std::string line;
    while (!rest.empty()) {
      const std::size_t end = rest.find(' ');
      const std::string_view word = rest.substr(0, end);
      rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
      // Once one plain word has been taken, line is no longer empty, so any lowercase word after
      // it also stays plain.
      const bool literal = line.empty() && word.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") ==
                                               std::string_view::npos;
      std::string& target = literal ? typed : line;
      if (!target.empty()) target += ' ';
      target += RoffText(word);
    }
    roff += "\\fB" + typed + "\\fR";
    if (!line.empty()) roff += " " + line;
    roff += "\n";
  }
  return roff;
}

}  // namespace lavrix::man
