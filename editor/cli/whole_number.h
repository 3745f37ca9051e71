#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace lavrix::cli {

// An argument that is a whole number from `least` to `most`, digits only; nullopt otherwise.
inline std::optional<int> WholeNumber(std::string_view text, int least, int most) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < least || value > most)
    return std::nullopt;
  return value;
}

}  // namespace lavrix::cli
