#pragma once

#include <QMainWindow>
#include <QObject>
#include <functional>
#include <memory>

#include "core/editor_state.h"
#include "core/editor_view.h"
#include "window/document_history.h"
#include "window/old_file_dialog.h"

namespace lavrix {

// The "&Importar" command: an old layout file read into the current layout.
class ImportCommand : public QObject {
  Q_OBJECT

 public:
  // Connects itself to the menu item `Importar`. The import is one undo step, once
  // `mayReplace` allowed it.
  ImportCommand(QMainWindow& window, EditorState& state, EditorView& view, DocumentHistory& history,
                std::function<bool()> mayReplace, std::shared_ptr<OldFileDialog> files);

  void Importar_Click();

 private:
  // Reads the chosen old file into the layout; false when it cannot be read as chosen.
  bool ApplyChosenFile(std::int16_t kind);

  QMainWindow& window_;
  EditorState& state_;
  EditorView& view_;
  DocumentHistory& history_;
  std::function<bool()> mayReplace_;
  std::shared_ptr<OldFileDialog> files_;
};

}  // namespace lavrix
