/*
 * Reads and writes layout files: one number per CRLF line, giving the cell codes, then the
 * password and reminder each as a count followed by one code per character, then protection and
 * model, then the legend section. ReadLayoutFile walks the text with LayoutReader, which counts
 * lines and keeps the first fault together with the line of the field that caused it.
 * DescribeReadError turns that fault into a message in Portuguese. The reader also accepts several
 * comma-separated fields on one line, and the legend section starts on the line after the model
 * field.
 */
#include "core/layout_file.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <optional>

#include "core/cp1252.h"
#include "core/legend_section.h"

namespace lavrix {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// An optional sign, then decimal digits only.
bool IsWholeNumber(std::string_view field) {
  if (field.starts_with('+') || field.starts_with('-')) field.remove_prefix(1);
  // Nothing after the sign fails, so "", "-", "1.5" and "1e3" are all NotANumber.
  return !field.empty() && std::ranges::all_of(field, [](char c) { return c >= '0' && c <= '9'; });
}

// Walks the text field by field, counting lines, and remembers the first fault.
class LayoutReader {
 public:
  explicit LayoutReader(std::string_view text) : text_(text) {}

  bool Number(std::int16_t& out) {
    SkipBlanks();
    // The line is taken before NextField consumes the field, because that call moves line_ past
    // the line end.
    fieldLine_ = line_;
    // Only the end of the text is Missing; an empty line before the end gives an empty field,
    // which is NotANumber.
    if (at_ == text_.size()) return Fail(LayoutReadFault::Missing);
    const std::string_view field = NextField();
    if (!IsWholeNumber(field)) return Fail(LayoutReadFault::NotANumber);
    long long value = 0;
    // from_chars accepts '-' but not '+', so a leading plus is dropped here.
    const auto digits = field.substr(field.starts_with('+') ? 1 : 0);
    const auto parsed = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Too many digits for long long and values outside 16 bits both count as OutOfRange: 40000
    // fails, and so does -32769.
    if (parsed.ec == std::errc::result_out_of_range ||
        value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max()) {
      return Fail(LayoutReadFault::OutOfRange);
    }
    out = static_cast<std::int16_t>(value);
    return true;
  }

  // A count, then that many character codes; a count below zero reads none.
  bool Text(std::string& out) {
    std::int16_t count = 0;
    if (!Number(count)) return false;
    out.clear();
    // A negative count leaves the loop unrun, so the text is empty.
    for (int i = 0; i < count; ++i) {
      std::int16_t code = 0;
      if (!Number(code)) return false;
      // Example: 233 is kept, while 256, -1 and 0x81 give BadCharacter.
      if (!IsCp1252Code(code)) return Fail(LayoutReadFault::BadCharacter);
      out += static_cast<char>(code);
    }
    return true;
  }

  const LayoutReadError& Error() const { return *error_; }

  // What follows the line of the field read last, and the number of its first line.
  std::pair<std::string_view, int> LinesAfter() {
    // Fields after a comma on the model line were never read, nor are they now.
    while (midLine_)
      NextField();
    return {text_.substr(at_), line_};
  }

 private:
  void SkipBlanks() {
    while (at_ < text_.size() && IsBlank(text_[at_]))
      ++at_;
  }

  // The field up to the next comma or line end, without its blanks; the delimiter is consumed.
  std::string_view NextField() {
    const std::size_t start = at_;
    // A field ends at a comma, a CR or an LF.
    while (at_ < text_.size() && text_[at_] != ',' && text_[at_] != '\r' && text_[at_] != '\n')
      ++at_;
    std::string_view field = text_.substr(start, at_ - start);
    // Set before the delimiter is consumed; LinesAfter uses it to skip the rest of a
    // comma-separated line.
    midLine_ = at_ < text_.size() && text_[at_] == ',';
    while (!field.empty() && IsBlank(field.back()))
      field.remove_suffix(1);
    if (at_ < text_.size()) {
      // A CRLF counts as one line, as does a lone CR or LF, so files with any of these line ends
      // are numbered alike; a comma does not advance the count.
      if (text_.substr(at_).starts_with(kLineEnd)) {
        at_ += kLineEnd.size();
        ++line_;
      } else {
        if (text_[at_] != ',') ++line_;
        ++at_;
      }
    }
    return field;
  }

  // The fault lies in the field read last.
  bool Fail(LayoutReadFault fault) {
    // Callers stop at the first false return, so the error kept is the first fault.
    error_ = LayoutReadError{fieldLine_, fault};
    return false;
  }

  std::string_view text_;
  std::size_t at_ = 0;
  int line_ = 1;
  int fieldLine_ = 1;
  bool midLine_ = false;
  std::optional<LayoutReadError> error_;
};

}  // namespace

std::string WriteLayoutFile(const LayoutFile& file) {
  std::string text;
  const auto line = [&text](int value) {
    text += std::to_string(value);
    text += kLineEnd;
  };
  for (std::int16_t code : file.codes)
    line(code);
  for (const std::string* characters : {&file.password, &file.reminder}) {
    // The count is in bytes, and each byte is written as 0-255, the form Text reads back.
    line(static_cast<int>(characters->size()));
    for (char c : *characters)
      line(static_cast<unsigned char>(c));
  }
  line(file.protection);
  line(file.model);
  // The legend section follows directly after the model line.
  text += WriteLegendSection(file.legends);
  return text;
}

std::variant<LayoutFile, LayoutReadError> ReadLayoutFile(std::string_view text) {
  LayoutReader reader(text);
  LayoutFile file;
  for (std::int16_t& code : file.codes) {
    // Fields are read in the order WriteLayoutFile writes them; any fault ends the read.
    if (!reader.Number(code)) return reader.Error();
  }
  if (!reader.Text(file.password) || !reader.Text(file.reminder) ||
      !reader.Number(file.protection) || !reader.Number(file.model)) {
    return reader.Error();
  }
  // The line number is passed on so that faults in the legend section carry line numbers of the
  // whole file.
  const auto [rest, firstLine] = reader.LinesAfter();
  // A returned error ends the read; otherwise the legends belong to the file that is returned.
  if (auto error = ReadLegendSection(rest, firstLine, file.legends)) return *error;
  return file;
}

std::string DescribeReadError(const LayoutReadError& error) {
  std::string_view reason;
  switch (error.fault) {
    case LayoutReadFault::Missing:
      reason = "o arquivo termina antes deste valor";
      break;
    case LayoutReadFault::NotANumber:
      reason = "o valor não é um número inteiro";
      break;
    case LayoutReadFault::OutOfRange:
      reason = "o número está fora da faixa de -32768 a 32767";
      break;
    case LayoutReadFault::BadCharacter:
      reason = "o código de caractere não é válido";
      break;
    case LayoutReadFault::BadLegendPosition:
      reason = "a linha de legenda não começa com uma posição de 1 a 128 e uma vírgula";
      break;
    case LayoutReadFault::RepeatedLegend:
      reason = "a posição já tem uma legenda nas linhas anteriores";
      break;
    case LayoutReadFault::BadLegend:
      reason =
          "a legenda tem mais de 3 linhas, uma linha com mais de 12 caracteres ou um "
          "caractere que não pode estar numa legenda";
      break;
    case LayoutReadFault::MisplacedLegendMarker:
      reason =
          "a linha LEGENDAS vem depois de outras linhas após o modelo; só linhas em branco podem "
          "vir antes dela";
      break;
  }
  return "Linha " + std::to_string(error.line) + ": " + std::string(reason) + ".";
}

}  // namespace lavrix
