#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace lavrix {

// Cards arrive as keys typed on the keyboard's input, which this user may not read.
inline constexpr std::string_view kCardInputRefused =
    "Sem permissão para ler o teclado (/dev/input/event*), por onde chegam os cartões.\n"
    "Inclua o usuário no grupo velmar (sudo usermod -aG velmar $USER) e entre de novo na sessão.";

// One card as GetMCRBuf gives it: '[', one track's data, ']', then the further data.
struct CardRead {
  std::size_t length = 0;  // the byte count the card message announced
  std::string text;
};

// How a card number is shown: masked as payment terminals print it, or whole on request.
enum class CardNumber { Masked, Whole };

// The card's tracks: the data inside the brackets, then the data after them, each non-empty
// piece a track, in order.
std::vector<std::string> CardTracks(const std::string& text);

// The text with its card numbers masked. A track (after '[', ']', '%' or ';') whose first
// number has 12 digits or more holds a card number: it keeps its first 6 and last 4 digits,
// and every other digit of the track (expiry date, service code, the rest) becomes '*'.
std::string MaskedCardText(const std::string& text);

// Lines for a person: length, text, then "Trilha N: ..." per track.
std::vector<std::string> CardLines(const CardRead& card, CardNumber shown);

}  // namespace lavrix
