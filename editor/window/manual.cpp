#include "window/manual.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace lavrix {
namespace {

constexpr char kManualName[] = "Manual Lavrix.pdf";

}  // namespace

QString FindManual(const QString& programDirectory, const QString& systemManual) {
  const QDir program(programDirectory);
  const QString candidates[]{
      program.filePath(kManualName),
      QDir::cleanPath(program.filePath(LAVRIX_INSTALLED_MANUAL_FOLDER) + '/' + kManualName),
      systemManual,
  };
  for (const QString& path : candidates) {
    if (QFileInfo(path).isFile()) return path;
  }
  return {};
}

void OpenManual(const QString& path) {
  // The desktop would report a missing file in a window of its own.
  if (!QFileInfo(path).isFile()) return;
  QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

}  // namespace lavrix
