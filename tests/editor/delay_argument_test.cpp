/*
 * Checks through a table of named cases how DelayArgument turns a delay field's text into a 16-bit
 * value. Blanks, an optional sign and a number at the start are read and anything after them is
 * ignored, so "1e3" gives 1. Halves round to even, so 2.5 gives 2 and 3.5 gives 4, and values
 * outside the int16 range are held at the nearer end.
 */
#include "core/delay_argument.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace lavrix {
namespace {

struct DelayCase {
  const char* name;
  std::string text;
  std::int16_t argument;
  // Prints only the case name, so gtest reports a failing case by that name instead of dumping its
  // bytes.
  friend void PrintTo(const DelayCase& c, std::ostream* out) { *out << c.name; }
};

class DelayArgumentTest : public ::testing::TestWithParam<DelayCase> {};

TEST_P(DelayArgumentTest, ReadsTheNumberAtTheStartOfTheField) {
  EXPECT_EQ(DelayArgument(GetParam().text), GetParam().argument);
}

// The last argument names each test after its case. The 400-digit cases show that a whole part too
// long for any integer is still held at 32767 or -32768.
INSTANTIATE_TEST_SUITE_P(
    Texts, DelayArgumentTest,
    ::testing::Values(
        DelayCase{"Default", "1024", 1024}, DelayCase{"Letters", "abc", 0},
        DelayCase{"Empty", "", 0}, DelayCase{"SignOnly", "-", 0}, DelayCase{"PointOnly", ".", 0},
        DelayCase{"BlanksThenNumberThenText", "  12ms", 12}, DelayCase{"Negative", "-5", -5},
        DelayCase{"Plus", "+7", 7}, DelayCase{"ExponentNotRead", "1e3", 1},
        DelayCase{"HalfToEvenDown", "2.5", 2}, DelayCase{"HalfToEvenUp", "3.5", 4},
        DelayCase{"NegativeFraction", "-0.6", -1}, DelayCase{"Highest", "32767", 32767},
        DelayCase{"Lowest", "-32768", -32768}, DelayCase{"AboveHeldAtHighest", "40000", 32767},
        DelayCase{"BelowHeldAtLowest", "-40000", -32768},
        DelayCase{"HugeHeldAtHighest", std::string(400, '9'), 32767},
        DelayCase{"HugeNegativeHeldAtLowest", "-" + std::string(400, '9'), -32768},
        // Too small for a double: only a whole part out of range holds at an end.
        DelayCase{"TinyFractionRoundsToZero", "0." + std::string(400, '0') + "1", 0},
        DelayCase{"TinyNegativeFractionRoundsToZero", "-." + std::string(400, '0') + "1", 0},
        DelayCase{"TinyFractionAfterZeros", "000." + std::string(400, '0') + "9ms", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace lavrix
