#include <gtest/gtest.h>

#include "keyboard_test/card_read.h"

namespace lavrix {
namespace {

TEST(CardMask, CardNumbersKeepTheirFirstSixAndLastFourDigits) {
  const struct {
    const char* text;
    const char* masked;
  } cases[] = {
      {"[4111111111111111]2612", "[411111******1111]2612"},
      {"[1234]56", "[1234]56"},                    // too short for a card number
      {"[12345678901]", "[12345678901]"},          // 11 digits
      {"[123456789012]", "[123456**9012]"},        // 12: the shortest card number
      {"[5500005555555559", "[550000******5559"},  // cut short
      {";4111111111111111=25121010000000000?", ";411111******1111=*****************?"},
      {"%B4111111111111111^SILVA/JOAO^2512101000000000?",
       "%B411111******1111^SILVA/JOAO^****************?"},
      // Both tracks inside one bracket: each number masked, the second not starred whole.
      {"[%B5500005555555559^X/Y^2701?;5500005555555559=2701?]",
       "[%B550000******5559^X/Y^****?;550000******5559=****?]"},
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(MaskedCardText(c.text), c.masked) << c.text;
}

TEST(CardMask, LinesAreMaskedUnlessTheWholeCardIsAskedFor) {
  const CardRead card{22, "[4111111111111111]2612"};
  EXPECT_EQ(CardLines(card, CardNumber::Masked),
            (std::vector<std::string>{"Cartão lido: 22 bytes", "Texto: [411111******1111]2612",
                                      "Trilha 1: 411111******1111", "Trilha 2: 2612"}));
  EXPECT_EQ(CardLines(card, CardNumber::Whole)[1], "Texto: [4111111111111111]2612");
}

}  // namespace
}  // namespace lavrix
