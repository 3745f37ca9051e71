/*
 * Registers a handler for the Dorvel library's card message; on that message it fetches the card
 * text with GetMCRBuf and hands it on with the message's length argument. CardWatch keeps one such
 * listener under a mutex, so StartCardWatch's command and Stop never act on it at once, and once
 * stopped no new listener starts.
 */
#include "keyboard_test/card_listener.h"

#include "platform/platform.h"

namespace lavrix {

CardListener::CardListener(DorvelCalls& dorvel, Handler handler) {
  const std::optional<std::uint32_t> message = dorvel.GetMCRMsg();
  // No message id (library missing) or id 0 (not registered) leaves id_ at 0, so Listening reports
  // false.
  if (!message || *message == 0) return;
  id_ = velmar::platform::windowMessages().addListener(
      [&dorvel, handler = std::move(handler), message = *message](
          std::uint32_t received, std::uintptr_t length, std::intptr_t) {
        if (received != message) return;
        if (std::optional<std::string> text = dorvel.GetMCRBuf()) {
          handler(CardRead{static_cast<std::size_t>(length), std::move(*text)});
        }
      });
}

CardListener::~CardListener() {
  if (id_ > 0) velmar::platform::windowMessages().removeListener(id_);
}

void CardWatch::Stop() {
  std::lock_guard lock(mutex_);
  stopped_ = true;
  listener_.reset();
}

TestCommand StartCardWatch(std::shared_ptr<CardWatch> watch, CardListener::Handler handler) {
  return {"GetMCRMsg()", [watch, handler](DorvelCalls& dorvel, HostKeyboard&) {
            std::lock_guard lock(watch->mutex_);
            if (watch->stopped_) return std::string("parado");
            watch->listener_.emplace(dorvel, handler);
            if (watch->listener_->Listening()) return std::string("cartões ouvidos");
            // GetMCRMsg is asked again to tell the failures apart: a value (zero) means the
            // library is there but closed.
            return dorvel.GetMCRMsg() ? std::string("mensagem não registrada: dorvel_32 fechada")
                                      : std::string(kDorvelMissing);
          }};
}

}  // namespace lavrix
