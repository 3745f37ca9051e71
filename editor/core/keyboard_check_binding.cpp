/*
 * Implements the keyboard check by calling entries of the libraries dorvel_32, Ilvar and Varno by
 * name through LazyLibrary. Any entry that cannot be found gives nullopt. The AT exchange and its
 * result both go through Varno, so LastAtRead describes the last ExchangeAtByte.
 */
#include "core/keyboard_check_binding.h"

#include <chrono>
#include <thread>

#include "core/usb_keyboard_access.h"

namespace lavrix {
namespace {

using IsUsbOnEntry = std::uint8_t();
using TxKbdEntry = void(std::int32_t);
using RxKbdEntry = std::int32_t();
using ReadResultEntry = std::int32_t();

std::optional<bool> AskUsb(LazyLibrary& library, std::string_view name) {
  auto* entry = library.Function<IsUsbOnEntry>(name);
  if (!entry) return std::nullopt;
  // Any nonzero byte counts as connected.
  return entry() != 0;
}

}  // namespace

KeyboardCheckBinding::KeyboardCheckBinding(const void* besideAddress)
    : dorvel_("dorvel_32", besideAddress),
      ilvar_("Ilvar", besideAddress),
      varno_("Varno", besideAddress) {}

std::optional<bool> KeyboardCheckBinding::IsDorvelUsbOn() {
  return AskUsb(dorvel_, "IsDorvelUsbOn");
}

std::optional<bool> KeyboardCheckBinding::IsIlvarUsbOn() {
  return AskUsb(ilvar_, "IsIlvarUsbOn");
}

std::optional<std::uint8_t> KeyboardCheckBinding::ExchangeAtByte(std::uint8_t byte) {
  auto* send = varno_.Function<TxKbdEntry>("TxKbd");
  auto* receive = varno_.Function<RxKbdEntry>("RxKbd");
  // Both entries are looked up before anything is sent, so a missing RxKbd means no byte goes out.
  if (!send || !receive) return std::nullopt;
  send(byte);
  // RxKbd's 32-bit result is cut to its low byte; LastAtRead tells whether that byte is fresh.
  return static_cast<std::uint8_t>(receive());
}

std::optional<AtRead> KeyboardCheckBinding::LastAtRead() {
  auto* result = varno_.Function<ReadResultEntry>("ResultadoLeitura");
  if (!result) return std::nullopt;
  // Only 1 and 2 have their own meaning; any other result is reported as Stale.
  switch (result()) {
    case 1:
      return AtRead::Fresh;
    case 2:
      return AtRead::Busy;
    default:
      return AtRead::Stale;
  }
}

bool KeyboardCheckBinding::UsbKeyboardDenied() {
  return UsbKeyboardWithoutPermission();
}

void KeyboardCheckBinding::Pause(int milliseconds) {
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

}  // namespace lavrix
