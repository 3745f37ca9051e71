#pragma once

#include <cstdint>
#include <optional>

namespace lavrix {

// The library entries that tell, before a write, whether a keyboard would receive it; each
// gives nullopt when its library or entry is missing.
class KeyboardCheckCalls {
 public:
  virtual ~KeyboardCheckCalls() = default;
  // dorvel_32's IsDorvelUsbOn, which looks on the bus again when the link is down.
  virtual std::optional<bool> IsDorvelUsbOn() = 0;
  // Ilvar's IsIlvarUsbOn.
  virtual std::optional<bool> IsIlvarUsbOn() = 0;
  // Varno's TxKbd of `byte`, then the byte of one RxKbd.
  virtual std::optional<std::uint8_t> ExchangeAtByte(std::uint8_t byte) = 0;
};

}  // namespace lavrix
