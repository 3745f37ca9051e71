/*
 * Checks that Set1Translation turns set 2 scan code bytes into the set 1 bytes a PC keyboard
 * controller passes on. In the cases, controller answers such as 0xFA pass unchanged, 0xF0 yields
 * no byte but sets the top bit of the next code (0x1C 0xF0 0x1C gives 0x1E 0x9E), and 0xE0 passes
 * through.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/native/set1_translation.h"

namespace velmar::platform::native {
namespace {

// A fresh translation each call, so a pending 0xF0 cannot carry into the next case.
std::vector<std::uint8_t> Translate(const std::vector<std::uint8_t>& set2) {
  Set1Translation translation;
  std::vector<std::uint8_t> set1;
  for (std::uint8_t byte : set2)
    if (const auto translated = translation.take(byte)) set1.push_back(*translated);
  return set1;
}

TEST(NativeSet1TranslationTest, WhatAPcControllerPassesOn) {
  const struct {
    const char* name;
    std::vector<std::uint8_t> set2;
    std::vector<std::uint8_t> set1;
  } cases[] = {
      {"answers pass unchanged", {0xFA, 0xFE, 0xEE, 0xAA}, {0xFA, 0xFE, 0xEE, 0xAA}},
      {"identify's answer", {0xFA, 0xAB, 0x83}, {0xFA, 0xAB, 0x41}},
      {"\"a\" down and up", {0x1C, 0xF0, 0x1C}, {0x1E, 0x9E}},
      {"escape, enter, space, backspace", {0x76, 0x5A, 0x29, 0x66}, {0x01, 0x1C, 0x39, 0x0E}},
      {"function keys",
       {0x05, 0x06, 0x0C, 0x83, 0x01, 0x09, 0x78, 0x07},
       {0x3B, 0x3C, 0x3E, 0x41, 0x43, 0x44, 0x57, 0x58}},
      {"ABNT2 keypad point and slash key", {0x6D, 0x51}, {0x7E, 0x73}},
      {"right control: the prefix passes, the break is marked",
       {0xE0, 0x14, 0xE0, 0xF0, 0x14},
       {0xE0, 0x1D, 0xE0, 0x9D}},
      {"alt+print screen", {0x84}, {0x54}},
      {"overrun", {0x00}, {0xFF}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Translate(c.set2), c.set1) << c.name;
  }
}

}  // namespace
}  // namespace velmar::platform::native
