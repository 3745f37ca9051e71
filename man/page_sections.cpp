/*
 * Parses the prose files into titled sections and renders the finished page. ReadSections and
 * RenderPage both go by kSectionOrder: reading rejects other titles, and rendering emits sections
 * in that order whatever the map's order.
 */
#include "man/page_sections.h"

#include <algorithm>
#include <stdexcept>

#include "man/roff_text.h"

namespace lavrix::man {
namespace {

// Uppercases ASCII letters only, leaving bytes of multi-byte UTF-8 characters as they are; for
// example "lavrix-cli" becomes "LAVRIX-CLI".
std::string Uppercase(std::string_view text) {
  std::string upper(text);
  std::ranges::transform(upper, upper.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
  });
  return upper;
}

}  // namespace

Sections ReadSections(std::string_view text) {
  Sections sections;
  // Points into the map; std::map keeps element addresses stable across later inserts.
  std::string* current = nullptr;
  int number = 0;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    ++number;
    // A title line must be bracketed exactly, with no surrounding spaces; a repeated title appends
    // to the same section.
    if (line.starts_with('[') && line.ends_with(']')) {
      const std::string_view title = line.substr(1, line.size() - 2);
      if (std::ranges::find(kSectionOrder, title) == kSectionOrder.end())
        throw std::runtime_error("linha " + std::to_string(number) + ": seção desconhecida " +
                                 std::string(line));
      current = &sections[std::string(title)];
    } else if (current) {
      // Every line after a title, blank ones included, is kept with its newline.
      current->append(line).append("\n");
    } else if (!line.empty()) {
      throw std::runtime_error("linha " + std::to_string(number) + ": texto fora de uma seção");
    }
  }
  return sections;
}

std::string RenderPage(const PageHead& head, const Sections& roff) {
  std::string page = ".\\\" -*- coding: UTF-8 -*-\n";
  // The .TH fields are the uppercased name, section 1, the date, the source and the manual's
  // title.
  page += ".TH " + RoffText(Uppercase(head.name)) + " 1 \"" + head.date + "\" \"Velmar " +
          RoffText(head.version) + "\" \"Manual do Velmar\"\n";
  // roff knows how to hyphenate English only.
  page += ".nh\n";
  for (const std::string_view title : kSectionOrder) {
    const auto section = roff.find(title);
    // A missing or empty section gets no .SH heading.
    if (section == roff.end() || section->second.empty()) continue;
    std::string_view body = section->second;
    // A section starts a paragraph by itself.
    if (body.starts_with(".PP\n")) body.remove_prefix(4);
    page += ".SH \"" + std::string(title) + "\"\n";
    page += body;
  }
  return page;
}

}  // namespace lavrix::man
