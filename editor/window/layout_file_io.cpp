/*
 * Moves layout files between disk and the editor. Reading opens the file, refuses one over the
 * size limit, reads it whole and hands the bytes to the layout parser, turning every failure into
 * one message that names the file. Saving writes through a QSaveFile, so the target is replaced
 * only after a complete write.
 */
#include "window/layout_file_io.h"

#include <QFile>
#include <QSaveFile>
#include <cerrno>

#include "window/file_error_reason.h"
#include "window/qt_text.h"

namespace lavrix {
namespace {

QString ReadFailure(const QString& path, const QString& reason) {
  return QString("Não foi possível ler o arquivo\n%1\n\n%2\n\nO layout atual foi mantido.")
      .arg(path, reason);
}

}  // namespace

std::variant<LayoutFile, QString> ReadLayoutFileAt(const QString& path) {
  QFile file(path);
  // errno is cleared before each file call so that FileErrorReason sees only the error that call
  // set, not one left over from an earlier call.
  errno = 0;
  if (!file.open(QIODevice::ReadOnly)) return ReadFailure(path, FileErrorReason(file, errno));
  // The size is checked before readAll, so an oversized file is never loaded into memory.
  if (file.size() > static_cast<qint64>(kLargestLayoutFileSize)) {
    return ReadFailure(path, "O arquivo é grande demais para ser um layout.");
  }
  errno = 0;
  const QByteArray bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) return ReadFailure(path, FileErrorReason(file, errno));
  auto read = ReadLayoutFile(std::string_view(bytes.constData(), bytes.size()));
  if (const auto* error = std::get_if<LayoutReadError>(&read)) {
    return ReadFailure(path, ToQString(DescribeReadError(*error)));
  }
  return std::get<LayoutFile>(std::move(read));
}

std::optional<QString> SaveLayoutTextAt(const QString& path, std::string_view text) {
  QSaveFile file(path);
  errno = 0;
  // The flush is checked on its own: commit() misses a write error that only the flush meets,
  // and would put the cut file in place.
  const bool saved = file.open(QIODevice::WriteOnly) &&
                     file.write(text.data(), static_cast<qint64>(text.size())) ==
                         static_cast<qint64>(text.size()) &&
                     file.flush() && file.commit();
  if (saved) return std::nullopt;
  return QString("Não foi possível salvar o arquivo\n%1\n\n%2")
      .arg(path, FileErrorReason(file, errno));
}

}  // namespace lavrix
