/*
 * Shows the file dialog that picks one existing old layout file. It starts in the given folder
 * with the default old file name selected, and returns the chosen path or nullopt on cancel.
 */
#include "window/old_file_dialog.h"

#include <QFileDialog>

#include "import/old_layout.h"
#include "window/qt_text.h"

namespace lavrix {

std::optional<QString> SystemOldFileDialog::Choose(const QString& initialDirectory,
                                                   QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilter(ToQString(kOldLayoutFilter));
  dialog.setDefaultSuffix("bin");
  dialog.setDirectory(initialDirectory);
  dialog.selectFile(ToQString(kOldLayoutFileName));
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().constFirst();
}

}  // namespace lavrix
