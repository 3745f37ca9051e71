#pragma once

#include <QMainWindow>
#include <QObject>
#include <QUndoStack>
#include <functional>

#include "core/editor_state.h"
#include "core/editor_view.h"

namespace lavrix {

// The undo steps of the layout and its changed flag, shown in the window's caption.
class DocumentHistory : public QObject {
  Q_OBJECT

 public:
  DocumentHistory(QMainWindow& window, EditorState& state, EditorView& view);

  QUndoStack& Stack() { return stack_; }

  // Runs one user action; if it changed the document, that is one undo step and the layout is
  // marked changed. An action that comes while another runs (through the events an import lets
  // in) does nothing, so that it cannot land inside the other's step.
  void Record(const std::function<void()>& action);
  // Whether an action is running.
  bool Busy() const { return recording_; }
  // Undo and Redo, refused while an action runs or editing is.
  bool MayUndoOrRedo() const;
  void Undo();
  void Redo();
  // A change no undo takes back (the model, the protection to save): the layout is changed.
  void MarkChanged();
  // The layout is as its file, or new: after Open, Save, Save As and New.
  void MarkUnchanged();
  // Open: the steps before belong to another layout.
  void Forget();

 private:
  void ShowChanged();

  QMainWindow& window_;
  EditorState& state_;
  EditorView& view_;
  QUndoStack stack_;
  // A change since the clean point that is not on the stack.
  bool changedBesideSteps_ = false;
  bool recording_ = false;
};

}  // namespace lavrix
