/*
 * Sends keyboard commands over whichever link is up: a USB report when UsbLinkUp holds, otherwise
 * bytes on the AT port inside one AtSequence. On AT, command bytes go out outside display-data
 * mode and display bytes inside it. Each framed send steps out of or into that mode around its
 * bytes, then restores the mode recorded in DisplayMode.
 */
#include "dorvel/command_framing.h"

#include "dorvel/library_state.h"
#include "dorvel/transport/at_port.h"

namespace velmar::dorvel {
namespace {

constexpr std::uint8_t kEnterDisplayMode = 0xE7;
constexpr std::uint8_t kLeaveDisplayMode = 0xE8;

}  // namespace

std::int32_t SendUsbCommand(std::uint8_t command, std::span<const std::uint8_t> data) {
  return SendReport(MakeReport(command, data)) == 0 ? 1 : 0;
}

// Returns 0 without sending anything when the USB link is down; there is no AT fallback here.
std::int32_t UsbOnlyCommand(std::uint8_t command, std::initializer_list<std::uint8_t> data) {
  if (!UsbLinkUp()) return 0;
  return SendUsbCommand(command, data);
}

void SendCommandFramed(std::span<const std::uint8_t> bytes) {
  LibraryState& library = state();
  AtSequence sequence;
  // DisplayMode is read but never changed here, so the keyboard ends in the same mode it started
  // in.
  if (library.DisplayMode) SendKbdByte(kLeaveDisplayMode);
  for (std::uint8_t byte : bytes)
    SendKbdByte(byte);
  if (library.DisplayMode) SendKbdByte(kEnterDisplayMode);
}

void SendDataFramed(std::span<const std::uint8_t> bytes) {
  LibraryState& library = state();
  AtSequence sequence;
  if (!library.DisplayMode) SendKbdByte(kEnterDisplayMode);
  for (std::uint8_t byte : bytes)
    SendKbdByte(byte);
  if (!library.DisplayMode) SendKbdByte(kLeaveDisplayMode);
}

void SwitchCommand(std::uint8_t usbCommand, std::int32_t on, std::uint8_t atOn,
                   std::uint8_t atOff) {
  if (UsbLinkUp()) {
    SendUsbCommand(usbCommand, {Switch(on)});
  } else {
    SendCommandFramed({on ? atOn : atOff});
  }
}

void DisplayAction(std::uint8_t usbCommand, std::uint8_t atByte) {
  if (UsbLinkUp()) {
    SendUsbCommand(usbCommand);
  } else {
    SendDataFramed({atByte});
  }
}

}  // namespace velmar::dorvel
