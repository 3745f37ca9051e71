#pragma once

#include <optional>
#include <string>

namespace lavrix {

// What the main window's caption names: nothing at start, a file after New and Save As, a file
// and its reminder after Open.
struct DocumentCaption {
  std::optional<std::string> path;
  std::optional<std::string> reminder;
  bool operator==(const DocumentCaption&) const = default;
};

// "Lavrix Velmar", then " - " and the path, then " - " and the reminder; a changed layout gets
// a "*" after its name.
std::string CaptionText(const DocumentCaption& caption, bool changed);

}  // namespace lavrix
