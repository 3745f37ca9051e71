/*
 * Masks card numbers in the text a card reader gives, and splits that text into tracks for
 * display. MaskedCardText cuts the text at each bracket or sentinel and lets MaskTrack blank
 * digits in each segment. CardLines picks the whole or the masked text, then splits it with
 * CardTracks into numbered lines.
 */
#include "keyboard_test/card_read.h"

#include <string_view>

namespace lavrix {
namespace {

// The shortest card number (ISO/IEC 7812) and the digits a receipt may show of it.
constexpr std::size_t kShortestCardNumber = 12;
constexpr std::size_t kFirstShown = 6;
constexpr std::size_t kLastShown = 4;

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// The reader's brackets and the start sentinels of magnetic tracks 1 ('%') and 2 or 3 (';').
bool StartsTrack(char c) {
  return std::string_view("[]%;").find(c) != std::string_view::npos;
}

// Only the first run of digits in [begin, end) decides. With 16 digits at positions 1 to 16,
// positions 7 to 12 become '*', so the first 6 and last 4 stay. Every digit after the run, up to
// end, is masked too. A run shorter than 12 leaves the segment untouched.
void MaskTrack(std::string& text, std::size_t begin, std::size_t end) {
  std::size_t first = begin;
  while (first < end && !IsDigit(text[first]))
    ++first;
  std::size_t last = first;
  while (last < end && IsDigit(text[last]))
    ++last;
  if (last - first < kShortestCardNumber) return;
  for (std::size_t i = first + kFirstShown; i < last - kLastShown; ++i)
    text[i] = '*';
  for (std::size_t i = last; i < end; ++i) {
    if (IsDigit(text[i])) text[i] = '*';
  }
}

}  // namespace

std::vector<std::string> CardTracks(const std::string& text) {
  std::vector<std::string> tracks;
  std::string piece;
  for (const char c : text) {
    if (c != '[' && c != ']') {
      piece += c;
      continue;
    }
    // Empty pieces, as between ']' and '[' or at the very start, are skipped, so track numbers
    // count only non-empty data.
    if (!piece.empty()) tracks.push_back(piece);
    piece.clear();
  }
  if (!piece.empty()) tracks.push_back(piece);
  return tracks;
}

std::string MaskedCardText(const std::string& text) {
  std::string masked = text;
  std::size_t trackBegin = 0;
  // Running i up to size() lets the end of the text close the last segment; no segment includes
  // its delimiter.
  for (std::size_t i = 0; i <= masked.size(); ++i) {
    if (i < masked.size() && !StartsTrack(masked[i])) continue;
    MaskTrack(masked, trackBegin, i);
    trackBegin = i + 1;
  }
  return masked;
}

std::vector<std::string> CardLines(const CardRead& card, CardNumber shown) {
  const std::string text = shown == CardNumber::Whole ? card.text : MaskedCardText(card.text);
  std::vector<std::string> lines{"Cartão lido: " + std::to_string(card.length) + " bytes",
                                 "Texto: " + text};
  const std::vector<std::string> tracks = CardTracks(text);
  for (std::size_t i = 0; i < tracks.size(); ++i)
    lines.push_back("Trilha " + std::to_string(i + 1) + ": " + tracks[i]);
  return lines;
}

}  // namespace lavrix
