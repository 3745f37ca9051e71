/*
 * Reads and writes the keyboard record file. Parsing splits the text into lines and tab-separated
 * fields, and skips comment lines and any line whose fields fail the checks. Writing emits the
 * header and then one line per record, with separators turned into spaces so that each field reads
 * back as one field. RecordOf and ReplaceRecord look records up by keyboard identity, and when two
 * records share it, the first one is found.
 */
#include "cli/keyboard_record.h"

#include <algorithm>

#include "cli/whole_number.h"

namespace lavrix::cli {
namespace {

// Starts with '#', so ParseKeyboardRecords skips it when the file is read back.
constexpr std::string_view kHeader = "# teclado\tsha256\tmodelo\thora\tversao\n";
constexpr std::size_t kFields = 5;

std::vector<std::string_view> Fields(std::string_view line) {
  std::vector<std::string_view> fields;
  while (true) {
    const std::size_t tab = line.find('\t');
    // Empty fields are kept: "a\t\tb" gives three fields, so a missing value still counts toward
    // kFields.
    fields.push_back(line.substr(0, tab));
    if (tab == std::string_view::npos) return fields;
    line.remove_prefix(tab + 1);
  }
}

// A field never holds the separators; an identity read from a device could.
std::string Clean(std::string_view text) {
  std::string clean(text);
  std::ranges::replace_if(
      clean, [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
  return clean;
}

}  // namespace

std::vector<KeyboardRecord> ParseKeyboardRecords(std::string_view text) {
  std::vector<KeyboardRecord> records;
  while (!text.empty()) {
    const std::size_t end = text.find('\n');
    const std::string_view line = text.substr(0, end);
    // A last line without a newline is taken whole.
    text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    if (line.starts_with('#')) continue;
    const std::vector<std::string_view> fields = Fields(line);
    // A line needs exactly five fields, a non-empty keyboard identity and a 64-character hash. An
    // empty line yields one field and is dropped here.
    if (fields.size() != kFields || fields[0].empty() || fields[1].size() != 64) continue;
    // The model must be a whole number from 0 to 32767, or the line is skipped.
    const std::optional<int> model = WholeNumber(fields[2], 0, 32767);
    if (!model) continue;
    records.push_back({std::string(fields[0]), std::string(fields[1]), *model,
                       std::string(fields[3]), std::string(fields[4])});
  }
  return records;
}

std::string KeyboardRecordsText(const std::vector<KeyboardRecord>& records) {
  std::string text(kHeader);
  for (const KeyboardRecord& record : records) {
    text += Clean(record.keyboard) + '\t' + Clean(record.sha256) + '\t' +
            std::to_string(record.model) + '\t' + Clean(record.time) + '\t' +
            Clean(record.version) + '\n';
  }
  return text;
}

const KeyboardRecord* RecordOf(const std::vector<KeyboardRecord>& records,
                               std::string_view keyboard) {
  const auto found = std::ranges::find(records, keyboard, &KeyboardRecord::keyboard);
  return found == records.end() ? nullptr : &*found;
}

void ReplaceRecord(std::vector<KeyboardRecord>& records, KeyboardRecord record) {
  // The identity is cleaned before the lookup, so one holding a tab matches the record that was
  // written with a space in its place.
  record.keyboard = Clean(record.keyboard);
  const auto found = std::ranges::find(records, record.keyboard, &KeyboardRecord::keyboard);
  if (found == records.end()) {
    records.push_back(std::move(record));
  } else {
    *found = std::move(record);
  }
}

}  // namespace lavrix::cli
