#pragma once

#include <QImage>
#include <QTimer>

namespace lavrix::manual {

// Plays the user in modal windows while it lives: each one that comes up is closed, so nothing
// waits on a click; the first is kept as it looked.
class ModalWatch {
 public:
  ModalWatch();

  const QImage& First() const { return first_; }

 private:
  void Look();

  QTimer timer_;
  QImage first_;
};

}  // namespace lavrix::manual
