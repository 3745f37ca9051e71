/*
 * Draws the layout's key buttons as checkable push buttons: the style draws the frame, and the
 * content is drawn by hand in one of three ways. The owner's legend source is asked at every
 * tooltip and paint. A non-empty legend marked inPlaceOfCaption is shrunk to fit and drawn instead
 * of the caption. Otherwise, an arrow caption in a Wingdings font that is not installed is drawn
 * as a polygon, and any other caption is drawn wrapped, with its access marks removed.
 */
#include "window/key_button.h"

#include <QEvent>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPolygonF>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTransform>
#include <algorithm>
#include <optional>

#include "core/access_marks.h"
#include "core/key_fonts.h"
#include "keys/pc_key_table.h"
#include "window/qt_text.h"
#include "window/ui_fonts.h"

namespace lavrix {
namespace {

// Legend text starts at this pixel size and shrinks in proportion to how far it overflows, never
// below the next constant.
constexpr int kLegendPixelSize = 8;
constexpr int kSmallestLegendPixelSize = 5;

// Degrees to turn an upward arrow.
std::optional<double> ArrowTurn(const QString& caption, const QString& fontName) {
  // A turn is given only for the Wingdings family (compared without case) with one of the four
  // arrow captions; every other caption stays text.
  if (fontName.compare(ToQString(kWingdingsFont), Qt::CaseInsensitive) != 0) return std::nullopt;
  if (caption == ToQString(kArrowUpCaption)) return 0.0;
  if (caption == ToQString(kArrowRightCaption)) return 90.0;
  if (caption == ToQString(kArrowDownCaption)) return 180.0;
  if (caption == ToQString(kArrowLeftCaption)) return 270.0;
  return std::nullopt;
}

// "&&" shows one "&"; a single "&" only marks the access key.
void DrawArrow(QPainter& painter, const QRect& area, double turn, const QColor& color) {
  // An upward arrow one unit across, centred on the origin, with its tip at y −0.5 because y grows
  // downward; it is then scaled, turned clockwise by `turn` and moved to the area's centre.
  static const QPolygonF kUpArrow{{0.0, -0.5},  {0.45, 0.0},  {0.17, 0.0}, {0.17, 0.5},
                                  {-0.17, 0.5}, {-0.17, 0.0}, {-0.45, 0.0}};
  // The side is the smallest of the area's width, its height and 1.1 times the font's pixel size,
  // so the arrow fits the button and matches the text.
  const double side = std::min(
      {double(area.width()), double(area.height()), QFontInfo(painter.font()).pixelSize() * 1.1});
  QTransform transform;
  transform.translate(area.center().x() + 0.5, area.center().y() + 0.5);
  transform.rotate(turn);
  transform.scale(side, side);
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(color);
  painter.drawPolygon(transform.map(kUpArrow));
  painter.restore();
}

}  // namespace

KeyButton::KeyButton(const QString& objectName, const QFont& font, QWidget* parent)
    : QPushButton(parent) {
  setObjectName(objectName);
  setFont(font);
  setCheckable(true);
}

void KeyButton::SetCaption(const QString& caption, const QString& fontName) {
  QFont named = font();
  named.setFamily(fontName);
  setFont(named);
  setText(caption);
}

void KeyButton::SetLegendSource(std::function<Legend()> source) {
  legend_ = std::move(source);
}

bool KeyButton::event(QEvent* event) {
  // The tooltip is rebuilt from the legend just before the base class shows it; with no source
  // set, the tooltip stays as it was.
  if (event->type() == QEvent::ToolTip && legend_) setToolTip(legend_().text);
  return QPushButton::event(event);
}

void KeyButton::paintEvent(QPaintEvent*) {
  QStylePainter painter(this);
  QStyleOptionButton option;
  initStyleOption(&option);
  // The text is cleared so that the style draws only the button face; the content is drawn over it
  // below.
  option.text.clear();
  painter.drawControl(QStyle::CE_PushButton, option);

  const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
  // An empty legend, or one not marked inPlaceOfCaption, falls through to the caption.
  if (const Legend legend = legend_ ? legend_() : Legend{};
      legend.inPlaceOfCaption && !legend.text.isEmpty()) {
    // Three lines of twelve in a button's room: smaller for long lines, down to a floor.
    QFont small = font();
    small.setFamily(ToQString(kSansSerifFont));
    small.setPixelSize(kLegendPixelSize);
    // The width is measured at the starting size inside the contents area; for text of several
    // lines this is the widest line.
    const int widest = QFontMetrics(small).boundingRect(area, Qt::AlignCenter, legend.text).width();
    if (widest > area.width()) {
      // Example: area 60 px wide and text 90 px wide gives 8*60/90 = 5 in integer division, the
      // floor itself; at 72 px wide the size would be 6.
      small.setPixelSize(std::max(kSmallestLegendPixelSize,
                                  kLegendPixelSize * area.width() / std::max(widest, 1)));
    }
    painter.setFont(small);
    painter.drawItemText(area, Qt::AlignCenter, palette(), isEnabled(), legend.text,
                         QPalette::ButtonText);
    return;
  }
  const auto turn = ArrowTurn(text(), font().family());
  // When Wingdings is installed, the arrow caption falls through and is drawn as text in that
  // font.
  if (turn && !WingdingsInstalled()) {
    const auto role = isEnabled() ? QPalette::Active : QPalette::Disabled;
    DrawArrow(painter, area, *turn, palette().color(role, QPalette::ButtonText));
    return;
  }
  // Access marks are removed first because these flags include no mnemonic handling, so a marking
  // "&" would otherwise be drawn.
  painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, palette(), isEnabled(),
                       ToQString(WithoutAccessMarks(ToStdString(text()))), QPalette::ButtonText);
}

}  // namespace lavrix
