#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

namespace lavrix::man {

// A manual page's sections, in their order on the page.
inline constexpr std::array<std::string_view, 9> kSectionOrder{
    "NOME",  "SINOPSE",  "DESCRIÇÃO", "COMANDOS",   "OPÇÕES",
    "SAÍDA", "AMBIENTE", "ARQUIVOS",  "VEJA TAMBÉM"};

// Section title to its text.
using Sections = std::map<std::string, std::string, std::less<>>;

// The prose kept beside the tool: "[TÍTULO]" on a line of its own opens a section, and the text
// below it, in the help texts' layout, runs to the next one. Throws std::runtime_error for a
// title not on the page or text before the first title.
Sections ReadSections(std::string_view text);

struct PageHead {
  std::string name;  // the program's
  std::string version;
  std::string date;  // YYYY-MM-DD
};

// The whole page from each section's roff, empty sections left out.
std::string RenderPage(const PageHead& head, const Sections& roff);

}  // namespace lavrix::man
