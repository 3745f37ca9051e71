#pragma once

namespace lavrix {

// Whether a Dorvel (by the ids its library accepts) or Ilvar keyboard is on the USB bus but
// none of them may be opened by this user; false when the listing faults.
bool UsbKeyboardWithoutPermission();

}  // namespace lavrix
