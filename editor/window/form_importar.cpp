/*
 * Builds the import dialog from the OldLayoutButtons table, placing each row's button under the
 * Normal or the Cruzada frame according to its frame value. A click asks OldFileDialog for a file,
 * starting in the editor's initial directory, and takes the file only when its size equals that
 * row's fileLength. On success the chosen path and the row's kind go into the shared state, and
 * the dialog is accepted for its caller to read.
 */
#include "window/form_importar.h"

#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/qt_text.h"

namespace lavrix {

FormImportar::FormImportar(EditorState& state, OldFileDialog& files, QWidget* parent)
    : QDialog(parent), state_(state), files_(files) {
  setObjectName("FormImportar");
  setWindowTitle(ToQString(kImportDialogTitle));
  auto* normal = new QGroupBox("Normal", this);
  normal->setObjectName("Frame1");
  auto* cruzada = new QGroupBox("Cruzada", this);
  cruzada->setObjectName("Frame2");
  auto* normalColumn = new QVBoxLayout(normal);
  auto* cruzadaColumn = new QVBoxLayout(cruzada);
  cruzadaColumn->setAlignment(Qt::AlignTop);
  for (const OldLayoutButton& row : OldLayoutButtons()) {
    const bool isNormal = row.frame == ImportFrame::Normal;
    auto* button = new QPushButton(ToQString(row.caption), isNormal ? normal : cruzada);
    // Object names follow the row's button number, so button 3 becomes Command3.
    button->setObjectName(QString("Command%1").arg(row.button));
    button->setAutoDefault(false);
    (isNormal ? normalColumn : cruzadaColumn)->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, &row] { Command_Click(row); });
  }
  auto* frames = new QHBoxLayout(this);
  frames->addWidget(normal);
  frames->addWidget(cruzada);
}

void FormImportar::Command_Click(const OldLayoutButton& row) {
  const std::optional<QString> path =
      files_.Choose(QString::fromStdString(state_.InitialDirectory), this);
  // A cancelled dialog or a name that names no file ends the click: the dialog stays.
  if (!path) return;
  const QFileInfo file(*path);
  if (!file.isFile()) return;
  // A wrong size shows a warning and leaves the dialog open for another try.
  if (file.size() != static_cast<qint64>(row.fileLength)) {
    QMessageBox box(QMessageBox::Warning, ToQString(kWrongLengthTitle), ToQString(kWrongLengthText),
                    QMessageBox::Ok, this);
    box.exec();
    return;
  }
  state_.ImportFileName = ToStdString(*path);
  state_.ImportKind = row.kind;
  accept();
}

}  // namespace lavrix
