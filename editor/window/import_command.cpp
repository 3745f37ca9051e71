#include "window/import_command.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <vector>

#include "import/import_layout.h"
#include "import/old_layout.h"
#include "keys/layout_document.h"
#include "window/form_importar.h"
#include "window/qt_text.h"

namespace lavrix {

ImportCommand::ImportCommand(QMainWindow& window, EditorState& state, EditorView& view,
                             DocumentHistory& history, std::function<bool()> mayReplace,
                             std::shared_ptr<OldFileDialog> files)
    : QObject(&window),
      window_(window),
      state_(state),
      view_(view),
      history_(history),
      mayReplace_(std::move(mayReplace)),
      files_(files ? std::move(files) : std::make_shared<SystemOldFileDialog>()) {
  if (auto* item = window_.findChild<QAction*>("Importar")) {
    connect(item, &QAction::triggered, this, &ImportCommand::Importar_Click);
  }
}

void ImportCommand::Importar_Click() {
  if (!mayReplace_()) return;
  state_.ImportKind = kNoImportKind;
  {
    FormImportar dialog(state_, *files_, &window_);
    dialog.exec();
  }
  const std::int16_t kind = state_.ImportKind;
  if (kind == kNoImportKind) return;
  history_.Record([this, kind] {
    // An ANSU AT layout may not be saved; undo and redo take the switch along.
    if (ApplyChosenFile(kind)) EnableSaving(state_, view_, kind != kAnsuImportKind);
  });
}

bool ImportCommand::ApplyChosenFile(std::int16_t kind) {
  // The file is read whole before anything changes: one that is gone or has changed length
  // since it was chosen ends the import with the layout as it was.
  QFile file(ToQString(state_.ImportFileName));
  if (!file.open(QIODevice::ReadOnly)) return false;
  const QByteArray content = file.readAll();
  const std::vector<std::uint8_t> bytes(content.begin(), content.end());
  const auto processEvents = [] { QCoreApplication::processEvents(); };
  return ApplyOldLayout(state_, view_, kind, bytes, processEvents);
}

}  // namespace lavrix
