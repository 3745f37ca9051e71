/*
 * Builds the PC key frame from PcKeyTable, with one KeyButton per entry. Each button is named and
 * captioned from the table, sized from its row, and added to the group with the table index as its
 * id.
 */
#include "window/pc_key_frame.h"

#include "core/key_fonts.h"
#include "keys/pc_key_table.h"
#include "window/key_button.h"
#include "window/qt_text.h"
#include "window/twips_qt.h"
#include "window/ui_fonts.h"

namespace lavrix {
namespace {

QFont KeyFont(const PcKey& key) {
  // Large and Wingdings keys get their own font and size; Default, and any value not listed, falls
  // through to the sans-serif default below.
  switch (key.font) {
    case PcKeyFont::Large:
      return DesignFont(kSansSerifFont, kLargePointSize);
    case PcKeyFont::Wingdings:
      return DesignFont(kWingdingsFont, kArrowPointSize);
    case PcKeyFont::Default:
      break;
  }
  return DesignFont(kSansSerifFont, kDefaultPointSize);
}

}  // namespace

PcKeyFrame::PcKeyFrame(QWidget* parent) : QGroupBox("Seleção de Tecla", parent) {
  setObjectName("Frame3");
  setGeometry(ToPixels({120, 4680, 11055, 3975}));
  const auto& keys = PcKeyTable();
  for (int index = 0; index < static_cast<int>(keys.size()); ++index) {
    const PcKey& key = keys[index];
    auto* button = new KeyButton(ToQString(key.name), KeyFont(key), this);
    button->setText(ToQString(key.caption));
    button->setGeometry(ToPixels({key.left, PcKeyTop(key), key.width, PcKeyHeight(key)}));
    group_.addButton(button, index);
  }
}

}  // namespace lavrix
