// What the keyboard test sends to the display: characters counted, never cut in two, and the
// ones the display has not refused with their names.
#include <gtest/gtest.h>

#include <string>
#include <variant>

#include "keyboard_test/display_text.h"

namespace lavrix {
namespace {

TEST(DisplayBytes, SendsWhatTheDisplayShowsAndNamesWhatItDoesNot) {
  struct Case {
    const char* text;
    const char* bytesOrReason;
    bool sent;
  };
  for (const Case& c : {
           Case{"CAIXA 1 ~{}", "CAIXA 1 ~{}", true},
           Case{"12345678901234567890", "12345678901234567890", true},
           Case{"123456789012345678901", "tem 21 caracteres; o display mostra até 20", false},
           // Eleven accented characters are 22 bytes but 11 characters: refused for what they
           // are, not for their length.
           Case{"ÇÇÇÇÇÇÇÇÇÇÇ", "O display não mostra Ç (linha", false},
           Case{"AÇÃO €", "O display não mostra Ç Ã € (linha \"AÇÃO €\")", false},
           Case{"A\tB", "O display não mostra \t", false},
           Case{"A\xC3", "não é um texto válido", false},
       }) {
    SCOPED_TRACE(c.text);
    const auto bytes = DisplayBytes(c.text);
    if (c.sent) {
      ASSERT_TRUE(std::holds_alternative<std::string>(bytes));
      EXPECT_EQ(std::get<std::string>(bytes), c.bytesOrReason);
    } else {
      ASSERT_TRUE(std::holds_alternative<DisplayRefusal>(bytes));
      EXPECT_NE(std::get<DisplayRefusal>(bytes).reason.find(c.bytesOrReason), std::string::npos)
          << std::get<DisplayRefusal>(bytes).reason;
    }
  }
}

TEST(FirstCharacters, CutsBetweenCharacters) {
  EXPECT_EQ(FirstCharacters("ÁÉÍÓÚÁÉÍÓÚÁÉÍÓÚÁÉÍÓÚÁÉ", 20), "ÁÉÍÓÚÁÉÍÓÚÁÉÍÓÚÁÉÍÓÚ");
  EXPECT_EQ(FirstCharacters("ABC", 20), "ABC");
}

}  // namespace
}  // namespace lavrix
