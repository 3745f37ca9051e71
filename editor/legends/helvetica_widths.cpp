#include "legends/helvetica_widths.h"

#include <array>

namespace lavrix {
namespace {

// Advance widths of the code page's characters in thousandths of the font size, generated from
// NimbusSans-Regular.afm of Debian's fonts-urw-base35 (metric-compatible with Helvetica), by
// the glyph names of PDF's WinAnsiEncoding; 0 for the codes without a character.
constexpr std::array<std::uint16_t, 256> kWidths{{
    0,    0,   0,   0,   0,   0,   0,   0,    0,   0,    0,    0,    0,   0,   0,    0,   0,   0,
    0,    0,   0,   0,   0,   0,   0,   0,    0,   0,    0,    0,    0,   0,   278,  278, 355, 556,
    556,  889, 667, 191, 333, 333, 389, 584,  278, 333,  278,  278,  556, 556, 556,  556, 556, 556,
    556,  556, 556, 556, 278, 278, 584, 584,  584, 556,  1015, 667,  667, 722, 722,  667, 611, 778,
    722,  278, 500, 667, 556, 833, 722, 778,  667, 778,  722,  667,  611, 722, 667,  944, 667, 667,
    611,  278, 278, 278, 469, 556, 333, 556,  556, 500,  556,  556,  278, 556, 556,  222, 222, 500,
    222,  833, 556, 556, 556, 556, 333, 500,  278, 556,  500,  722,  500, 500, 500,  334, 260, 334,
    584,  0,   556, 0,   222, 556, 333, 1000, 556, 556,  333,  1000, 667, 333, 1000, 0,   611, 0,
    0,    222, 222, 333, 333, 350, 556, 1000, 333, 1000, 500,  333,  944, 0,   500,  667, 278, 333,
    556,  556, 556, 556, 260, 556, 333, 737,  370, 556,  584,  333,  737, 333, 400,  584, 333, 333,
    333,  556, 537, 278, 333, 333, 365, 556,  834, 834,  834,  611,  667, 667, 667,  667, 667, 667,
    1000, 722, 667, 667, 667, 667, 278, 278,  278, 278,  722,  722,  778, 778, 778,  778, 778, 584,
    778,  722, 722, 722, 722, 667, 667, 611,  556, 556,  556,  556,  556, 556, 889,  500, 556, 556,
    556,  556, 278, 278, 278, 278, 556, 556,  556, 556,  556,  556,  556, 584, 611,  556, 556, 556,
    556,  500, 556, 500,
}};

}  // namespace

double HelveticaTextWidth(std::string_view cp1252, double size) {
  long units = 0;
  for (char c : cp1252)
    units += kWidths[static_cast<unsigned char>(c)];
  return static_cast<double>(units) * size / 1000.0;
}

}  // namespace lavrix
