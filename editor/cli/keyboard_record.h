#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lavrix::cli {

// What the last confirmed write left in one keyboard.
struct KeyboardRecord {
  std::string keyboard;  // the keyboard's identity
  std::string sha256;    // of the 512-byte image sent
  int model = 0;
  std::string time;  // UTC, ISO 8601
  std::string version;
  bool operator==(const KeyboardRecord&) const = default;
};

// The record file's text: one line per keyboard, its fields separated by tabs. Lines that do
// not hold a record are skipped.
std::vector<KeyboardRecord> ParseKeyboardRecords(std::string_view text);
std::string KeyboardRecordsText(const std::vector<KeyboardRecord>& records);

// The record of `keyboard`, or nullptr.
const KeyboardRecord* RecordOf(const std::vector<KeyboardRecord>& records,
                               std::string_view keyboard);

// Puts `record` in place of the one for its keyboard, or adds it.
void ReplaceRecord(std::vector<KeyboardRecord>& records, KeyboardRecord record);

}  // namespace lavrix::cli
