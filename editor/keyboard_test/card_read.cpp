#include "keyboard_test/card_read.h"

namespace lavrix {

std::vector<std::string> CardTracks(const std::string& text) {
  std::vector<std::string> tracks;
  std::string piece;
  for (const char c : text) {
    if (c != '[' && c != ']') {
      piece += c;
      continue;
    }
    if (!piece.empty()) tracks.push_back(piece);
    piece.clear();
  }
  if (!piece.empty()) tracks.push_back(piece);
  return tracks;
}

std::vector<std::string> CardLines(const CardRead& card) {
  std::vector<std::string> lines{"Cartão lido: " + std::to_string(card.length) + " bytes",
                                 "Texto: " + card.text};
  const std::vector<std::string> tracks = CardTracks(card.text);
  for (std::size_t i = 0; i < tracks.size(); ++i)
    lines.push_back("Trilha " + std::to_string(i + 1) + ": " + tracks[i]);
  return lines;
}

}  // namespace lavrix
