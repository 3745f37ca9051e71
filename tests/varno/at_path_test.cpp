/*
 * Tests the AT path of the varno functions against the simulated at-dorvel keyboard, which
 * receives each byte through the controller ports. The tests compare what a call returns, the
 * bytes the keyboard took (atBytes), and the keyboard's EEPROM. Between calls they switch on the
 * simulator's faults (resend requests, a busy controller, a silent keyboard) and check what
 * GravaBloco512, GravaBloco256, TerminaGravacao, ResultadoGravacao and ResultadoLeitura report.
 * SetUp attaches the keyboard, opens the library and clears the recorded traffic, so every test
 * starts with no bytes recorded.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/platform.h"
#include "sim_texts.h"
#include "tests/dorvel/sim_keyboard.h"
#include "varno/varno.h"

namespace {

using velmar::testing::atBytes;
using velmar::testing::eeprom;
using velmar::testing::injectedKeys;
using Bytes = std::vector<std::uint8_t>;

constexpr std::uint8_t kAcknowledge = 0xFA;

// Whether an answer of the keyboard waits unread in the controller.
bool answerWaiting() {
  // A failed port read counts as no answer waiting.
  return (velmar::platform::ports().read(0x64).value_or(0) & 0x01) != 0;
}

class VarnoAtPath : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(VelmarSimAttach("at-dorvel"), 1);
    ASSERT_EQ(OpenVarno(), 0);
    ASSERT_EQ(VelmarSimClearTraffic("at-dorvel"), 1);
  }
};

// call returns what the varno function returned; wire holds the exact bytes the keyboard must
// take.
struct WireCase {
  const char* name;
  std::function<std::int32_t()> call;
  Bytes wire;
};

// Only low bytes go out: GravaBloco512(1, 4, 0x11C, ...) sends 0xE2, 0x01, 0x04, 0x1C, ..., 0xE3,
// and page 0x101 with address 0x1FC goes out as 0x01, 0xFC. GravaBloco256 sends no page byte.
TEST_F(VarnoAtPath, EachCallSendsItsBytesAndReadsOneAnswerPerByte) {
  const std::vector<WireCase> cases = {
      {"GravaBloco512 with codes above 255",
       [] { return GravaBloco512(1, 4, 0x11C, 0x22, 0x133, 0x44); },
       {0xE2, 0x01, 0x04, 0x1C, 0x22, 0x33, 0x44, 0xE3}},
      {"GravaBloco512 page and address over a byte",
       [] { return GravaBloco512(0x101, 0x1FC, 1, 2, 3, 4); },
       {0xE2, 0x01, 0xFC, 0x01, 0x02, 0x03, 0x04, 0xE3}},
      {"GravaBloco256",
       [] { return GravaBloco256(8, 0x1C, 0, 0, 0); },
       {0xE2, 0x08, 0x1C, 0x00, 0x00, 0x00, 0xE3}},
      {"GravaBloco256 address over a byte",
       [] { return GravaBloco256(0x108, 0x21C, 0, 0, 9); },
       {0xE2, 0x08, 0x1C, 0x00, 0x00, 0x09, 0xE3}},
      {"TerminaGravacao", [] { return TerminaGravacao(); }, {0xE4}},
  };
  for (const WireCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared per case so atBytes shows only this call's bytes.
    ASSERT_EQ(VelmarSimClearTraffic("at-dorvel"), 1);
    // Every byte but the last gets a resend request: the result must be the last byte's answer.
    ASSERT_EQ(VelmarSimAtResend(static_cast<int>(c.wire.size()) - 1), 1);
    EXPECT_EQ(c.call(), kAcknowledge);
    EXPECT_EQ(atBytes(), c.wire);
    // Nothing left unread: the call read an answer for every byte it sent, resends included.
    EXPECT_FALSE(answerWaiting());
  }
  // Unlike the USB path, no key-down marks a block here.
  EXPECT_EQ(injectedKeys(), "") << "no key-down on the AT path";
}

TEST_F(VarnoAtPath, AWriteReachesTheKeyboardsEeprom) {
  // Page 1, address 4 lands at 256 + 4 = 260; page 0, address 8 lands at 8.
  EXPECT_EQ(GravaBloco512(1, 4, 0x11, 0x12, 0x13, 0x14), kAcknowledge);
  EXPECT_EQ(GravaBloco512(0, 8, 0x21, 0x22, 0x23, 0x24), kAcknowledge);
  EXPECT_EQ(TerminaGravacao(), kAcknowledge);
  EXPECT_EQ(ResultadoGravacao(), 1);
  const auto stored = eeprom("at-dorvel");
  EXPECT_EQ(Bytes(stored.begin() + 260, stored.begin() + 264), (Bytes{0x11, 0x12, 0x13, 0x14}));
  EXPECT_EQ(Bytes(stored.begin() + 8, stored.begin() + 12), (Bytes{0x21, 0x22, 0x23, 0x24}));
}

struct FaultCase {
  const char* name;
  std::function<void()> write;  // the blocks and the end of one write, with a fault in it
};

// Each case spoils one write; ResultadoGravacao must then give 0, and a clean write right after
// must give 1 again.
TEST_F(VarnoAtPath, AWriteWithAFaultAnywhereIsNotReportedAsReached) {
  const auto block = [] { return GravaBloco512(0, 4, 1, 2, 3, 4); };
  const std::vector<FaultCase> cases = {
      {"end byte asked for again",
       [&] {
         block();
         // Set after the block, so only TerminaGravacao's end byte meets the resend request.
         ASSERT_EQ(VelmarSimAtResend(1), 1);
         TerminaGravacao();
       }},
      {"a byte of a block asked for again",
       [&] {
         ASSERT_EQ(VelmarSimAtResend(1), 1);
         block();
         TerminaGravacao();
       }},
      {"a block abandoned to a busy controller",
       [&] {
         block();
         // -1 keeps the controller busy until it is set back to 0, so this middle block is lost
         // while the end byte still gets its 0xFA.
         ASSERT_EQ(VelmarSimAtBusy(-1), 1);
         block();
         ASSERT_EQ(VelmarSimAtBusy(0), 1);
         block();
         EXPECT_EQ(TerminaGravacao(), kAcknowledge);
       }},
  };
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    c.write();
    EXPECT_EQ(ResultadoGravacao(), 0);
    // The fault belonged to that write: the next one starts clean.
    block();
    EXPECT_EQ(TerminaGravacao(), kAcknowledge);
    EXPECT_EQ(ResultadoGravacao(), 1);
  }
}

// A block lost before IniciaGravacao does not spoil the write that IniciaGravacao starts.
TEST_F(VarnoAtPath, IniciaGravacaoForgetsABlockLostBeforeIt) {
  ASSERT_EQ(VelmarSimAtBusy(-1), 1);
  GravaBloco512(0, 4, 1, 2, 3, 4);
  ASSERT_EQ(VelmarSimAtBusy(0), 1);
  EXPECT_EQ(IniciaGravacao(), 1);
  GravaBloco512(0, 4, 1, 2, 3, 4);
  EXPECT_EQ(TerminaGravacao(), kAcknowledge);
  EXPECT_EQ(ResultadoGravacao(), 1);
}

// A silent keyboard takes every byte but answers none, so GravaBloco512 returns whatever the data
// port already held.
TEST_F(VarnoAtPath, ASilentKeyboardLetsTheBlockCompleteButNotTheWrite) {
  ASSERT_EQ(VelmarSimAtSilent(1), 1);
  const std::uint8_t held = velmar::platform::ports().read(0x60).value_or(0);
  EXPECT_EQ(GravaBloco512(0, 4, 1, 2, 3, 4), held) << "what the data port holds";
  EXPECT_EQ(atBytes(), (Bytes{0xE2, 0x00, 0x04, 0x01, 0x02, 0x03, 0x04, 0xE3}));
  TerminaGravacao();
  EXPECT_EQ(ResultadoGravacao(), 0);
}

// While the controller stays busy, every call returns 0 and no byte reaches the keyboard, TxKbd's
// included.
TEST_F(VarnoAtPath, AStuckControllerTakesNothingAndTheNextBlockGoesOut) {
  ASSERT_EQ(VelmarSimAtBusy(-1), 1);
  EXPECT_EQ(GravaBloco512(0, 4, 1, 2, 3, 4), 0);
  EXPECT_EQ(GravaBloco256(4, 1, 2, 3, 4), 0);
  TxKbd(0xE0);
  EXPECT_EQ(TerminaGravacao(), 0);
  EXPECT_EQ(ResultadoGravacao(), 0);
  EXPECT_EQ(atBytes(), Bytes{});

  ASSERT_EQ(VelmarSimAtBusy(0), 1);
  // Once the controller is free, the next block goes out whole.
  EXPECT_EQ(GravaBloco512(0, 4, 1, 2, 3, 4), kAcknowledge);
  EXPECT_EQ(atBytes(), (Bytes{0xE2, 0x00, 0x04, 0x01, 0x02, 0x03, 0x04, 0xE3}));
}

TEST_F(VarnoAtPath, ABusyControllerIsWaitedFor) {
  // Busy for 50 status reads: the call waits that out instead of giving up.
  ASSERT_EQ(VelmarSimAtBusy(50), 1);
  EXPECT_EQ(GravaBloco256(4, 1, 2, 3, 4), kAcknowledge);
  EXPECT_EQ(atBytes(), (Bytes{0xE2, 0x04, 0x01, 0x02, 0x03, 0x04, 0xE3}));
}

TEST_F(VarnoAtPath, TxKbdSendsTheLowByteAndRxKbdReadsTheAnswer) {
  // 0x1E5 goes out as its low byte, 0xE5.
  TxKbd(0x1E5);
  EXPECT_EQ(atBytes(), Bytes{0xE5});
  EXPECT_EQ(RxKbd(), kAcknowledge);
  EXPECT_FALSE(answerWaiting());
  EXPECT_EQ(RxKbd(), kAcknowledge) << "nothing came: the data port still holds the last byte";
}

// What a caller cannot tell from RxKbd's byte: whether it came, or whether TxKbd sent at all.
TEST_F(VarnoAtPath, ResultadoLeituraSaysWhetherTheLastExchangeGotAFreshByte) {
  TxKbd(0xEE);
  EXPECT_EQ(RxKbd(), kAcknowledge);
  EXPECT_EQ(ResultadoLeitura(), 1);
  EXPECT_EQ(RxKbd(), kAcknowledge);
  EXPECT_EQ(ResultadoLeitura(), 0) << "the same byte again, but nothing came";

  ASSERT_EQ(VelmarSimAtSilent(1), 1);
  TxKbd(0xEE);
  EXPECT_EQ(RxKbd(), kAcknowledge);
  EXPECT_EQ(ResultadoLeitura(), 0) << "an unplugged keyboard leaves its last answer behind";
  ASSERT_EQ(VelmarSimAtSilent(0), 1);

  ASSERT_EQ(VelmarSimAtBusy(-1), 1);
  TxKbd(0xEE);
  RxKbd();
  EXPECT_EQ(ResultadoLeitura(), 2);
  ASSERT_EQ(VelmarSimAtBusy(0), 1);
  TxKbd(0xEE);
  EXPECT_EQ(RxKbd(), kAcknowledge);
  EXPECT_EQ(ResultadoLeitura(), 1);
}

}  // namespace
