#include "window/file_error_reason.h"

#include <QFileInfo>
#include <cerrno>
#include <string>

#include "core/system_reason.h"
#include "window/qt_text.h"

namespace lavrix {

QString FileErrorReason(const QFileDevice& file, int systemError) {
  // Qt refuses a folder with a text of its own, not the system's.
  if (QFileInfo(file.fileName()).isDir()) return ToQString(SystemReason(EISDIR));
  const std::string told = ToStdString(file.errorString());
  const std::string reason = SystemReasonOfText(told);
  if (reason != told || systemError == 0) return ToQString(reason);
  return ToQString(SystemReason(systemError));
}

}  // namespace lavrix
