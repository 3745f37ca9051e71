#pragma once

#include <string>
#include <string_view>

namespace lavrix {

// A caption as the user reads it: '&' marks the letter after it, "&&" stands for '&'.
inline std::string WithoutAccessMarks(std::string_view caption) {
  std::string shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) ++i;
    shown += caption[i];
  }
  return shown;
}

}  // namespace lavrix
