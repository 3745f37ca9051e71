#include "manual_document.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

namespace lavrix::manual {
namespace {

constexpr int kResolution = 300;
// What a window's pixel measures on the screen the pictures were taken for.
constexpr double kScreenDpi = 96;
constexpr double kMarginMm = 20;
constexpr double kFooterMm = 10;
const QString kBodyFont = "DejaVu Sans";
const QString kCodeFont = "DejaVu Sans Mono";
constexpr int kCodePoints = 8;

// Without shaping no "fi" ligature is drawn, so the PDF's text is searched and copied as typed.
QFont Font(const QString& family, int points) {
  QFont font(family, points);
  font.setStyleStrategy(QFont::PreferNoShaping);
  return font;
}

double FromMm(double mm) {
  return mm / 25.4 * kResolution;
}

QTextCharFormat TextOfSize(double points, bool bold) {
  QTextCharFormat format;
  format.setFont(Font(kBodyFont, 10));
  format.setFontPointSize(points);
  format.setFontWeight(bold ? QFont::Bold : QFont::Normal);
  return format;
}

void TitlePage(QTextCursor& cursor, const QString& version, double pageHeight) {
  QTextBlockFormat title;
  title.setAlignment(Qt::AlignCenter);
  title.setTopMargin(pageHeight / 3);
  cursor.setBlockFormat(title);
  cursor.insertText("Manual Lavrix", TextOfSize(30, true));
  QTextBlockFormat line;
  line.setAlignment(Qt::AlignCenter);
  line.setTopMargin(FromMm(8));
  cursor.insertBlock(line);
  cursor.insertText("Versão " + version, TextOfSize(14, false));
}

// The contents' page column is filled once the chapters are laid out.
QTextTable* ContentsPage(QTextCursor& cursor, const ManualSource& source) {
  QTextBlockFormat heading;
  heading.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  heading.setHeadingLevel(1);
  heading.setBottomMargin(FromMm(6));
  cursor.insertBlock(heading);
  cursor.insertText("Sumário", TextOfSize(20, true));

  QTextTableFormat table;
  table.setBorder(0);
  table.setCellPadding(FromMm(1));
  table.setWidth(QTextLength(QTextLength::PercentageLength, 100));
  table.setColumnWidthConstraints({QTextLength(QTextLength::PercentageLength, 90),
                                   QTextLength(QTextLength::PercentageLength, 10)});
  QTextTable* contents = cursor.insertTable(static_cast<int>(source.chapters.size()), 2, table);
  for (int row = 0; row < contents->rows(); ++row) {
    contents->cellAt(row, 0).firstCursorPosition().insertText(
        QString::fromStdString(source.chapters[static_cast<std::size_t>(row)].title),
        TextOfSize(11, false));
  }
  cursor.movePosition(QTextCursor::End);
  return contents;
}

// The page each start lies on, counting the title page as the first.
std::vector<int> PagesOf(QTextDocument& document, const std::vector<int>& starts) {
  std::vector<int> pages;
  for (const int start : starts) {
    const double top =
        document.documentLayout()->blockBoundingRect(document.findBlock(start)).top();
    pages.push_back(static_cast<int>((top + 1) / document.pageSize().height()) + 1);
  }
  return pages;
}

// After every page is known: a number put in the contents moves the text after it.
void FillContents(QTextTable& contents, const std::vector<int>& pages) {
  QTextBlockFormat right;
  right.setAlignment(Qt::AlignRight);
  for (int row = 0; row < contents.rows(); ++row) {
    QTextCursor cell = contents.cellAt(row, 1).firstCursorPosition();
    cell.setBlockFormat(right);
    cell.insertText(QString::number(pages[static_cast<std::size_t>(row)]), TextOfSize(11, false));
  }
}

// Each figure at the size it has on the screen, narrowed to the text's width, centred over its
// caption. An image's size is given in screen pixels: the layout scales it to the device.
void FitFigures(QTextDocument& document, double textWidth) {
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
      QTextImageFormat image = fragment.fragment().charFormat().toImageFormat();
      if (!image.isValid()) continue;
      const QImage picture =
          document.resource(QTextDocument::ImageResource, QUrl(image.name())).value<QImage>();
      const double width =
          std::min(static_cast<double>(picture.width()), textWidth * kScreenDpi / kResolution);
      image.setWidth(width);
      image.setHeight(width * picture.height() / picture.width());
      QTextCursor cursor(&document);
      cursor.setPosition(fragment.fragment().position());
      cursor.setPosition(fragment.fragment().position() + fragment.fragment().length(),
                         QTextCursor::KeepAnchor);
      cursor.setCharFormat(image);
      QTextBlockFormat centred;
      centred.setAlignment(Qt::AlignCenter);
      cursor.mergeBlockFormat(centred);
      if (block.next().isValid()) QTextCursor(block.next()).mergeBlockFormat(centred);
    }
  }
}

