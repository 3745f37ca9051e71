/*
 * Runs a keyboard write from the window. It plans the write for the current model and runs it
 * against Varno, while supplying the progress bar, event pumping, blocking pauses and message
 * boxes that the run calls back into.
 */
#include "window/write_keyboard.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QThread>

#include "core/about_texts.h"
#include "window/qt_text.h"

namespace lavrix {

KeyboardWriter::KeyboardWriter(VarnoCalls& varno, WriteProgressBar& progress, QWidget& window,
                               KeyboardCheckCalls* keyboards)
    : varno_(varno), progress_(progress), window_(window), keyboards_(keyboards) {}

void KeyboardWriter::WriteKeyboard(const EditorState& state) {
  if (writing_) return;
  const WritePlan plan = PlanWrite(state.CurrentModel, state.LayoutCodes);
  // A model with no plan returns with nothing sent and no message.
  if (plan.empty()) return;
  writing_ = true;
  // The guard's destructor clears writing_ on every way out of RunWrite, including an exception.
  const struct WriteEnded {
    bool& writing;
    ~WriteEnded() { writing = false; }
  } ended{writing_};
  RunWrite(plan, state.LayoutCodes, varno_, *this, keyboards_);
}

void KeyboardWriter::ProcessEvents() {
  QCoreApplication::processEvents();
}

void KeyboardWriter::SetProgress(double value) {
  progress_.SetProgress(value);
}

void KeyboardWriter::Pause(int milliseconds) {
  QThread::msleep(static_cast<unsigned long>(milliseconds));
}

void KeyboardWriter::ShowMessage(const WriteMessage& message) {
  QMessageBox box(message.failed ? QMessageBox::Warning : QMessageBox::NoIcon, kProductName,
                  ToQString(message.text), QMessageBox::Ok, &window_);
  box.exec();
}

}  // namespace lavrix
