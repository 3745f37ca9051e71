#pragma once

#include <string>
#include <string_view>

namespace lavrix::man {

// Text as roff prints it literally: backslashes and minus signs escaped (so that options and
// names stay copyable from the rendered page).
std::string RoffText(std::string_view text);

// One whole input line of literal text: also never read as a request, though it starts with a
// dot or an apostrophe.
std::string RoffLine(std::string_view text);

}  // namespace lavrix::man
