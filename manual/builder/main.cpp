// Builds "Manual Lavrix.pdf" from the chapters, with pictures of the editor's windows taken on
// the simulated platform.
#include <QApplication>
#include <QSaveFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "chapter_source.h"
#include "generated_tables.h"
#include "manual_document.h"
#include "menu_titles.h"
#include "platform/velmar_sim.h"
#include "window_pictures.h"

namespace {

constexpr char kUsage[] =
    "usage: manual_builder VERSION PROGRAM_FOLDER OUTPUT.pdf CHAPTER.md...\n"
    "Runs on the simulated platform only (VELMAR_PLATFORM=sim).\n";

bool OnSimulatedPlatform() {
  const char* platform = ::secure_getenv("VELMAR_PLATFORM");
  return platform && std::string_view(platform) == "sim";
}

}  // namespace

int main(int argc, char** argv) {
  // The windows would otherwise reach this machine's keyboards and ports.
  if (argc < 5 || !OnSimulatedPlatform()) {
    std::cerr << kUsage;
    return 2;
  }
  QApplication::setAttribute(Qt::AA_Use96Dpi, true);
  QApplication app(argc, argv);
  // The editor remembers recent files for the user; none of that is the builder's to keep.
  const QTemporaryDir user;
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, user.path());

  const QString version = QString::fromLocal8Bit(argv[1]);
  const QString programDirectory = QString::fromLocal8Bit(argv[2]);
  const QString output = QString::fromLocal8Bit(argv[3]);
  std::vector<std::filesystem::path> chapters(argv + 4, argv + argc);
  try {
    const auto menus = lavrix::manual::MenuTitlesOfItems();
    const lavrix::manual::DirectiveTexts texts{
        version.toStdString(), lavrix::manual::ModelsTable([&](std::string_view item) {
          const auto title = menus.find(item);
          return title == menus.end() ? std::string{} : title->second;
        }),
        lavrix::manual::ImportsTable(), &lavrix::manual::CliHelp};
    const auto source = lavrix::manual::ReadChapters(chapters, texts);
    // Any function of the platform library: the other libraries lie beside it.
    const auto pictures = lavrix::manual::TakeWindowPictures(
        programDirectory, reinterpret_cast<const void*>(&VelmarSimAttach));
    QSaveFile pdf(output);
    if (!pdf.open(QIODevice::WriteOnly)) throw std::runtime_error(pdf.errorString().toStdString());
    lavrix::manual::WriteManualPdf(source, pictures, version, pdf);
    if (!pdf.commit()) throw std::runtime_error(pdf.errorString().toStdString());
  } catch (const std::exception& error) {
    std::cerr << "manual_builder: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
