/*
 * Builds both manual pages. Each public function takes sections from the programs' own texts:
 * usage forms for SINOPSE, help paragraphs split into description and options, and one subsection
 * per command. Page then appends the prose sections, and RenderPage lays everything out in
 * kSectionOrder.
 */
#include "man/man_pages.h"

#include "cli/help_texts.h"
#include "core/editor_usage.h"
#include "man/help_roff.h"

namespace lavrix::man {
namespace {

// What the program gives to each section, followed by the prose kept beside the tool.
std::string Page(const std::string& name, const PageSources& sources, Sections fromProgram) {
  // For each title the program's roff comes first, then the common prose, then the page's own.
  // fromProgram is taken by value, so operator[] just yields empty for titles the program lacks,
  // and RenderPage drops sections that stay empty.
  Sections roff;
  for (const std::string_view title : kSectionOrder) {
    std::string& body = roff[std::string(title)];
    body = fromProgram[std::string(title)];
    for (const Sections* prose : {&sources.common, &sources.own}) {
      if (const auto text = prose->find(title); text != prose->end())
        body += HelpToRoff(text->second);
    }
  }
  return RenderPage({name, sources.version, sources.date}, roff);
}

}  // namespace

std::string EditorManPage(const PageSources& sources) {
  const HelpParts usage = SplitUsage(EditorUsage());
  const DescriptionAndOptions parts = SplitOptions(usage.rest);
  return Page("lavrix", sources,
              {{"SINOPSE", UsageToRoff(usage.usageForms)},
               {"DESCRIÇÃO", HelpToRoff(parts.description)},
               {"OPÇÕES", HelpToRoff(parts.options)}});
}

std::string CliManPage(const PageSources& sources) {
  // The general help's forms open the synopsis, followed by every command's forms in AllCommands
  // order.
  const HelpParts program = SplitUsage(cli::HelpBody(std::nullopt));
  std::vector<std::string> synopsis = program.usageForms;
  std::string commands;
  for (const cli::Command command : cli::AllCommands()) {
    const HelpParts help = SplitUsage(cli::HelpBody(command));
    synopsis.insert(synopsis.end(), help.usageForms.begin(), help.usageForms.end());
    // Each command becomes an .SS subsection made of its usage, its help and its exit statuses.
    commands += ".SS " + std::string(cli::CommandName(command)) + "\n" +
                UsageToRoff(help.usageForms) + HelpToRoff(help.rest) +
                HelpToRoff(cli::ExitStatusText(command));
  }
  return Page("lavrix-cli", sources,
              {{"SINOPSE", UsageToRoff(synopsis)},
               {"DESCRIÇÃO", HelpToRoff(program.rest)},
               {"COMANDOS", commands},
               {"SAÍDA", HelpToRoff(cli::ExitStatusText(std::nullopt))}});
}

}  // namespace lavrix::man
