#pragma once

#include <cstdint>

namespace velmar::platform::native {

// Where the keys typed on a held keyboard port go, as evdev KEY_* codes.
class KeySink {
 public:
  virtual ~KeySink() = default;
  virtual void key(std::uint16_t code, bool down) = 0;
};

}  // namespace velmar::platform::native
