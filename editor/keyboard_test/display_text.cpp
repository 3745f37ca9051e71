/*
 * Checks that a UTF-8 line fits the keyboard's 20-column display and uses only printable ASCII. It
 * returns the line's bytes unchanged, or a refusal naming the problem. It also cuts a text to a
 * number of characters without splitting one.
 */
#include "keyboard_test/display_text.h"

#include <algorithm>
#include <vector>

#include "core/cp1252.h"

namespace lavrix {
namespace {

bool Shown(std::string_view character) {
  // A character passes only as a single byte from space to '~'; any multi-byte UTF-8 sequence
  // fails.
  return character.size() == 1 && character[0] >= 0x20 && character[0] <= 0x7E;
}

}  // namespace

std::variant<std::string, DisplayRefusal> DisplayBytes(std::string_view utf8) {
  const auto pieces = Utf8Pieces(utf8);
  const std::string quoted = "\"" + std::string(utf8) + "\"";
  if (!pieces) return DisplayRefusal{"A linha " + quoted + " não é um texto válido (UTF-8)."};
  if (pieces->size() > kDisplayColumns) {
    return DisplayRefusal{"A linha " + quoted + " tem " + std::to_string(pieces->size()) +
                          " caracteres; o display mostra até 20."};
  }
  std::vector<std::string_view> refused;
  // Each refused character is named once, in the order it first appears.
  for (const std::string_view character : *pieces) {
    if (!Shown(character) && std::ranges::find(refused, character) == refused.end())
      refused.push_back(character);
  }
  if (!refused.empty()) {
    std::string names;
    for (const std::string_view character : refused)
      names += (names.empty() ? "" : " ") + std::string(character);
    return DisplayRefusal{"O display não mostra " + names + " (linha " + quoted +
                          "): use letras sem acento, números e sinais comuns."};
  }
  return std::string(utf8);
}

std::string FirstCharacters(std::string_view utf8, std::size_t count) {
  const auto pieces = Utf8Pieces(utf8);
  // A text that is not valid UTF-8 is cut by bytes instead.
  if (!pieces) return std::string(utf8.substr(0, count));
  std::string first;
  for (std::size_t i = 0; i < std::min(count, pieces->size()); ++i)
    first += (*pieces)[i];
  return first;
}

}  // namespace lavrix
