#include "keyboard_test/card_listener.h"

#include "platform/platform.h"

namespace lavrix {

CardListener::CardListener(DorvelCalls& dorvel, Handler handler) {
  const std::optional<std::uint32_t> message = dorvel.GetMCRMsg();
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

}  // namespace lavrix
