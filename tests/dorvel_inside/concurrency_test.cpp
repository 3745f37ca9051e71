/*
 * Drives the keyboard library from several threads at once so that ThreadSanitizer can report data
 * races; apart from the few results checked, a test passes by finishing. The threads share one
 * simulated keyboard and the library's state, and each test joins every thread it started before
 * its final check or close.
 */
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <thread>

#include "dorvel/dorvel_32.h"
#include "platform/velmar_sim.h"

namespace {

// Run under ThreadSanitizer by `make test`.
TEST(DorvelConcurrency, ProgrammingWhileOtherThreadsProbeAndWrite) {
  ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
  // 511 bytes, one fewer than the 512-byte EEPROM read back below, all set to 0x5A.
  std::array<std::uint8_t, 511> image{};
  image.fill(0x5A);
  std::thread programmer([&] { EXPECT_EQ(DorvelProgKeyboard(511, image.data()), 1); });
  std::thread prober([] {
    for (int i = 0; i < 50; ++i)
      EXPECT_EQ(IsDorvelUsbOn(), 1);
  });
  std::thread writer([] {
    for (int i = 0; i < 50; ++i)
      BackSpace();
  });
  programmer.join();
  prober.join();
  writer.join();
  std::array<std::uint8_t, 512> eeprom{};
  VelmarSimEeprom("usb-dorvel", eeprom.data());
  // Index 510, the last byte programmed, must have reached the EEPROM even with the probes and
  // backspaces running alongside.
  EXPECT_EQ(eeprom[510], 0x5A);
}

// Results are not checked here, since the keyboard may be attached or detached at any moment while
// the probers run.
TEST(DorvelConcurrency, DiscoveriesFromManyThreadsWhileTheKeyboardComesAndGoes) {
  std::thread plugger([] {
    for (int i = 0; i < 20; ++i) {
      VelmarSimAttach("usb-dorvel");
      VelmarSimDetach("usb-dorvel");
    }
  });
  std::array<std::thread, 3> probers;
  for (auto& prober : probers) {
    prober = std::thread([] {
      for (int i = 0; i < 20; ++i) {
        IsDorvelUsbOn();
        BackSpace();
      }
    });
  }
  plugger.join();
  for (auto& prober : probers)
    prober.join();
  // Reaching this point without a crash or a sanitizer report is the pass.
  SUCCEED();
}

TEST(DorvelConcurrency, TypingACardWhileOthersFetchAndCommand) {
  ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
  ASSERT_EQ(OpenDorvel(), 0);
  SetCard(1);
  SetEcho(1, 0);
  std::thread typist([] {
    for (int i = 0; i < 20; ++i)
      VelmarSimType("[1234]56\r");
  });
  std::thread fetcher([] {
    std::uint8_t buffer[400];
    for (int i = 0; i < 200; ++i)
      GetMCRBuf(buffer);
  });
  std::thread display([] {
    for (int i = 0; i < 50; ++i)
      DispStr("TOTAL");
  });
  std::thread beeper([] {
    for (int i = 0; i < 50; ++i)
      BeepOn(i % 2);
  });
  typist.join();
  fetcher.join();
  display.join();
  beeper.join();
  // Closed only after every thread has been joined, so no thread is still calling into the
  // library.
  CloseDorvel();
}

// Closing must never pull the port driver from under a command that is using it.
TEST(DorvelConcurrency, ClosingWhileAnotherThreadSendsAtCommands) {
  ASSERT_EQ(VelmarSimAttach("at-dorvel"), 1);
  ASSERT_EQ(OpenDorvel(), 0);
  // Atomic, so the sender reads the stop flag without a race of its own.
  std::atomic<bool> done = false;
  std::thread sender([&] {
    while (!done) {
      TxKbd(0xE5);
      DispStr("TOTAL");
    }
  });
  // Each close and reopen happens while the sender may be in the middle of a command.
  for (int i = 0; i < 3; ++i) {
    CloseDorvel();
    OpenDorvel();
  }
  done = true;
  sender.join();
  CloseDorvel();
}

// Upper case is toggled between 1 and 0 from the main thread while another thread sends text.
TEST(DorvelConcurrency, UpperCaseSwitchedWhileTextGoesOverUsb) {
  ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
  std::thread display([] {
    for (int i = 0; i < 50; ++i)
      DispStr("total");
  });
  for (int i = 0; i < 50; ++i)
    SetCapsL(i % 2);
  display.join();
}

}  // namespace
