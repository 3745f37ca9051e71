/*
 * Reads the manual's chapter files into Markdown and expands their "{{...}}" directives.
 * ReadChapters runs one ChapterReader per file in the order given, all sharing source.figures, so
 * figure numbers continue across chapters. Each line is trimmed only to be classified: a directive
 * line is replaced by its expansion, and any other line is kept untrimmed once it is known to hold
 * no "{{". Every error throws ChapterError naming the file and the line.
 */
#include "chapter_source.h"

#include <algorithm>
#include <fstream>

#include "figure_names.h"

namespace lavrix::manual {
namespace {

// Trims spaces, tabs and carriage returns; an all-whitespace line gives an empty view.
std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(" \t\r");
  return text.substr(first, last - first + 1);
}

// Holds references only, so the path, the texts and the figure list must outlive it; ReadChapters
// uses it as a temporary.
class ChapterReader {
 public:
  ChapterReader(const std::filesystem::path& file, const DirectiveTexts& texts,
                std::vector<FigureRequest>& figures)
      : file_(file), texts_(texts), figures_(figures) {}

  Chapter Read() {
    std::ifstream in(file_);
    if (!in) Fail("cannot be read");
    Chapter chapter;
    std::string line;
    while (std::getline(in, line)) {
      ++line_;
      const std::string_view text = Trimmed(line);
      // Blank lines before the title are skipped; the title line itself still goes into the
      // markdown below.
      if (chapter.title.empty()) {
        if (text.empty()) continue;
        if (!text.starts_with("# ")) Fail("a chapter starts with its '# Título' line");
        chapter.title = Trimmed(text.substr(2));
      }
      // A line is a directive when its trimmed text starts with "{{", and the expansion replaces
      // the whole line, indentation included; any other line holding "{{" is an error.
      chapter.markdown += text.starts_with("{{") ? Expand(text) : Checked(line);
      chapter.markdown += '\n';
    }
    // An empty or all-blank file never sets the title.
    if (chapter.title.empty()) Fail("a chapter starts with its '# Título' line");
    return chapter;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    // line_ counts the lines read so far, so the message names the current line, or 0 when the
    // file could not be opened.
    throw ChapterError(file_.string() + ":" + std::to_string(line_) + ": " + what);
  }

  const std::string& Checked(const std::string& line) const {
    if (line.find("{{") != std::string::npos) Fail("a directive stands alone on its line");
    return line;
  }

  std::string Expand(std::string_view text) {
    if (!text.ends_with("}}")) Fail("a directive ends with '}}' on its line");
    // Starting with "{{" and ending with "}}" means at least four characters, so the substring
    // stays in range. Example: "{{figura inicio | Tela}}" gives the name "figura" and the argument
    // "inicio | Tela".
    const std::string_view inside = Trimmed(text.substr(2, text.size() - 4));
    const auto space = inside.find(' ');
    const std::string_view name = inside.substr(0, space);
    const std::string_view argument =
        space == std::string_view::npos ? std::string_view{} : Trimmed(inside.substr(space));
    if (name == "figura") return Figure(argument);
    if (name == "ajuda-cli") {
      const auto help = texts_.cliHelp(argument);
      if (!help) Fail("no lavrix-cli command '" + std::string(argument) + "'");
      // The help text goes into a fenced code block unchanged.
      return "```\n" + *help + "```";
    }
    // These three directives take no argument and come straight from DirectiveTexts.
    const std::string* given = name == "versao"        ? &texts_.version
                               : name == "modelos"     ? &texts_.models
                               : name == "importacoes" ? &texts_.imports
                                                       : nullptr;
    if (!given) Fail("unknown directive '" + std::string(name) + "'");
    if (!argument.empty()) Fail("'" + std::string(name) + "' takes nothing after its name");
    return *given;
  }

  std::string Figure(std::string_view argument) {
    // The name must be in kFigureNames and the caption must not be empty. The number is the count
    // of figures so far plus one, across all chapters, so a third figure reads "Figura 3 — Tela".
    // The result is the image line, a blank line, then the caption in italics.
    const auto bar = argument.find('|');
    if (bar == std::string_view::npos) Fail("a figure is '{{figura NOME | Legenda}}'");
    const std::string_view name = Trimmed(argument.substr(0, bar));
    const std::string_view legend = Trimmed(argument.substr(bar + 1));
    if (std::ranges::find(kFigureNames, name) == kFigureNames.end()) {
      Fail("unknown figure '" + std::string(name) + "'");
    }
    if (legend.empty()) Fail("the figure '" + std::string(name) + "' has no caption");
    const std::string caption =
        "Figura " + std::to_string(figures_.size() + 1) + " — " + std::string(legend);
    figures_.push_back({std::string(name), caption});
    return "![" + caption + "](" + FigureImageName(name) + ")\n\n*" + caption + "*";
  }

  const std::filesystem::path& file_;
  const DirectiveTexts& texts_;
  std::vector<FigureRequest>& figures_;
  int line_ = 0;
};

}  // namespace

ManualSource ReadChapters(const std::vector<std::filesystem::path>& files,
                          const DirectiveTexts& texts) {
  ManualSource source;
  for (const auto& file : files) {
    source.chapters.push_back(ChapterReader(file, texts, source.figures).Read());
  }
  return source;
}

std::string FigureImageName(std::string_view figure) {
  return "figura:" + std::string(figure);
}

}  // namespace lavrix::manual
