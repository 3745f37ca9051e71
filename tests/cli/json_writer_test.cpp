/*
 * Checks the JSON output helpers. JsonString quotes and escapes one string, and it replaces each
 * byte that is not part of valid UTF-8 with U+FFFD. The chained JsonWriter calls place commas only
 * between sibling values, at every depth of nesting.
 */
#include <gtest/gtest.h>

#include "cli/json_writer.h"

namespace lavrix::cli {
namespace {

TEST(JsonWriter, StringsAreEscapedAndBytesThatAreNotUtf8Replaced) {
  // Each case pairs raw input bytes with the exact JSON text expected. Bad UTF-8 is replaced byte
  // by byte, so the overlong pair yields two U+FFFD, the lone surrogate three, and the cut-short
  // sequence two.
  const struct {
    std::string_view text;
    const char* json;
  } cases[] = {
      {"loja.vly", R"("loja.vly")"},
      {"a\"b\\c", R"("a\"b\\c")"},
      {"linha\n\r\t", R"("linha\n\r\t")"},
      {std::string_view("\x01\x1f\0", 3), R"("\u0001\u001f\u0000")"},
      {"Gravação €", "\"Gravação €\""},
      {"caixa\xe7"
       "1",
       "\"caixa\xEF\xBF\xBD"
       "1\""},                                                       // cp1252 'ç' in a file name
      {"\xC0\xAF", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // an overlong '/'
      {"\xED\xA0\x80", "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\""},  // a lone surrogate
      {"\xE2\x82", "\"\xEF\xBF\xBD\xEF\xBF\xBD\""},                  // cut short
  };
  // The streamed text names the case that failed.
  for (const auto& c : cases)
    EXPECT_EQ(JsonString(c.text), c.json) << c.json;
}

TEST(JsonWriter, NestedValuesGetTheirCommas) {
  JsonWriter json;
  // No comma follows a Key. An object or array that is closed right after it opens stays "{}" or
  // "[]", and its sibling still gets a comma before it.
  json.BeginObject().Key("a").Number(-1).Key("b").BeginArray().Bool(true).Null().BeginObject();
  json.EndObject().BeginArray().EndArray().String("x").EndArray().Key("c").String("").EndObject();
  EXPECT_EQ(json.Text(), R"({"a":-1,"b":[true,null,{},[],"x"],"c":""})");
}

}  // namespace
}  // namespace lavrix::cli
