/*
 * Maps the design's font names to fonts the machine has, and checks once whether Wingdings is
 * installed.
 */
#include "window/ui_fonts.h"

#include <QFontDatabase>
#include <QStringList>

#include "core/key_fonts.h"
#include "window/qt_text.h"

namespace lavrix {

void InstallFontSubstitutes() {
  // Qt tries these substitutes in the listed order when the design's family is missing.
  QFont::insertSubstitutions(ToQString(kSansSerifFont),
                             {"Liberation Sans", "Arimo", "Nimbus Sans", "DejaVu Sans"});
  QFont::insertSubstitutions(ToQString(kSerifFont),
                             {"Liberation Serif", "Tinos", "Nimbus Roman", "DejaVu Serif"});
}

QFont DesignFont(std::string_view family, double pointSize) {
  QFont font(ToQString(family));
  font.setPointSizeF(pointSize);
  return font;
}

bool WingdingsInstalled() {
  // The list of installed families, not an alias that only names a fallback.
  static const bool installed =
      QFontDatabase::families().contains(ToQString(kWingdingsFont), Qt::CaseInsensitive);
  return installed;
}

}  // namespace lavrix
