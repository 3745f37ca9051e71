#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace lavrix {

// The exports of the device library dorvel_32 that the keyboard test uses, with their own
// arguments and results. Every call gives nullopt when the library or that entry is missing;
// for exports without a result, true stands for "called".
class DorvelCalls {
 public:
  virtual ~DorvelCalls() = default;

  virtual std::optional<std::int32_t> OpenDorvel() = 0;
  virtual std::optional<std::uint32_t> CloseDorvel() = 0;
  virtual std::optional<std::uint8_t> IsDorvelUsbOn() = 0;
  virtual std::optional<std::int32_t> TxKbd(std::int32_t byte) = 0;

  virtual std::optional<std::int32_t> DispStr(const std::string& text) = 0;
  virtual std::optional<bool> GoToXY(std::int32_t x, std::int32_t y) = 0;
  virtual std::optional<bool> FormFeed() = 0;
  virtual std::optional<std::int32_t> LcdSetBright(std::int32_t level) = 0;
  virtual std::optional<bool> ModoCursor(std::int32_t mode) = 0;

  virtual std::optional<bool> BeepOn(std::int32_t on) = 0;
  virtual std::optional<bool> BeepKeyOn(std::int32_t on) = 0;
  virtual std::optional<std::int32_t> KeyboardOnOff(std::int32_t on) = 0;
  virtual std::optional<std::int32_t> AutoRepeatOnOff(std::int32_t on) = 0;
  virtual std::optional<std::int32_t> ShowFirmCheckSum(std::int32_t on) = 0;
  virtual std::optional<bool> Reset() = 0;

  virtual std::optional<bool> SetNumL(std::int32_t on) = 0;
  virtual std::optional<bool> SetCapsL(std::int32_t on) = 0;

  virtual std::optional<bool> SetCard(std::int32_t on) = 0;
  virtual std::optional<std::int32_t> CardTrackOnOff(std::int32_t on, std::int32_t track) = 0;
  // GetMCRBuf: the card text up to its first 0 byte.
  virtual std::optional<std::string> GetMCRBuf() = 0;
  virtual std::optional<std::uint32_t> GetMCRMsg() = 0;
  virtual std::optional<bool> SetEcho(std::int32_t on, std::int32_t mask) = 0;
  virtual std::optional<bool> SetOpKey(std::int32_t on) = 0;
  virtual std::optional<std::uint8_t> ReadOpKey() = 0;
};

}  // namespace lavrix
