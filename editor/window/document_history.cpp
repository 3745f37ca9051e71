/*
 * Keeps a QUndoStack in which each user action is one step, holding snapshots of the whole
 * document from before and after the action. Record takes the snapshots around the action and
 * pushes a step only when they differ; undo and redo restore one snapshot over the other. The
 * caption's changed mark combines the stack's clean state with a flag for changes kept outside the
 * stack.
 */
#include "window/document_history.h"

#include <QUndoCommand>

#include "core/document_snapshot.h"
#include "keys/document_restore.h"
#include "window/qt_text.h"

namespace lavrix {
namespace {

// One user action, as the document before and after it.
class SnapshotStep : public QUndoCommand {
 public:
  SnapshotStep(EditorState& state, EditorView& view, DocumentSnapshot before,
               DocumentSnapshot after)
      : state_(state), view_(view), before_(std::move(before)), after_(std::move(after)) {}

  void undo() override { RestoreDocument(state_, view_, after_, before_); }

  void redo() override {
    // The action itself has run already when the step is pushed.
    if (std::exchange(done_, false)) return;
    RestoreDocument(state_, view_, before_, after_);
  }

 private:
  EditorState& state_;
  EditorView& view_;
  DocumentSnapshot before_;
  DocumentSnapshot after_;
  bool done_ = true;
};

}  // namespace

DocumentHistory::DocumentHistory(QMainWindow& window, EditorState& state, EditorView& view)
    : QObject(&window), window_(window), state_(state), view_(view) {
  connect(&stack_, &QUndoStack::indexChanged, this, &DocumentHistory::ShowChanged);
}

void DocumentHistory::Record(const std::function<void()>& action) {
  if (recording_) return;
  DocumentSnapshot before = TakeSnapshot(state_);
  recording_ = true;
  action();
  recording_ = false;
  DocumentSnapshot after = TakeSnapshot(state_);
  // An action that changed nothing leaves no empty step on the stack.
  if (after == before) return;
  stack_.push(new SnapshotStep(state_, view_, std::move(before), std::move(after)));
}

bool DocumentHistory::MayUndoOrRedo() const {
  return !recording_ && MayEdit(state_);
}

void DocumentHistory::Undo() {
  if (MayUndoOrRedo()) stack_.undo();
}

void DocumentHistory::Redo() {
  if (MayUndoOrRedo()) stack_.redo();
}

void DocumentHistory::MarkChanged() {
  changedBesideSteps_ = true;
  ShowChanged();
}

void DocumentHistory::MarkUnchanged() {
  changedBesideSteps_ = false;
  stack_.setClean();
  ShowChanged();
}

void DocumentHistory::Forget() {
  stack_.clear();
  MarkUnchanged();
}

void DocumentHistory::ShowChanged() {
  // A change made outside the stack keeps the layout marked as changed, even after undoing back to
  // the clean point.
  state_.LayoutChanged = changedBesideSteps_ || !stack_.isClean();
  window_.setWindowTitle(ToQString(CaptionText(state_.Caption, state_.LayoutChanged)));
}

}  // namespace lavrix
