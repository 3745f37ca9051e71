/*
 * Checks for an active modal widget every 20 ms. It grabs the first one it sees and closes each
 * one.
 */
#include "modal_watch.h"

#include <QApplication>
#include <QWidget>

namespace lavrix::manual {

ModalWatch::ModalWatch() {
  QObject::connect(&timer_, &QTimer::timeout, [this] { Look(); });
  timer_.start(20);
}

void ModalWatch::Look() {
  QWidget* modal = QApplication::activeModalWidget();
  if (!modal) return;
  if (first_.isNull()) first_ = modal->grab().toImage();
  modal->close();
}

}  // namespace lavrix::manual
