#pragma once

#include "core/keyboard_check_calls.h"

namespace lavrix {

enum class KeyboardCheck {
  Answered,      // a keyboard would receive the write
  NoneAnswered,  // none did: the write would go to nothing
  NotChecked,    // an entry the check needs is missing; the write runs as it always did
};

// Asks in the order Varno chooses its transport: a Dorvel keyboard on USB, an Ilvar keyboard,
// then an AT keyboard, which gets the echo command; any byte that comes back counts, and a
// controller too busy to take the echo is asked once more after 30 ms.
KeyboardCheck CheckKeyboard(KeyboardCheckCalls& calls);

}  // namespace lavrix
