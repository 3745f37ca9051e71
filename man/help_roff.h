#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lavrix::man {

// A help text as the programs print it: its leading "Uso:" paragraph apart.
struct HelpParts {
  std::vector<std::string> usageForms;  // one a line
  std::string rest;
};

HelpParts SplitUsage(std::string_view help);

// A text's paragraphs that have plain lines, and those indented throughout (its options).
struct DescriptionAndOptions {
  std::string description;
  std::string options;
};

DescriptionAndOptions SplitOptions(std::string_view text);

// The help texts' layout as roff: plain lines make filled paragraphs, indented
// "TERMO  descrição" lines (a longer description continued below, aligned) a list of terms,
// and any other indented block, such as a table, stays as it is aligned.
std::string HelpToRoff(std::string_view text);

// Usage forms one a line, the words typed as they are in bold.
std::string UsageToRoff(const std::vector<std::string>& forms);

}  // namespace lavrix::man
