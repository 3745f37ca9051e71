#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>

namespace lavrix {

inline constexpr std::size_t kDisplayColumns = 20;

// Why a line cannot go to the display, as the user reads it.
struct DisplayRefusal {
  std::string reason;
};

// The bytes the keyboard's display shows for a UTF-8 line of at most 20 characters. The display
// has its own character set, whose printable ASCII part is the only one a PC text shares with
// it: any other character is refused rather than shown as a different one.
std::variant<std::string, DisplayRefusal> DisplayBytes(std::string_view utf8);

// The first `count` characters of a UTF-8 text, never cutting one in two.
std::string FirstCharacters(std::string_view utf8, std::size_t count);

}  // namespace lavrix
