#pragma once

#include <QIODevice>
#include <QString>

#include "chapter_source.h"
#include "window_pictures.h"

namespace lavrix::manual {

// The manual as a PDF on A4: a title page, the contents with each chapter's page, then each
// chapter from a new page; every page after the title numbered.
void WriteManualPdf(const ManualSource& source, const Pictures& pictures, const QString& version,
                    QIODevice& out);

}  // namespace lavrix::manual
