#pragma once

#include <string>
#include <vector>

namespace lavrix {

// One card as GetMCRBuf gives it: '[', one track's data, ']', then the further data.
struct CardRead {
  std::size_t length = 0;  // the byte count the card message announced
  std::string text;
};

// The card's tracks: the data inside the brackets, then the data after them, each non-empty
// piece a track, in order.
std::vector<std::string> CardTracks(const std::string& text);

// Lines for a person: length, text, then "Trilha N: ..." per track.
std::vector<std::string> CardLines(const CardRead& card);

}  // namespace lavrix
