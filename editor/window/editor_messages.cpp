/*
 * Shows an editor message by passing its text, caption and icon to the platform's message boxes.
 */
#include "window/editor_messages.h"

namespace lavrix {

void ShowMessage(std::string_view text, std::string_view caption,
                 velmar::platform::MessageIcon icon) {
  velmar::platform::messageBoxes().show(text, caption, icon);
}

}  // namespace lavrix
