#include <gtest/gtest.h>

#include "cli/write_log.h"

namespace lavrix::cli {
namespace {

// A layout path that a spreadsheet would run as a formula is written as text.
TEST(WriteLog, FieldsASpreadsheetWouldTakeForFormulasAreLedByAQuote) {
  const struct {
    const char* layoutFile;
    const char* field;
  } cases[] = {
      {"loja.vly", "loja.vly"},
      {"a=b.vly", "a=b.vly"},
      {"=HYPERLINK(\"x\").vly", "\"'=HYPERLINK(\"\"x\"\").vly\""},
      {"+1.vly", "'+1.vly"},
      {"-2+3.vly", "'-2+3.vly"},
      {"@SUM(A1).vly", "'@SUM(A1).vly"},
      {"\tcaixa.vly", "'\tcaixa.vly"},
      {"\rcaixa.vly", "\"'\rcaixa.vly\""},
      {"=1,2.vly", "\"'=1,2.vly\""},
      {"", ""},
  };
  for (const auto& c : cases) {
    const WriteRecord record{"2026-12-13 10:00:00", 0, c.layoutFile, 0x1234abcd, "gravado"};
    EXPECT_EQ(CsvLine(record),
              std::string("2026-12-13 10:00:00,0,") + c.field + ",1234abcd,gravado")
        << c.layoutFile;
  }
}

}  // namespace
}  // namespace lavrix::cli
