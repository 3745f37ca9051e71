#pragma once

#include <map>
#include <string>

namespace lavrix::manual {

// The title of the main window's menu each item is in, by the item's name, without its '&'.
std::map<std::string, std::string, std::less<>> MenuTitlesOfItems();

}  // namespace lavrix::manual
