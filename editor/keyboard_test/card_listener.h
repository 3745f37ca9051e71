#pragma once

#include <functional>

#include "keyboard_test/card_read.h"
#include "keyboard_test/dorvel_calls.h"

namespace lavrix {

// Listens to the library's card message and fetches each card with GetMCRBuf.
class CardListener {
 public:
  using Handler = std::function<void(const CardRead&)>;
  // The handler runs in the thread that captured the card, while the library holds its lock:
  // it must return quickly and must not wait for another caller of the library.
  CardListener(DorvelCalls& dorvel, Handler handler);
  // Once this returns, the handler is not called again.
  ~CardListener();
  CardListener(const CardListener&) = delete;
  CardListener& operator=(const CardListener&) = delete;

  // False when the library is missing or has not registered its message (not opened).
  bool Listening() const { return id_ > 0; }

 private:
  int id_ = 0;
};

}  // namespace lavrix
