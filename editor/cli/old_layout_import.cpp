/*
 * Supports importing an old-format layout from the command line. FindImportButton turns a
 * user-given kind, a number or a caption, into one of the import dialog's buttons. ImportedLayout
 * repeats the editor's import without a window. It checks the byte count against the button,
 * starts an EditorState with its start values and applies the old layout through a HeadlessView.
 * It then converts the state to a LayoutFile.
 */
#include "cli/old_layout_import.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <string>

#include "cli/headless_view.h"
#include "import/import_layout.h"
#include "keys/layout_document.h"

namespace lavrix::cli {
namespace {

// The unsigned char cast keeps isspace defined for bytes above 127.
std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front()))
    text.remove_prefix(1);
  while (!text.empty() && blank(text.back()))
    text.remove_suffix(1);
  return text;
}

bool SameCaption(std::string_view a, std::string_view b) {
  // ranges::equal also requires equal lengths, so "Teclado" matches "TECLADO" but not "Teclados".
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

}  // namespace

const OldLayoutButton* FindImportButton(std::string_view kind) {
  kind = Trimmed(kind);
  std::int16_t number = 0;
  const auto [end, error] = std::from_chars(kind.data(), kind.data() + kind.size(), number);
  // Only text that is wholly a number goes by kind number: "3" does, but "3a" stops early and
  // falls to the caption search. A number outside the int16 range also sets an error and is tried
  // as a caption.
  if (error == std::errc() && end == kind.data() + kind.size()) return FindOldLayoutKind(number);
  for (const OldLayoutButton& button : OldLayoutButtons()) {
    if (SameCaption(button.caption, kind)) return &button;
  }
  return nullptr;
}

Outcome<LayoutFile> ImportedLayout(const OldLayoutButton& button, const std::string& path,
                                   std::span<const std::uint8_t> bytes) {
  // A file of any other length is refused before anything is applied, and the message gives both
  // sizes.
  if (bytes.size() != button.fileLength) {
    return Failure{std::string(kWrongLengthText) + " O arquivo " + path + " tem " +
                   std::to_string(bytes.size()) + " bytes; \"" + std::string(button.caption) +
                   "\" espera " + std::to_string(button.fileLength) + "."};
  }
  EditorState state;
  SetStartValues(state, {});
  HeadlessView view;
  // The empty lambda fills the callback parameter of ApplyOldLayout and does nothing here.
  ApplyOldLayout(state, view, button.kind, bytes, [] {});
  auto file = LayoutFileOfState(state);
  // The start values are plain letters, which the file always keeps.
  return std::move(*file);
}

}  // namespace lavrix::cli
