#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace lavrix::manual {

// The models of the catalogue as a Markdown table; `menuOf` names the menu an item is in
// (empty: in none).
std::string ModelsTable(const std::function<std::string(std::string_view menuItem)>& menuOf);

// The fifteen kinds of old layout the import dialog reads, as a Markdown table.
std::string ImportsTable();

// lavrix-cli's help as the program prints it: the program's for an empty name, else the named
// command's; nullopt for no such command.
std::optional<std::string> CliHelp(std::string_view command);

}  // namespace lavrix::manual
