#pragma once

#include <string>

#include "man/page_sections.h"

namespace lavrix::man {

// What a page is made of besides what its program prints: the prose kept beside the tool,
// for both pages and for this one.
struct PageSources {
  std::string version;
  std::string date;
  Sections common;
  Sections own;
};

// lavrix(1), from the editor's usage.
std::string EditorManPage(const PageSources& sources);

// lavrix-cli(1), from the program's help, every command's and the exit statuses.
std::string CliManPage(const PageSources& sources);

}  // namespace lavrix::man
