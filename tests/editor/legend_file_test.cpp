// Legends in the layout file: after the model line, read back exactly, rejected with their line.
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <variant>

#include "core/layout_file.h"
#include "core/legend_editing.h"
#include "fake_editor_view.h"
#include "keys/layout_document.h"

namespace lavrix {
namespace {

// A layout with one code, a password, a comma in the reminder and model 3, but no legends; every
// layout and section text in this file is built on its written form.
LayoutFile Plain() {
  LayoutFile file;
  // Cell 16 is position 17 of page 1, since cells are zero-based.
  file.codes[16] = 11;
  file.password = "Velmar";
  file.reminder = "a,b";
  file.model = 3;
  return file;
}

// Commas, the escape characters, accents of the code page, three lines, the first and the last
// position.
LayoutFile WithLegends() {
  LayoutFile file = Plain();
  // Position 1 with only a first line: the written line ends after that text, since empty trailing
  // lines are dropped.
  file.legends[0] = {"TOTAL", "", ""};
  // In the file a bar inside a line is written as a backslash and a bar, and a backslash as two
  // backslashes, so this becomes A\|B\\C; commas inside a line stay as they are.
  file.legends[17] = {"CANCELA", "A|B\\C", "1,5 KG"};
  // An empty first line is still written as nothing before the first bar, so the text keeps its
  // place on the second line.
  file.legends[96] = {"", "A\xC7\xC3O", ""};             // "AÇÃO" on the middle line
  // A bar as the whole last line is written escaped, so the section line ends in a backslash and a
  // bar.
  file.legends[127] = {"\x80 12345678,9", "\xFF", "|"};  // twelve characters, the euro first
  return file;
}

// The section is the marker line followed by one CRLF-ended line per non-empty position, with a
// one-based number, a comma and the lines joined by bars; positions without legends get no line.
TEST(LegendSection, FollowsTheModelLineOnePositionALine) {
  const std::string plain = WriteLayoutFile(Plain());
  EXPECT_EQ(WriteLayoutFile(WithLegends()), plain +
                                                "LEGENDAS\r\n"
                                                "1,TOTAL\r\n"
                                                "18,CANCELA|A\\|B\\\\C|1,5 KG\r\n"
                                                "97,|A\xC7\xC3O\r\n"
                                                "128,\x80 12345678,9|\xFF|\\|\r\n");
}

TEST(LegendSection, ReadsBackExactly) {
  // A full round trip must give back every field of the layout, not only the legends.
  const auto read = ReadLayoutFile(WriteLayoutFile(WithLegends()));
  ASSERT_TRUE(std::holds_alternative<LayoutFile>(read));
  EXPECT_EQ(std::get<LayoutFile>(read), WithLegends());
}

// The editor's first reader stops at the model line: those lines are the same with legends.
TEST(LegendSection, LeavesTheLinesBeforeItAsTheyWere) {
  const std::string plain = WriteLayoutFile(Plain());
  // 516 + 6 + 3 = 525 lines, so the model line is the last one; the parameterised cases below
  // count their error lines from here.
  EXPECT_EQ(std::count(plain.begin(), plain.end(), '\n'), 516 + 6 + 3);
  // Legends only add text after the model line and never change a byte before it.
  EXPECT_TRUE(WriteLayoutFile(WithLegends()).starts_with(plain));
}

// Opening a file with no legends and saving it again must give the same bytes, with no empty
// section or marker added.
TEST(LegendSection, AFileWithoutLegendsIsTheSameAfterOpenAndSave) {
  const std::string text = WriteLayoutFile(Plain());
  const auto read = ReadLayoutFile(text);
  ASSERT_TRUE(std::holds_alternative<LayoutFile>(read));
  EditorState state;
  testing::FakeEditorView view;
  ApplyOpenedLayout(state, view, std::get<LayoutFile>(read));
  // The reminder is set by hand, as the user would enter it, so the saved file can match Plain's
  // reminder "a,b".
  state.EnteredReminder = "a,b";
  const auto saved = LayoutFileOfState(state);
  ASSERT_TRUE(saved);
  EXPECT_EQ(WriteLayoutFile(*saved), text);
}

TEST(LegendSection, OpenAndSaveKeepTheLegends) {
  EditorState state;
  testing::FakeEditorView view;
  ApplyOpenedLayout(state, view, WithLegends());
  // The state holds the UTF-8 text while the file holds one code-page byte per character; the
  // saved legends must convert back to the same bytes.
  EXPECT_EQ(state.Legends[96][1], "AÇÃO");
  state.EnteredReminder = "a,b";
  const auto saved = LayoutFileOfState(state);
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->legends, WithLegends().legends);
}

// One section text appended after Plain's file, with the legends expected or the error (line
// number and fault) expected; PrintTo and the instance name both use `name`.
struct SectionCase {
  const char* name;
  std::string section;
  std::variant<KeyLegends, LayoutReadError> expected;
  friend void PrintTo(const SectionCase& c, std::ostream* out) { *out << c.name; }
};

// Takes a one-based position: Only(7, ...) fills index 6 and leaves the other 127 legends empty.
KeyLegends Only(int position, KeyLegend legend) {
  KeyLegends legends{};
  legends[position - 1] = std::move(legend);
  return legends;
}

class LegendSectionTexts : public ::testing::TestWithParam<SectionCase> {};

// Plain's model is on line 525; the marker is line 526, the first legend line 527.
TEST_P(LegendSectionTexts, ReadAsTheLegendsOrNameTheLine) {
  const auto read = ReadLayoutFile(WriteLayoutFile(Plain()) + GetParam().section);
  // The expected alternative decides whether the read must succeed or must fail with exactly that
  // line and fault.
  if (const auto* legends = std::get_if<KeyLegends>(&GetParam().expected)) {
    ASSERT_TRUE(std::holds_alternative<LayoutFile>(read));
    EXPECT_EQ(std::get<LayoutFile>(read).legends, *legends);
  } else {
    ASSERT_TRUE(std::holds_alternative<LayoutReadError>(read));
    EXPECT_EQ(std::get<LayoutReadError>(read), std::get<LayoutReadError>(GetParam().expected));
  }
}

// Short names for the two faults most cases expect.
constexpr auto kPosition = LayoutReadFault::BadLegendPosition;
constexpr auto kLegend = LayoutReadFault::BadLegend;

// Error lines count from the top of the file: the marker is 526, so "Position129" fails on 528
// because "1,A" on 527 is valid; lines after the model that are not the marker are ignored, but a
// marker after such a line is refused, and so is a blank line between legends, while blank lines
// before the marker or after the last legend are skipped.
INSTANTIATE_TEST_SUITE_P(
    Texts, LegendSectionTexts,
    ::testing::Values(
        SectionCase{"OtherExtraLinesStayUnread", "1\r\nnot read\r\n", KeyLegends{}},
        SectionCase{"LineFeedsAndNoLastLineEnd", "LEGENDAS\n5,A\n6,B",
                    [] {
                      // "5,A" and "6,B" on bare line feeds, the last with no line end, still give
                      // positions 5 and 6.
                      KeyLegends legends = Only(5, {"A", "", ""});
                      // Index 5 is position 6.
                      legends[5] = {"B", "", ""};
                      return legends;
                    }()},
        SectionCase{"MarkerOnly", "LEGENDAS\r\n", KeyLegends{}},
        SectionCase{"BlanksKept", "LEGENDAS\r\n7, A |B \r\n", Only(7, {" A ", "B ", ""})},
        SectionCase{"PositionZero", "LEGENDAS\r\n0,A\r\n", LayoutReadError{527, kPosition}},
        SectionCase{"Position129", "LEGENDAS\r\n1,A\r\n129,A\r\n", LayoutReadError{528, kPosition}},
        SectionCase{"NoComma", "LEGENDAS\r\n12\r\n", LayoutReadError{527, kPosition}},
        SectionCase{"BlankBeforePosition", "LEGENDAS\r\n 12,A\r\n",
                    LayoutReadError{527, kPosition}},
        // Blank lines an editor leaves around the section: no legend is lost, none is guessed.
        SectionCase{"BlankLinesAtTheEnd", "LEGENDAS\r\n1,A\r\n\r\n \t\r\n\n",
                    Only(1, {"A", "", ""})},
        SectionCase{"BlankLinesBeforeTheMarker", "\r\n  \r\nLEGENDAS\r\n3,C\r\n",
                    Only(3, {"C", "", ""})},
        SectionCase{"MarkerAmidBlanks", " LEGENDAS\t\r\n3,C\r\n", Only(3, {"C", "", ""})},
        SectionCase{"OnlyBlankLines", "\r\n\r\n", KeyLegends{}},
        SectionCase{"BlankLineBetweenLegends", "LEGENDAS\r\n1,A\r\n\r\n2,B\r\n",
                    LayoutReadError{528, kPosition}},
        SectionCase{"MarkerAfterOtherLines", "\r\n1\r\nLEGENDAS\r\n2,B\r\n",
                    LayoutReadError{528, LayoutReadFault::MisplacedLegendMarker}},
        SectionCase{"Repeated", "LEGENDAS\r\n9,A\r\n9,B\r\n",
                    LayoutReadError{528, LayoutReadFault::RepeatedLegend}},
        SectionCase{"FourLines", "LEGENDAS\r\n9,A|B|C|D\r\n", LayoutReadError{527, kLegend}},
        SectionCase{"ThirteenCharacters", "LEGENDAS\r\n9,ABCDEFGHIJKLM\r\n",
                    LayoutReadError{527, kLegend}},
        SectionCase{"TabCharacter", "LEGENDAS\r\n9,A\tB\r\n", LayoutReadError{527, kLegend}},
        SectionCase{"CodeWithoutCharacter", "LEGENDAS\r\n9,A\x81\r\n",
                    LayoutReadError{527, kLegend}},
        SectionCase{"UnknownEscape", "LEGENDAS\r\n9,A\\n\r\n", LayoutReadError{527, kLegend}},
        SectionCase{"LoneEscapeAtTheEnd", "LEGENDAS\r\n9,A\\\r\n", LayoutReadError{527, kLegend}}),
    [](const auto& info) { return std::string(info.param.name); });

// ",9,x" goes before the model line's final CRLF; the reader must still start the section on the
// next line instead of treating the extra fields as part of it.
TEST(LegendSection, StartsOnTheLineAfterCommaFieldsOfTheModelLine) {
  std::string text = WriteLayoutFile(Plain());
  text.insert(text.size() - 2, ",9,x");
  const auto read = ReadLayoutFile(text + "LEGENDAS\r\n2,B\r\n");
  ASSERT_TRUE(std::holds_alternative<LayoutFile>(read));
  EXPECT_EQ(std::get<LayoutFile>(read).legends, Only(2, {"B", "", ""}));
}

// SetKeyLegend takes one-based positions 1 to 128 and counts characters, not UTF-8 bytes; commas
// and bars are accepted because the file escapes them.
TEST(SetKeyLegend, StoresWhatTheFileCanKeepWhenTheLayoutMayBeEdited) {
  EditorState state;
  // Position 128 is stored at index 127.
  EXPECT_TRUE(SetKeyLegend(state, 128, {"Café,Chá", "€ 1|2", ""}));
  EXPECT_EQ(state.Legends[127], (KeyLegend{"Café,Chá", "€ 1|2", ""}));
  EXPECT_FALSE(SetKeyLegend(state, 0, {"A", "", ""}));
  EXPECT_FALSE(SetKeyLegend(state, 129, {"A", "", ""}));
  // Thirteen characters are one over the limit.
  EXPECT_FALSE(SetKeyLegend(state, 1, {"ÇÇÇÇÇÇÇÇÇÇÇÇÇ", "", ""}));  // 13 characters
  EXPECT_FALSE(SetKeyLegend(state, 1, {"✓", "", ""}));              // not in the code page
  // Twelve "Ç" take 24 bytes in UTF-8 but are twelve characters, so they are accepted.
  EXPECT_TRUE(SetKeyLegend(state, 1, {"ÇÇÇÇÇÇÇÇÇÇÇÇ", "", ""}));

  // A password that is set, with editing not unlocked and this protection level, makes the layout
  // read-only here.
  state.FileProtection = ProtectionLevel::ViewAndWrite;
  state.FilePassword = "outra";
  state.EditUnlocked = false;
  // The refused call must leave the earlier legend of position 128 in place.
  EXPECT_FALSE(SetKeyLegend(state, 128, {}));
  EXPECT_EQ(state.Legends[127][0], "Café,Chá");
}

// A new layout must not keep any legend of the layout before it.
TEST(NewLayout, ClearsTheLegends) {
  EditorState state;
  testing::FakeEditorView view;
  ASSERT_TRUE(SetKeyLegend(state, 5, {"X", "", ""}));
  NewLayout(state, view);
  EXPECT_EQ(state.Legends, KeyLegends{});
}

}  // namespace
}  // namespace lavrix
