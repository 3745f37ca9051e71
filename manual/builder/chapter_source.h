#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace lavrix::manual {

// A chapter that cannot be read or expanded; the text starts with "file:line: ".
class ChapterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// What the directives stand for, taken from the code.
struct DirectiveTexts {
  std::string version;
  std::string models;
  std::string imports;
  // The program's help for an empty command, one command's otherwise; nullopt for no such
  // command.
  std::function<std::optional<std::string>(std::string_view command)> cliHelp;
};

struct FigureRequest {
  std::string name;
  // "Figura N — ...", numbered through the whole manual.
  std::string caption;
};

struct Chapter {
  std::string title;
  // The chapter with its directives replaced; a figure is an image named "figura:NOME".
  std::string markdown;
};

struct ManualSource {
  std::vector<Chapter> chapters;
  std::vector<FigureRequest> figures;
};

// Reads the chapters in the order given and expands their directives.
ManualSource ReadChapters(const std::vector<std::filesystem::path>& files,
                          const DirectiveTexts& texts);

// The image name a figure's picture is stored under in the document.
std::string FigureImageName(std::string_view figure);

}  // namespace lavrix::manual
