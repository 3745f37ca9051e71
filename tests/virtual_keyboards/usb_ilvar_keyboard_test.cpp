/*
 * Tests the simulated USB keyboard's programming exchange: a begin report, numbered blocks of a
 * new image, then an end report carrying a 16-bit sum, with the EEPROM replaced only when the sum
 * matches. The fixture builds two images that differ at every byte, so a result shows where each
 * byte came from. It drives the keyboard only through receive and reads its counters and flags
 * from the state text. The order matters: blocks and the end count only after a begin.
 */
#include "virtual_keyboards/usb_ilvar_keyboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/virtual_keyboards/state_lines.h"

namespace velmar::sim {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::stateValue;

// Each byte is first plus its index, wrapping at 256. For example, first = 0x80 gives 0x80, 0x81,
// …, 0xFF, 0x00, so images started 0x80 apart differ at every position.
UsbIlvarKeyboard::Eeprom imageStartingAt(std::uint8_t first) {
  UsbIlvarKeyboard::Eeprom image{};
  for (std::size_t i = 0; i < image.size(); ++i)
    image[i] = static_cast<std::uint8_t>(first + i);
  return image;
}

// Byte 0 stays 0 as the report id, the command goes in byte 1 and the data from byte 2 on. The
// data must fit in kReportLength - 2 bytes.
Bytes report(std::uint8_t command, const Bytes& data = {}) {
  Bytes bytes(ilvar::kReportLength, 0);
  bytes[1] = command;
  std::copy(data.begin(), data.end(), bytes.begin() + 2);
  return bytes;
}

// The sum goes big-endian, so 0x1234 becomes the data bytes 0x12, 0x34.
Bytes endReport(std::uint16_t sum) {
  return report(ilvar::kEnd, {static_cast<std::uint8_t>(sum >> 8), static_cast<std::uint8_t>(sum)});
}

class SimUsbIlvarKeyboardTest : public ::testing::Test {
 protected:
  void begin() { keyboard.receive(report(ilvar::kBegin)); }
  // The data is the block number followed by that block's kBlockSize bytes, taken from number *
  // kBlockSize in the image.
  void sendBlock(std::size_t number, const UsbIlvarKeyboard::Eeprom& image) {
    Bytes data{static_cast<std::uint8_t>(number)};
    const auto first = image.begin() + number * ilvar::kBlockSize;
    data.insert(data.end(), first, first + ilvar::kBlockSize);
    keyboard.receive(report(ilvar::kBlock, data));
  }
  std::optional<std::string> state(std::string_view name) const {
    return stateValue(keyboard.stateText(), name);
  }

  const UsbIlvarKeyboard::Eeprom oldImage = imageStartingAt(0);
  const UsbIlvarKeyboard::Eeprom newImage = imageStartingAt(0x80);
  // The keyboard starts with oldImage, so any byte from newImage in its EEPROM came through
  // programming.
  UsbIlvarKeyboard keyboard{oldImage};
};

TEST_F(SimUsbIlvarKeyboardTest, StoresTheImageWhenTheSumMatches) {
  begin();
  EXPECT_EQ(state("programming"), "1");
  for (std::size_t n = 0; n < ilvar::kBlockCount; ++n)
    sendBlock(n, newImage);
  // The blocks alone leave the EEPROM untouched; only a matching end commits them.
  EXPECT_EQ(keyboard.eeprom(), oldImage);
  const DeviceChanges changes = keyboard.receive(endReport(ilvar::imageSum(newImage)));
  EXPECT_TRUE(changes.eeprom);
  EXPECT_EQ(keyboard.eeprom(), newImage);
  EXPECT_EQ(state("programmed"), "1");
  EXPECT_EQ(state("programming"), "0");
}

TEST_F(SimUsbIlvarKeyboardTest, BlocksNotSentKeepTheOldBytes) {
  begin();
  sendBlock(15, newImage);
  UsbIlvarKeyboard::Eeprom expected = oldImage;
  // The copy assumes block 15 covers the final 32 bytes of the image.
  std::copy(newImage.end() - 32, newImage.end(), expected.end() - 32);
  keyboard.receive(endReport(ilvar::imageSum(expected)));
  EXPECT_EQ(keyboard.eeprom(), expected);
}

TEST_F(SimUsbIlvarKeyboardTest, WrongSumIsRejectedAndEndsProgramming) {
  begin();
  sendBlock(0, newImage);
  // The sum of oldImage does not match the image with block 0 replaced, so the end is refused.
  const DeviceChanges changes = keyboard.receive(endReport(ilvar::imageSum(oldImage)));
  EXPECT_FALSE(changes.eeprom);
  EXPECT_EQ(keyboard.eeprom(), oldImage);
  EXPECT_EQ(state("rejected_programs"), "1");
  EXPECT_EQ(state("programming"), "0");
}

TEST_F(SimUsbIlvarKeyboardTest, EndWithoutBeginIsRejected) {
  keyboard.receive(endReport(ilvar::imageSum(oldImage)));
  EXPECT_EQ(state("rejected_programs"), "1");
  EXPECT_EQ(state("programmed"), "0");
}

TEST_F(SimUsbIlvarKeyboardTest, BlocksOutsideProgrammingOrPastTheLastAreIgnored) {
  // This block arrives before any begin, so it must be ignored.
  sendBlock(0, newImage);
  begin();
  // The first data byte, 16, is the block number the test treats as past the last; 0xFF on the
  // next line is another such number.
  keyboard.receive(report(ilvar::kBlock, Bytes(33, 16)));
  keyboard.receive(report(ilvar::kBlock, Bytes(33, 0xFF)));
  keyboard.receive(endReport(ilvar::imageSum(oldImage)));
  EXPECT_EQ(keyboard.eeprom(), oldImage);
  EXPECT_EQ(state("programmed"), "1");
}

TEST_F(SimUsbIlvarKeyboardTest, UnknownCommandsAndOtherLengthsAreCounted) {
  EXPECT_FALSE(keyboard.receive(report(ilvar::kPresence)).state);
  keyboard.receive(report(0x04));
  keyboard.receive(report(0xFF));
  keyboard.receive(Bytes(63, 0));
  keyboard.receive(Bytes{});
  // Four: 0x04, 0xFF, the 63-byte report and the empty one. The presence report is not counted.
  EXPECT_EQ(state("unknown_reports"), "4");
  EXPECT_EQ(state("programming"), "0");
}

}  // namespace
}  // namespace velmar::sim
