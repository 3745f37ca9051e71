#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "keyboard_test/card_read.h"
#include "keyboard_test/dorvel_calls.h"
#include "keyboard_test/keyboard_commands.h"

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

// A card listener started by a command of the test session, so that its caller never waits for
// the library's lock; it listens until Stop or until the last owner lets it go.
class CardWatch {
 public:
  void Stop();

 private:
  friend TestCommand StartCardWatch(std::shared_ptr<CardWatch> watch,
                                    CardListener::Handler handler);
  std::mutex mutex_;
  std::optional<CardListener> listener_;
  bool stopped_ = false;
};

// GetMCRMsg, then a listener on that message; the result says whether it listens.
TestCommand StartCardWatch(std::shared_ptr<CardWatch> watch, CardListener::Handler handler);

}  // namespace lavrix
