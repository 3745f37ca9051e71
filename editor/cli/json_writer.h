#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lavrix::cli {

// Builds one JSON text: values, arrays and objects in the order they are given, with the commas
// between them. Strings are escaped; bytes that are not UTF-8 become U+FFFD, so the text stays
// valid whatever a file name holds.
class JsonWriter {
 public:
  JsonWriter& BeginObject();
  JsonWriter& EndObject();
  JsonWriter& BeginArray();
  JsonWriter& EndArray();
  // The member name of the value that follows.
  JsonWriter& Key(std::string_view name);
  JsonWriter& String(std::string_view text);
  JsonWriter& Number(std::int64_t value);
  JsonWriter& Bool(bool value);
  JsonWriter& Null();

  const std::string& Text() const { return text_; }

 private:
  void BeforeValue();

  std::string text_;
  std::vector<bool> empty_;  // per open array or object: nothing in it yet
  bool afterKey_ = false;
};

// The text as a JSON string, quotes included.
std::string JsonString(std::string_view text);

// What a command with --json prints when it could not do its work: {"comando", "resultado":
// "erro", "mensagem"}.
std::string JsonError(std::string_view command, std::string_view message);

}  // namespace lavrix::cli