// Read on its own, so that its text takes the manual's font rather than the application's.
QTextDocumentFragment ChapterText(const Chapter& chapter) {
  QTextDocument text;
  text.setDefaultFont(Font(kBodyFont, 10));
  text.setMarkdown(QString::fromStdString(chapter.markdown));
  // Code keeps its lines: small enough that lavrix-cli's help fits the page's width.
  QTextCharFormat code;
  code.setFont(Font(kCodeFont, kCodePoints));
  for (QTextBlock block = text.begin(); block.isValid(); block = block.next()) {
    if (!block.blockFormat().nonBreakableLines()) continue;
    QTextCursor cursor(block);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.mergeCharFormat(code);
  }
  return QTextDocumentFragment(&text);
}

// Qt draws a paragraph that runs over a page break from the line just above the page's top:
// hidden by the clip, that line would still be in the page's text, found twice by a search.
// Each such paragraph is cut in two where the page breaks; nothing moves on the page.
void SplitParagraphsAtPageBreaks(QTextDocument& document) {
  const double page = document.pageSize().height();
  QAbstractTextDocumentLayout& layout = *document.documentLayout();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
    // A table cell's paragraph runs over a break the same way; other frames stay whole.
    QTextFrame* frame = document.frameAt(block.position());
    if (frame != document.rootFrame() && !qobject_cast<QTextTable*>(frame)) continue;
    const QTextLayout& lines = *block.layout();
    const double top = layout.blockBoundingRect(block).top();
    const auto pageOf = [&](int line) {
      return static_cast<int>((top + lines.lineAt(line).y() + 1) / page);
    };
    int cut = 1;
    while (cut < lines.lineCount() && pageOf(cut) == pageOf(0))
      ++cut;
    if (cut == lines.lineCount()) continue;

    QTextBlockFormat first = block.blockFormat();
    QTextBlockFormat rest = first;
    first.setBottomMargin(0);
    rest.setTopMargin(0);
    rest.setTextIndent(0);
    rest.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
    QTextCursor cursor(block);
    cursor.setBlockFormat(first);
    cursor.setPosition(block.position() + lines.lineAt(cut).textStart());
    // A code block's lines end in a line separator, which would leave an empty line behind.
    if (document.characterAt(cursor.position() - 1) == QChar::LineSeparator) {
      cursor.deletePreviousChar();
    }
    cursor.insertBlock(rest);
    if (QTextList* list = cursor.currentList()) {
      const int indent = list->format().indent();
      list->remove(cursor.block());
      QTextBlockFormat item = cursor.blockFormat();
      item.setIndent(indent);
      cursor.setBlockFormat(item);
    }
  }
}

void Paint(QTextDocument& document, QPdfWriter& writer) {
  QPainter painter(&writer);
  const QSizeF page = document.pageSize();
  for (int index = 0; index < document.pageCount(); ++index) {
    if (index > 0) writer.newPage();
    painter.save();
    painter.translate(0, -index * page.height());
    // A line laid at the top of the next page may touch this one's last unit.
    document.drawContents(&painter,
                          QRectF(0, index * page.height(), page.width(), page.height() - 1));
    painter.restore();
    if (index == 0) continue;
    painter.setFont(Font(kBodyFont, 9));
    painter.drawText(QRectF(0, page.height(), page.width(), FromMm(kFooterMm)),
                     Qt::AlignHCenter | Qt::AlignBottom, QString::number(index + 1));
  }
}

}  // namespace

void WriteManualPdf(const ManualSource& source, const Pictures& pictures, const QString& version,
                    QIODevice& out) {
  QPdfWriter writer(&out);
  writer.setTitle("Manual Lavrix");
  writer.setCreator("Lavrix " + version);
  writer.setResolution(kResolution);
  writer.setPageSize(QPageSize(QPageSize::A4));
  writer.setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm - kFooterMm),
                        QPageLayout::Millimeter);

  QTextDocument document;
  document.documentLayout()->setPaintDevice(&writer);
  document.setDefaultFont(Font(kBodyFont, 10));
  document.setDocumentMargin(0);
  document.setPageSize(QSizeF(writer.width(), writer.height() - FromMm(kFooterMm)));
  for (const auto& [name, picture] : pictures) {
    document.addResource(QTextDocument::ImageResource,
                         QUrl(QString::fromStdString(FigureImageName(name))), picture);
  }

  QTextCursor cursor(&document);
  TitlePage(cursor, version, document.pageSize().height());
  QTextTable* contents = ContentsPage(cursor, source);
  std::vector<int> starts;
  for (const Chapter& chapter : source.chapters) {
    cursor.insertBlock();
    starts.push_back(cursor.position());
    cursor.insertFragment(ChapterText(chapter));
  }
  QTextBlockFormat newPage;
  newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
  for (const int start : starts)
    QTextCursor(document.findBlock(start)).mergeBlockFormat(newPage);
  FitFigures(document, document.pageSize().width());
  FillContents(*contents, PagesOf(document, starts));
  SplitParagraphsAtPageBreaks(document);
  Paint(document, writer);
}

}  // namespace lavrix::manual
