// Writes lavrix.1 and lavrix-cli.1 at build time, from the texts the programs print and the
// prose beside this tool.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "man/man_pages.h"

namespace {

// Reads the whole file in binary so its bytes stay unchanged; a file that cannot be opened throws
// with its path.
std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error(path.string() + ": não foi possível ler");
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// ReadSections reports only "linha N: ..."; rethrowing puts the file path in front, as in "path:
// linha N: ...".
lavrix::man::Sections ReadProse(const std::filesystem::path& path) {
  try {
    return lavrix::man::ReadSections(ReadFile(path));
  } catch (const std::runtime_error& error) {
    throw std::runtime_error(path.string() + ": " + error.what());
  }
}

// The flush result is checked so a failed write throws; a file that could not be opened also fails
// here, its stream already bad.
void WriteFile(const std::filesystem::path& path, const std::string& text) {
  std::ofstream file(path, std::ios::binary);
  file << text;
  if (!file.flush()) throw std::runtime_error(path.string() + ": não foi possível gravar");
}

}  // namespace

int main(int argc, char* argv[]) {
  // The arguments are version, date, prose folder and output folder; a wrong count exits 2, and
  // any thrown error is printed and exits 1.
  if (argc != 5) {
    std::cerr << "Uso: make_man_pages VERSÃO DATA PASTA_DO_TEXTO PASTA_DE_SAÍDA\n";
    return 2;
  }
  try {
    const std::filesystem::path prose = argv[3];
    const std::filesystem::path output = argv[4];
    // comum.txt is read once and shared by both pages.
    const lavrix::man::Sections common = ReadProse(prose / "comum.txt");
    WriteFile(output / "lavrix.1", lavrix::man::EditorManPage({argv[1], argv[2], common,
                                                               ReadProse(prose / "lavrix.txt")}));
    WriteFile(
        output / "lavrix-cli.1",
        lavrix::man::CliManPage({argv[1], argv[2], common, ReadProse(prose / "lavrix-cli.txt")}));
  } catch (const std::exception& error) {
    std::cerr << "make_man_pages: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
