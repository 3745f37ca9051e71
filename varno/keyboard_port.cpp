/*
 * Talks to the PC keyboard controller through the inpout32 entries held in VarnoState. PortIn and
 * PortOut do single port accesses, SendKbdByte and ReceiveKbdByte poll the status port around
 * them, and the C exports wrap those and record how the last send and read went for
 * ResultadoLeitura. Every function takes VarnoLock, which is recursive, so the nested calls inside
 * one export lock it again without blocking.
 */
#include "varno/keyboard_port.h"

#include "platform/platform.h"
#include "varno/export_guard.h"
#include "varno/varno.h"

namespace velmar::varno {
namespace {

constexpr std::uint8_t kOutputFull = 0x01;
constexpr std::uint8_t kInputFull = 0x02;
constexpr std::uint8_t kUnreachable = 0xFF;
constexpr std::uint32_t kAnswerWaitTicks = 5;
constexpr std::uint32_t kReceiveWaitTicks = 8;
// A keyboard has 15 ms to start clocking in a byte and 2 ms to finish it; a controller busy
// longer than that is stuck, and the editor must not hang on it.
constexpr std::uint32_t kInputEmptyWaitTicks = 20;

// Reads the status until `bit` is as wanted or `ticks` milliseconds have passed; whether it
// came.
bool waitForStatus(std::uint8_t bit, bool set, std::uint32_t ticks) {
  platform::Clock& clock = platform::clock();
  const std::uint32_t start = clock.tickCount();
  // The loop test's unsigned subtraction stays right when the tick count wraps, and the status is
  // read at least once even when ticks is 0.
  do {
    if (((PortIn(kStatusPort) & bit) != 0) == set) return true;
  } while (clock.tickCount() - start < ticks);
  return false;
}

}  // namespace

bool PortLibraryUsable() {
  VarnoState& varno = state();
  std::lock_guard lock(varno.VarnoLock);
  return varno.OpenError == 0 && varno.PortLibrary && varno.Inp32 && varno.Out32;
}

std::uint8_t PortIn(std::uint16_t port) {
  VarnoState& varno = state();
  std::lock_guard lock(varno.VarnoLock);
  // An unusable port reads as 0xFF, which has every status bit set.
  if (!PortLibraryUsable()) return kUnreachable;
  return static_cast<std::uint8_t>(varno.Inp32(static_cast<std::int16_t>(port)));
}

void PortOut(std::uint16_t port, std::uint8_t value) {
  VarnoState& varno = state();
  std::lock_guard lock(varno.VarnoLock);
  if (PortLibraryUsable()) varno.Out32(static_cast<std::int16_t>(port), value);
}

bool SendKbdByte(std::uint8_t value) {
  std::lock_guard lock(state().VarnoLock);
  if (!PortLibraryUsable() || !waitForStatus(kInputFull, false, kInputEmptyWaitTicks)) {
    return false;
  }
  PortOut(kDataPort, value);
  // The answer wait's result is ignored, so a byte that went out counts as sent whether or not an
  // answer comes within 5 ms.
  waitForStatus(kOutputFull, true, kAnswerWaitTicks);
  return true;
}

KbdAnswer ReceiveKbdByte() {
  std::lock_guard lock(state().VarnoLock);
  if (!PortLibraryUsable()) return {};
  const bool answered = waitForStatus(kOutputFull, true, kReceiveWaitTicks);
  // The data port is read even when the wait timed out, so a stale byte can come back with
  // answered false.
  return {.byte = PortIn(kDataPort), .answered = answered};
}

}  // namespace velmar::varno

using namespace velmar::varno;

extern "C" {

VARNO_API void TxKbd(int32_t value) {
  guarded([&] {
    VarnoState& varno = state();
    std::lock_guard lock(varno.VarnoLock);
    // Only the low byte goes out: a value of 0x1E2 sends 0xE2.
    varno.LastSendRefused = !SendKbdByte(static_cast<std::uint8_t>(value));
  });
}

VARNO_API int32_t RxKbd(void) {
  return guarded(0, [] {
    VarnoState& varno = state();
    std::lock_guard lock(varno.VarnoLock);
    const KbdAnswer answer = ReceiveKbdByte();
    varno.LastReadFresh = answer.answered;
    return static_cast<std::int32_t>(answer.byte);
  });
}

VARNO_API int32_t ResultadoLeitura(void) {
  return guarded(0, [] {
    VarnoState& varno = state();
    std::lock_guard lock(varno.VarnoLock);
    // A refused send outranks whatever the last read found.
    if (varno.LastSendRefused) return 2;
    return varno.LastReadFresh ? 1 : 0;
  });
}

}  // extern "C"
