#pragma once

#include <QFileDevice>
#include <QString>

namespace lavrix {

// Why the last operation on `file` failed, as the user reads it (see SystemReason).
// `systemError` is errno as the failed call left it, with errno cleared before the call: Qt
// does not always pass the system's reason on.
QString FileErrorReason(const QFileDevice& file, int systemError);

}  // namespace lavrix
