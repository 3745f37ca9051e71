#pragma once

#include <QString>

namespace lavrix {

// The user manual's place on a system installed under /usr.
inline constexpr char kManualPath[] = "/usr/share/doc/lavrix/Manual Lavrix.pdf";

// The first manual that exists: beside the program (the build tree), where an installation puts
// it, found from the program's folder so that a moved prefix still finds it, then
// `systemManual`. Empty when there is none.
QString FindManual(const QString& programDirectory, const QString& systemManual = kManualPath);

// Asks the desktop to open the manual in its PDF viewer. A missing manual, or no viewer for
// it, leaves everything as it was, without a message.
void OpenManual(const QString& path);

}  // namespace lavrix
