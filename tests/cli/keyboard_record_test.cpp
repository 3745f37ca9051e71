/*
 * Exercises the tab-separated keyboard record file. ReplaceRecord keeps one record per keyboard
 * identity, and KeyboardRecordsText and ParseKeyboardRecords round-trip a list unchanged. RecordOf
 * finds a record by identity or returns null, and the parser drops each line whose fields do not
 * fit.
 */
#include <gtest/gtest.h>

#include "cli/keyboard_record.h"

namespace lavrix::cli {
namespace {

// Sums are 64 characters long; the "curto" line below shows that the parser rejects a shorter one.
const std::string kSum(64, 'a');
const std::string kOther(64, 'b');

TEST(KeyboardRecord, RecordsSurviveTheirTextAndAKeyboardKeepsOneRecord) {
  std::vector<KeyboardRecord> records;
  ReplaceRecord(records, {"usb:1753:0101:serie:K1", kSum, 0, "2026-12-13T10:00:00Z", "1.6.0"});
  ReplaceRecord(records, {"at:serio0", kSum, 3, "2026-12-13T10:01:00Z", "1.6.0"});
  // This has the same identity as the first call, so it replaces that record instead of adding a
  // third.
  ReplaceRecord(records, {"usb:1753:0101:serie:K1", kOther, 1, "2026-12-13T10:02:00Z", "1.6.0"});
  ASSERT_EQ(records.size(), 2u);
  EXPECT_EQ(ParseKeyboardRecords(KeyboardRecordsText(records)), records);
  ASSERT_NE(RecordOf(records, "usb:1753:0101:serie:K1"), nullptr);
  EXPECT_EQ(RecordOf(records, "usb:1753:0101:serie:K1")->sha256, kOther);
  EXPECT_EQ(RecordOf(records, "usb:1753:0101:serie:K2"), nullptr);
}

TEST(KeyboardRecord, SeparatorsInAnIdentityCannotBreakTheFile) {
  std::vector<KeyboardRecord> records;
  // The tab and newline in the identity come back as spaces, so they can't split a field or a
  // line.
  ReplaceRecord(records, {"usb:1753:0101:serie:K\t1\n", kSum, 0, "t", "v"});
  const auto read = ParseKeyboardRecords(KeyboardRecordsText(records));
  ASSERT_EQ(read.size(), 1u);
  EXPECT_EQ(read[0].keyboard, "usb:1753:0101:serie:K 1 ");
}

TEST(KeyboardRecord, LinesThatHoldNoRecordAreSkipped) {
  // Only serio0 and serio4 are kept. The header, the short sum, the non-numeric third field and
  // the line with four fields are skipped, while the last line counts even though no newline ends
  // it.
  const std::string text =
      "# teclado\tsha256\tmodelo\thora\tversao\n"
      "at:serio0\t" +
      kSum +
      "\t0\tt\tv\n"
      "at:serio1\tcurto\t0\tt\tv\n"
      "at:serio2\t" +
      kSum +
      "\tx\tt\tv\n"
      "at:serio3\t" +
      kSum +
      "\t0\tt\n"
      "at:serio4\t" +
      kSum + "\t0\tt\tv";  // cut off before its '\n'
  const auto read = ParseKeyboardRecords(text);
  ASSERT_EQ(read.size(), 2u);
  EXPECT_EQ(read[0].keyboard, "at:serio0");
  EXPECT_EQ(read[1].keyboard, "at:serio4");
}

}  // namespace
}  // namespace lavrix::cli
