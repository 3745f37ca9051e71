/*
 * Writes sheet pages as an uncompressed PDF 1.4 file. PageContent turns each page's shapes into
 * content-stream operators, flipping y because the sheet measures from the top and PDF from the
 * bottom. PdfObjects appends numbered objects and records each one's byte offset, and Finish
 * writes the cross-reference table and trailer from those offsets. WriteSheetPdf fixes the
 * numbering: catalog, page tree and font first, then a page object and its content stream for each
 * page.
 */
#include "legends/pdf_writer.h"

#include <cstdio>

#include "legends/helvetica_widths.h"

namespace lavrix {
namespace {

// PDF numbers: points with two decimals are finer than any printer.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", value);
  return text;
}

double Points(double millimetres) {
  return millimetres * kPointsPerMillimetre;
}

// A literal string: the delimiters escaped, bytes above ASCII in octal.
std::string PdfString(std::string_view cp1252) {
  // The parentheses and backslash are escaped so they cannot end the string early; control and
  // non-ASCII bytes go out as three-digit octal, so 0xE9 becomes \351.
  std::string text = "(";
  for (char c : cp1252) {
    const auto code = static_cast<unsigned char>(c);
    if (c == '(' || c == ')' || c == '\\') {
      text += '\\';
      text += c;
    } else if (code < 0x20 || code > 0x7E) {
      char octal[8];
      std::snprintf(octal, sizeof octal, "\\%03o", code);
      text += octal;
    } else {
      text += c;
    }
  }
  return text + ")";
}

// The rectangle operands of a box, in PDF's points from the bottom left corner.
std::string Rectangle(const SheetPage& page, const SheetBox& box) {
  // PDF's y grows upwards, so a box's lower edge is the page height minus its top minus its
  // height: a 10 mm box at y 20 on a 297 mm page sits 267 mm from the bottom.
  return Number(Points(box.x)) + " " + Number(Points(page.height - box.y - box.height)) + " " +
         Number(Points(box.width)) + " " + Number(Points(box.height)) + " re";
}

std::string PageContent(const SheetPage& page) {
  std::string content = Number(Points(kCutLineWidth)) + " w\n";
  for (const SheetShape& shape : page.shapes) {
    if (const auto* box = std::get_if<SheetBox>(&shape)) {
      content += Rectangle(page, *box) + (box->filled ? " f\n" : " S\n");
      continue;
    }
    const auto& text = std::get<SheetText>(shape);
    double x = Points(text.x);
    // Td places the text's left end, so a centred line is moved left by half its Helvetica width.
    if (text.anchor == TextAnchor::Centre) x -= HelveticaTextWidth(text.cp1252, text.pointSize) / 2;
    // q and Q save and restore the graphics state around the clip, so W n limits this one line
    // only.
    if (text.clip) content += "q " + Rectangle(page, *text.clip) + " W n\n";
    content += "BT /F1 " + Number(text.pointSize) + " Tf " + Number(x) + " " +
               Number(Points(page.height - text.baseline)) + " Td " + PdfString(text.cp1252) +
               " Tj ET\n";
    if (text.clip) content += "Q\n";
  }
  return content;
}

class PdfObjects {
 public:
  PdfObjects() : text_("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n") {}

  void Add(int number, const std::string& body) {
    // Object numbers are 1-based; offsets_ grows to the highest number added so far and is indexed
    // by number minus one.
    if (offsets_.size() < static_cast<std::size_t>(number)) offsets_.resize(number);
    offsets_[number - 1] = text_.size();
    text_ += std::to_string(number) + " 0 obj\n" + body + "\nendobj\n";
  }

  std::string Finish() {
    const std::size_t xref = text_.size();
    // The table has one entry more than there are objects: object 0, the head of the free list,
    // with generation 65535.
    text_ += "xref\n0 " + std::to_string(offsets_.size() + 1) + "\n0000000000 65535 f \n";
    for (std::size_t offset : offsets_) {
      char entry[24];
      // Each entry is exactly 20 bytes: a ten-digit offset, a five-digit generation, "n" and a
      // two-character line end.
      std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", offset);
      text_ += entry;
    }
    text_ += "trailer\n<< /Size " + std::to_string(offsets_.size() + 1) +
             " /Root 1 0 R >>\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    // The text is moved out, so Finish is meant for a single call.
    return std::move(text_);
  }

 private:
  std::string text_;
  std::vector<std::size_t> offsets_;
};

}  // namespace

std::string WriteSheetPdf(const std::vector<SheetPage>& pages) {
  // 1 catalog, 2 page tree, 3 font, then a page and its content for each page.
  PdfObjects pdf;
  pdf.Add(1, "<< /Type /Catalog /Pages 2 0 R >>");
  std::string kids;
  for (std::size_t i = 0; i < pages.size(); ++i)
    kids += std::to_string(4 + 2 * i) + " 0 R ";
  pdf.Add(2, "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages.size()) + " >>");
  pdf.Add(3, "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica /Encoding /WinAnsiEncoding >>");
  for (std::size_t i = 0; i < pages.size(); ++i) {
    const int page = static_cast<int>(4 + 2 * i);
    pdf.Add(page, "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + Number(Points(pages[i].width)) +
                      " " + Number(Points(pages[i].height)) +
                      "] /Resources << /Font << /F1 3 0 R >> >> /Contents " +
                      std::to_string(page + 1) + " 0 R >>");
    const std::string content = PageContent(pages[i]);
    // Length is the content's byte count; the content always ends in a newline, so endstream
    // starts its own line.
    pdf.Add(page + 1, "<< /Length " + std::to_string(content.size()) + " >>\nstream\n" + content +
                          "endstream");
  }
  return pdf.Finish();
}

}  // namespace lavrix
