/*
 * Emulates the Ilvar keyboard's EEPROM programming over USB: a begin report copies the current
 * image into a pending buffer, block reports overwrite slices of it, and an end report commits it
 * only when its sum matches ilvar::imageSum of the pending image. Counters of committed, rejected
 * and unknown reports feed stateText.
 */
#include "virtual_keyboards/usb_ilvar_keyboard.h"
#include "virtual_keyboards/state_text.h"

#include <algorithm>

namespace velmar::sim {
namespace {

constexpr std::size_t kCommandByte = 1;
constexpr std::size_t kDataStart = 2;

}  // namespace

UsbIlvarKeyboard::UsbIlvarKeyboard(const Eeprom& eeprom) : eeprom_(eeprom) {}

DeviceChanges UsbIlvarKeyboard::receive(std::span<const std::uint8_t> report) {
  // Wrong-length reports share the unknown counter with unknown command codes.
  if (report.size() != ilvar::kReportLength) {
    ++unknownReports_;
    return {.state = true};
  }
  // Data starts right after the command byte.
  const auto data = report.subspan(kDataStart);
  switch (report[kCommandByte]) {
    case ilvar::kPresence:
      return {};
    case ilvar::kBegin:
      pending_ = eeprom_;
      programming_ = true;
      return {.state = true};
    case ilvar::kBlock: {
      const std::size_t block = data[0];
      if (!programming_ || block >= ilvar::kBlockCount) return {};
      // Block n lands at offset n * ilvar::kBlockSize of the pending image.
      std::copy_n(data.begin() + 1, ilvar::kBlockSize,
                  pending_.begin() + block * ilvar::kBlockSize);
      return {};
    }
    case ilvar::kEnd: {
      // The sum is sent high byte first: bytes 0x12, 0x34 give 0x1234.
      const auto sum = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
      // Whatever the outcome, the keyboard waits for a new begin afterwards.
      const bool accepted = programming_ && sum == ilvar::imageSum(pending_);
      programming_ = false;
      if (!accepted) {
        ++rejectedPrograms_;
        return {.state = true};
      }
      eeprom_ = pending_;
      ++programmed_;
      return {.eeprom = true, .state = true};
    }
    default:
      ++unknownReports_;
      return {.state = true};
  }
}

std::string UsbIlvarKeyboard::stateText() const {
  StateText state;
  state.number("programmed", programmed_);
  state.number("rejected_programs", rejectedPrograms_);
  state.number("unknown_reports", unknownReports_);
  state.flag("programming", programming_);
  return state.text();
}

}  // namespace velmar::sim
