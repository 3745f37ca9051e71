/*
 * Checks DorvelProgKeyboard against the simulated USB keyboard. A valid image goes out as a begin
 * report, 32 block reports of sixteen bytes and an end report, after which the simulated EEPROM
 * holds the image. Rejected sizes, a null image, no keyboard and a keyboard that refuses writes
 * all return 0.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "dorvel/dorvel_32.h"
#include "platform/platform.h"
#include "sim_keyboard.h"

namespace {

using velmar::testing::eeprom;
using velmar::testing::receivedReports;

class DorvelProgramming : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
    // iota counts up from 1 and wraps at 256 in a byte, so image[255] and image[511] are 0.
    std::iota(image.begin(), image.end(), 1);
  }
  std::array<std::uint8_t, 512> image{};
};

TEST_F(DorvelProgramming, SendsBeginThirtyTwoBlocksAndEnd) {
  EXPECT_EQ(DorvelProgKeyboard(511, image.data()), 1);
  const auto reports = receivedReports("usb-dorvel");
  ASSERT_EQ(reports.size(), 34u);
  EXPECT_EQ(reports.front()[1], 0x03);
  EXPECT_EQ(reports.front()[3], 1);
  for (std::size_t block = 0; block < 32; ++block) {
    const auto& report = reports[block + 1];
    EXPECT_EQ(report[1], 0x04);
    EXPECT_EQ(report[2], 17);
    // For example, block 5 must carry image[80..95] in report bytes 4 to 19.
    EXPECT_EQ(report[3], block);
    EXPECT_TRUE(std::equal(report.begin() + 4, report.begin() + 20, image.begin() + block * 16))
        << "block " << block;
  }
  EXPECT_EQ(reports.back()[1], 0x03);
  EXPECT_EQ(reports.back()[3], 0);

  auto expected = image;
  expected[511] = 0;  // the caller's 512th byte is never taken
  EXPECT_EQ(eeprom("usb-dorvel"), expected);
}

TEST_F(DorvelProgramming, ShortImagesArePaddedWithZeros) {
  // Two bytes are accepted, and the other 510 EEPROM bytes stay 0.
  EXPECT_EQ(DorvelProgKeyboard(2, image.data()), 1);
  std::array<std::uint8_t, 512> expected{};
  expected[0] = image[0];
  expected[1] = image[1];
  EXPECT_EQ(eeprom("usb-dorvel"), expected);
}

TEST_F(DorvelProgramming, RejectedSizesAndNoImageSendNothing) {
  // Sizes 0, 1 and 512 and a null image each return 0 before any report is sent.
  EXPECT_EQ(DorvelProgKeyboard(1, image.data()), 0);
  EXPECT_EQ(DorvelProgKeyboard(512, image.data()), 0);
  EXPECT_EQ(DorvelProgKeyboard(0, image.data()), 0);
  EXPECT_EQ(DorvelProgKeyboard(511, nullptr), 0);
  EXPECT_TRUE(receivedReports("usb-dorvel").empty());
}

// No keyboard is attached here, so programming returns 0.
TEST(DorvelProgrammingWithoutUsb, FailsAndWritesNothing) {
  std::array<std::uint8_t, 512> image{};
  EXPECT_EQ(DorvelProgKeyboard(511, image.data()), 0);
}

TEST(DorvelProgrammingStopped, AKeyboardThatStopsTakingReportsEndsTheWriteAtTheFirst) {
  ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
  ASSERT_EQ(IsDorvelUsbOn(), 1);
  // 1000 failures outlast the 68 writes that 34 reports with one retry each could take.
  ASSERT_EQ(VelmarSimFailWrites("usb-dorvel", 1000), 1);
  const std::uint64_t failedBefore = velmar::platform::hidBus().writesFailed();
  std::array<std::uint8_t, 512> image{};
  EXPECT_EQ(DorvelProgKeyboard(511, image.data()), 0);
  // The begin report and its one retry; each of the 33 reports after it would cost two more,
  // each waiting for the system's write timeout on a real keyboard.
  EXPECT_EQ(velmar::platform::hidBus().writesFailed() - failedBefore, 2u);
  EXPECT_TRUE(receivedReports("usb-dorvel").empty());
}

}  // namespace
