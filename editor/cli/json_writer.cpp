/*
 * Builds JSON text in one pass. JsonString escapes a byte string and swaps each byte that does not
 * start a well-formed UTF-8 sequence for the replacement sequence. JsonWriter appends tokens to
 * its text and decides where commas go from a stack of per-container flags and an after-key flag.
 * Each EndObject or EndArray must close a container that a Begin call opened, since they pop that
 * stack without a check. JsonError chains writer calls into the fixed error object.
 */
#include "cli/json_writer.h"

#include <cstdio>

namespace lavrix::cli {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed UTF-8 sequence at the start of `text`; 0 when it is not one.
std::size_t Utf8Length(std::string_view text) {
  // Reads bytes as unsigned so that lead comparisons against 0x80 and above hold when char is
  // signed. The caller passes non-empty text, since byte(0) is read first.
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = 0;
  std::uint32_t lowest = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    lowest = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    lowest = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    lowest = 0x10000;
  } else {
    return 0;
  }
  if (text.size() < length) return 0;
  // Keeps the payload bits of the lead byte: 0x7F >> 2 is 0x1F for two bytes, 0x0F for three and
  // 0x07 for four. For C3 A9 the code starts at 0x03 and becomes 0x03 << 6 | 0x29 = 0xE9, which is
  // at least 0x80, so the length is 2.
  std::uint32_t code = lead & (0x7F >> length);
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = code << 6 | (byte(i) & 0x3F);
  }
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // Rejects overlong forms (E0 80 80 decodes to 0, below 0x800), values past 0x10FFFF and UTF-16
  // surrogate halves.
  return code < lowest || code > 0x10FFFF || surrogate ? 0 : length;
}

}  // namespace

std::string JsonString(std::string_view text) {
  std::string json = "\"";
  while (!text.empty()) {
    const char ch = text.front();
    const std::size_t length = Utf8Length(text);
    // Only one byte is dropped, so the next byte is tried again as the start of a sequence.
    if (length == 0) {
      json += kReplacement;
      text.remove_prefix(1);
      continue;
    }
    switch (ch) {
      case '"':
        json += "\\\"";
        break;
      case '\\':
        json += "\\\\";
        break;
      case '\n':
        json += "\\n";
        break;
      case '\r':
        json += "\\r";
        break;
      case '\t':
        json += "\\t";
        break;
      default:
        if (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) {
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned char>(ch));
          json += escaped;
        } else {
          json.append(text.substr(0, length));
        }
    }
    text.remove_prefix(length);
  }
  return json + "\"";
}

std::string JsonError(std::string_view command, std::string_view message) {
  JsonWriter json;
  json.BeginObject().Key("comando").String(command).Key("resultado").String("erro");
  json.Key("mensagem").String(message).EndObject();
  return json.Text();
}

void JsonWriter::BeforeValue() {
  // A value right after its key takes no comma.
  if (afterKey_) {
    afterKey_ = false;
    return;
  }
  // A top-level value has nothing to be separated from.
  if (empty_.empty()) return;
  // Inside a container, every entry but the first is preceded by a comma. Key also passes through
  // here, so {"a":"x","b":1} gets its comma before "b" and none before "x".
  if (!empty_.back()) text_ += ',';
  empty_.back() = false;
}

JsonWriter& JsonWriter::BeginObject() {
  BeforeValue();
  text_ += '{';
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndObject() {
  text_ += '}';
  empty_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::BeginArray() {
  BeforeValue();
  text_ += '[';
  empty_.push_back(true);
  return *this;
}

JsonWriter& JsonWriter::EndArray() {
  text_ += ']';
  empty_.pop_back();
  return *this;
}

JsonWriter& JsonWriter::Key(std::string_view name) {
  BeforeValue();
  text_ += JsonString(name) + ':';
  afterKey_ = true;
  return *this;
}

JsonWriter& JsonWriter::String(std::string_view text) {
  BeforeValue();
  text_ += JsonString(text);
  return *this;
}

JsonWriter& JsonWriter::Number(std::int64_t value) {
  BeforeValue();
  text_ += std::to_string(value);
  return *this;
}

JsonWriter& JsonWriter::Bool(bool value) {
  BeforeValue();
  text_ += value ? "true" : "false";
  return *this;
}

JsonWriter& JsonWriter::Null() {
  BeforeValue();
  text_ += "null";
  return *this;
}

}  // namespace lavrix::cli
