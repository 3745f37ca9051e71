/*
 * Escapes text for roff: a backslash becomes \e, a hyphen becomes \-, and a line starting with a
 * control character gets a leading \&.
 */
#include "man/roff_text.h"

namespace lavrix::man {

std::string RoffText(std::string_view text) {
  std::string roff;
  for (const char character : text) {
    if (character == '\\') {
      roff += "\\e";
    } else if (character == '-') {
      roff += "\\-";
    } else {
      roff += character;
    }
  }
  return roff;
}

std::string RoffLine(std::string_view text) {
  // \& prints nothing, so a line starting with "." or "'" is printed as text instead of run as a
  // request.
  const bool control = text.starts_with('.') || text.starts_with('\'');
  return (control ? "\\&" : "") + RoffText(text);
}

}  // namespace lavrix::man
