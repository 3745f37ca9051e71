#pragma once

#include <cstdint>
#include <optional>

namespace lavrix {

// How Varno's last exchange with the AT port went.
enum class AtRead {
  Fresh,  // a byte came within the wait: something answered
  Stale,  // nothing came; the byte read is what the data port last held
  Busy,   // the controller stayed busy and the byte was not sent
};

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
  // Varno's ResultadoLeitura: how that exchange went.
  virtual std::optional<AtRead> LastAtRead() = 0;
  virtual void Pause(int milliseconds) = 0;
  // Whether a keyboard of the family is on the USB bus but this process may not open it.
  virtual bool UsbKeyboardDenied() = 0;
};

}  // namespace lavrix
