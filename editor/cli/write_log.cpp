/*
 * Formats one write as a CSV line and appends it to the user's log file. Text fields are kept from
 * being read as spreadsheet formulas and are quoted when needed. The checksum is fixed-width hex.
 */
#include "cli/write_log.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "core/system_reason.h"

namespace lavrix::cli {
namespace {

// A spreadsheet reads a field that starts with one of these as a formula.
bool StartsLikeFormula(const std::string& text) {
  return !text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos;
}

std::string CsvField(const std::string& field) {
  // A leading apostrophe makes a spreadsheet show such a field as text: "=1+1" is written as
  // "'=1+1".
  const std::string text = StartsLikeFormula(field) ? "'" + field : field;
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (char c : text) {
    // Inner quotes are doubled: a"b becomes "a""b".
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string CsvLine(const WriteRecord& record) {
  char checksum[9];
  // Eight hex digits plus the terminator fill nine chars: 255 gives 000000ff.
  std::snprintf(checksum, sizeof checksum, "%08x", record.imageChecksum);
  return CsvField(record.time) + "," + std::to_string(record.model) + "," +
         CsvField(record.layoutFile) + "," + checksum + "," + CsvField(record.result);
}

std::optional<Failure> AppendLine(const std::string& path, const std::string& line) {
  std::ofstream file(path, std::ios::binary | std::ios::app);
  // Each check reads the stream's state, so a failure to open, write or close ends in the Failure
  // below, with errno read there.
  if (file) file << line << '\n';
  if (file) file.close();
  if (file) return std::nullopt;
  return Failure{"Não foi possível escrever no registro " + path + ": " + SystemReason(errno)};
}

}  // namespace lavrix::cli
