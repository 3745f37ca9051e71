/*
 * Prints legend sheets through a QPrinter. The paper is set once from the first page's size, and
 * each page's boxes and texts, given in millimetres from the paper corner, are scaled to printer
 * dots and drawn.
 */
#include "window/sheet_painter.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>

#include "core/cp1252.h"
#include "window/qt_text.h"

namespace lavrix {

void SetUpSheetPrinter(QPrinter& printer, const SheetPage& first) {
  const bool across = first.width > first.height;
  // A sheet wider than tall becomes a portrait size turned to landscape; e.g. a 297 × 210 mm sheet
  // is set as 210 × 297 mm in landscape.
  const QSizeF portrait(across ? first.height : first.width, across ? first.width : first.height);
  printer.setFullPage(true);
  printer.setPageSize(QPageSize(portrait, QPageSize::Millimeter));
  printer.setPageOrientation(across ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void PaintSheet(QPrinter& printer, const std::vector<SheetPage>& pages) {
  QPainter painter(&printer);
  // Dots per millimetre: at 600 dpi this is 600 / 25.4 ≈ 23.6, so a 10 mm box spans about 236
  // dots.
  const double perMillimetre = printer.resolution() / 25.4;
  QPen cut(Qt::black);
  cut.setWidthF(kCutLineWidth * perMillimetre);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    // newPage runs only between pages, so no blank page trails the last one.
    if (i > 0) printer.newPage();
    for (const SheetShape& shape : pages[i].shapes) {
      if (const auto* box = std::get_if<SheetBox>(&shape)) {
        const QRectF rect(box->x * perMillimetre, box->y * perMillimetre,
                          box->width * perMillimetre, box->height * perMillimetre);
        // Filled boxes are solid black with no outline; the others get only the cut-line outline.
        if (box->filled) {
          painter.fillRect(rect, Qt::black);
        } else {
          painter.setPen(cut);
          painter.drawRect(rect);
        }
        continue;
      }
      const auto& text = std::get<SheetText>(shape);
      QFont font("Helvetica");
      font.setPointSizeF(text.pointSize);
      painter.setFont(font);
      painter.setPen(Qt::black);
      const QString shown = ToQString(Cp1252ToUtf8(text.cp1252));
      double x = text.x * perMillimetre;
      if (text.anchor == TextAnchor::Centre)
        x -= QFontMetricsF(font, &printer).horizontalAdvance(shown) / 2;
      if (text.clip) {
        painter.setClipRect(QRectF(text.clip->x * perMillimetre, text.clip->y * perMillimetre,
                                   text.clip->width * perMillimetre,
                                   text.clip->height * perMillimetre));
      }
      painter.drawText(QPointF(x, text.baseline * perMillimetre), shown);
      // The clip is dropped after each text so it never cuts the next shape.
      painter.setClipping(false);
    }
  }
}

}  // namespace lavrix
