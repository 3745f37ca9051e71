/*
 * Drives VarnoBinding against simulated keyboards attached with VelmarSimAttach, and reads the
 * simulator's 512-byte EEPROM back to check what arrived. The tests cover a full open, block
 * write, finish and result sequence on a USB keyboard, and the result when nothing is attached.
 * They also check that a second RunWrite in the same session keeps no byte of the first, and that
 * a hidden library entry point is reported as EntryMissing without touching the output.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "core/varno_binding.h"
#include "platform/velmar_sim.h"
#include "write/run_write.h"

namespace lavrix {
namespace {

// The deliverables lie together: anything beside the platform library lies beside Varno too.
const void* BesideTheDeliverables() {
  return reinterpret_cast<const void*>(&VelmarSimAttach);
}

TEST(VarnoWriteBinding, BlocksAndTheEndReachAUsbKeyboardAndTheResultSaysSo) {
  ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
  VarnoBinding varno(BesideTheDeliverables());
  ASSERT_EQ(varno.OpenVarno(), VarnoCall::Done);
  // Only the low byte 0x1C of 0x11C is expected at offset 260, with the next argument 2 at offset
  // 261.
  EXPECT_EQ(varno.GravaBloco512(1, 4, 0x11C, 2, 3, 4), VarnoCall::Done);
  EXPECT_EQ(varno.GravaBloco256(8, 5, 6, 7, 8), VarnoCall::Done);
  EXPECT_EQ(varno.TerminaGravacao(), VarnoCall::Done);
  // Starts at -1, so the check proves that ResultadoGravacao wrote it; 1 means the write reached
  // the keyboard.
  std::int32_t reached = -1;
  EXPECT_EQ(varno.ResultadoGravacao(reached), VarnoCall::Done);
  EXPECT_EQ(reached, 1);
  std::array<unsigned char, 512> eeprom{};
  ASSERT_EQ(VelmarSimEeprom("usb-dorvel", eeprom.data()), 1);
  // The 512-byte block lands at offsets 260 and 261, and the 256-byte block's 5 and 8 land at
  // offsets 8 and 11.
  EXPECT_EQ((std::array{eeprom[260], eeprom[261], eeprom[8], eeprom[11]}),
            (std::array<unsigned char, 4>{0x1C, 2, 5, 8}));
  varno.CloseVarno();
}

TEST(VarnoWriteBinding, WithNoKeyboardTheResultSaysTheWriteReachedNone) {
  VarnoBinding varno(BesideTheDeliverables());
  varno.OpenVarno();
  EXPECT_EQ(varno.GravaBloco256(0, 1, 2, 3, 4), VarnoCall::Done);
  EXPECT_EQ(varno.TerminaGravacao(), VarnoCall::Done);
  std::int32_t reached = -1;
  EXPECT_EQ(varno.ResultadoGravacao(reached), VarnoCall::Done);
  EXPECT_EQ(reached, 0);
  varno.CloseVarno();
}

// A write surface that ignores progress, pauses and messages, so RunWrite runs with no window.
class SilentSurface : public WriteSurface {
 public:
  void ProcessEvents() override {}
  void SetProgress(double) override {}
  void Pause(int) override {}
  void ShowMessage(const WriteMessage&) override {}
};

// Model 17 sends no block at address 0, so only IniciaGravacao keeps the model-0 layout written
// before it in the same session out of its keyboard.
TEST(VarnoWriteBinding, AWriteCarriesNoByteOfTheOneBeforeIt) {
  ASSERT_EQ(VelmarSimAttach("usb-ilvar"), 1);
  VarnoBinding varno(BesideTheDeliverables());
  varno.OpenVarno();
  SilentSurface surface;
  CellCodes earlier{};
  // 99 marks every cell of the first layout. After the model-17 write, no EEPROM byte may still
  // hold it.
  earlier.fill(99);
  EXPECT_EQ(RunWrite(PlanWrite(0, earlier), earlier, varno, surface), WriteOutcome::Reached);
  const CellCodes empty{};
  EXPECT_EQ(RunWrite(PlanWrite(17, empty), empty, varno, surface), WriteOutcome::Reached);
  std::array<unsigned char, 512> eeprom{};
  ASSERT_EQ(VelmarSimEeprom("usb-ilvar", eeprom.data()), 1);
  EXPECT_EQ(std::count(eeprom.begin(), eeprom.end(), 99), 0);
  varno.CloseVarno();
}

TEST(VarnoWriteBinding, AMissingResultEntryIsReportedAndLeavesTheAnswerAlone) {
  // Hides the entry before the binding is made. The call must then report EntryMissing and leave
  // reached at its starting -1.
  ASSERT_EQ(VelmarSimHideLibrary("Varno", "ResultadoGravacao"), 1);
  VarnoBinding varno(BesideTheDeliverables());
  std::int32_t reached = -1;
  EXPECT_EQ(varno.ResultadoGravacao(reached), VarnoCall::EntryMissing);
  EXPECT_EQ(reached, -1);
}

}  // namespace
}  // namespace lavrix
