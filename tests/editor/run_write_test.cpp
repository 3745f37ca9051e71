/*
 * Tests RunWrite, which sends the blocks planned by PlanWrite(model, codes) through VarnoCalls
 * while it reports progress, pauses and messages to a WriteSurface. With a KeyboardCheckCalls it
 * first asks whether any USB or AT keyboard would take the write and sends nothing if none would.
 * The outcome and the message depend on what each library entry answers: a missing library or
 * entry stops the write, and ResultadoGravacao tells whether the keyboard took it. The recording
 * fakes let each entry's answer be set and keep the calls in order.
 */
#include "write/run_write.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace lavrix {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Varno as the write sees it: every call recorded, each entry's answer settable.
class RecordingVarno : public VarnoCalls {
 public:
  // Opening, closing and the delay always succeed and are not recorded, so `calls` lists only the
  // write entries.
  VarnoCall OpenVarno() override { return VarnoCall::Done; }
  VarnoCall CloseVarno() override { return VarnoCall::Done; }
  VarnoCall DelayAdj(std::int16_t) override { return VarnoCall::Done; }
  VarnoCall IniciaGravacao() override { return Record("IniciaGravacao", {}); }
  VarnoCall GravaBloco512(std::int32_t page, std::int32_t address, std::int32_t code1,
                          std::int32_t code2, std::int32_t code3, std::int32_t code4) override {
    return Record("GravaBloco512", {page, address, code1, code2, code3, code4});
  }
  VarnoCall GravaBloco256(std::int32_t address, std::int32_t code1, std::int32_t code2,
                          std::int32_t code3, std::int32_t code4) override {
    return Record("GravaBloco256", {address, code1, code2, code3, code4});
  }
  VarnoCall TerminaGravacao() override { return Record("TerminaGravacao", {}); }
  // `reached` is set only when the entry answered; queued `results` are taken first, then `result`
  // for every later call, so {1, 0, 1} gives 1, 0, 1 and then 1 again.
  VarnoCall ResultadoGravacao(std::int32_t& reached) override {
    const VarnoCall call = Record("ResultadoGravacao", {});
    if (call != VarnoCall::Done) return call;
    reached = result;
    if (!results.empty()) {
      reached = results.front();
      results.erase(results.begin());
    }
    return call;
  }

  // `calls` and `arguments` stay in step, one entry each per recorded call.
  std::vector<std::string> calls;
  std::vector<std::vector<std::int32_t>> arguments;
  // An entry not named here answers Done.
  std::map<std::string, VarnoCall> answers;
  std::int32_t result = 1;
  std::vector<std::int32_t> results;  // answered in turn before `result`

 private:
  // Only calls that answer Done are recorded, so a missing entry never shows up in `calls`.
  VarnoCall Record(const std::string& entry, std::vector<std::int32_t> args) {
    const auto answer = answers.find(entry);
    const VarnoCall call = answer == answers.end() ? VarnoCall::Done : answer->second;
    if (call == VarnoCall::Done) {
      calls.push_back(entry);
      arguments.push_back(std::move(args));
    }
    return call;
  }
};

// A surface that counts event passes and keeps what was shown; `onEvents` lets a test change data
// while the write yields.
class RecordingSurface : public WriteSurface {
 public:
  void ProcessEvents() override {
    ++events;
    if (onEvents) onEvents();
  }
  void SetProgress(double value) override { progress.push_back(value); }
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
  void ShowMessage(const WriteMessage& message) override { messages.push_back(message); }

  int events = 0;
  std::function<void()> onEvents;
  std::vector<double> progress;
  std::vector<int> pauses;
  std::vector<WriteMessage> messages;
};

// The flag is false only for the success message among these.
const WriteMessage kDone{"Gravação efetuado com sucesso.", false};
const WriteMessage kNoKeyboard{
    "Gravação não efetuada: nenhum teclado respondeu. Verifique se o teclado está conectado.",
    true};
const WriteMessage kNotConfirmed{
    "Gravação não efetuada: o teclado não confirmou a gravação. "
    "Verifique se o teclado está conectado e grave de novo.",
    true};

// The codes are read as each block goes out, not when the write is planned: codes[17] changes
// after IniciaGravacao and the first block, and the block for address 16 carries it.
TEST(RunWrite, ABlockTakesTheCodesItsCellsHoldWhenItGoesOut) {
  CellCodes codes{};
  codes[0] = 11;
  RecordingVarno varno;
  RecordingSurface surface;
  // A key placed while the write lets events in, after the first block went out.
  surface.onEvents = [&] {
    // Two calls: IniciaGravacao and the first block.
    if (varno.calls.size() == 2) codes[17] = 0x11C;
  };
  RunWrite(PlanWrite(9, codes), codes, varno, surface);
  // IniciaGravacao, 20 blocks of four cells, TerminaGravacao and ResultadoGravacao make 23.
  ASSERT_EQ(varno.calls.size(), 23u);
  EXPECT_EQ(varno.calls[0], "IniciaGravacao");
  // The first block: address 0 with cells 0 to 3.
  EXPECT_EQ(varno.arguments[1], (std::vector<std::int32_t>{0, 11, 0, 0, 0}));
  // Block 5 covers cells 16 to 19, and cell 17 is its second code.
  EXPECT_EQ(varno.arguments[5], (std::vector<std::int32_t>{16, 0, 0x11C, 0, 0}));
  EXPECT_EQ(varno.calls[21], "TerminaGravacao");
  EXPECT_EQ(varno.calls[22], "ResultadoGravacao");
  // Events are let in once per block.
  EXPECT_EQ(surface.events, 20);
  EXPECT_EQ(surface.progress.back(), 0);
  EXPECT_THAT(surface.messages, ElementsAre(kDone));
}

// Model 14: the reached flag from ResultadoGravacao picks the outcome, and a Varno without that
// entry gets the success message but an Unconfirmed outcome.
TEST(RunWrite, TheMessageSaysWhetherAKeyboardReceivedTheLayout) {
  struct Case {
    const char* name;
    VarnoCall resultCall;
    std::int32_t reached;
    WriteMessage message;
    WriteOutcome outcome;
  };
  for (const Case& c :
       {Case{"reached", VarnoCall::Done, 1, kDone, WriteOutcome::Reached},
        // The blocks went out: a keyboard may be there, it did not take them.
        Case{"not confirmed", VarnoCall::Done, 0, kNotConfirmed, WriteOutcome::NotConfirmed},
        // A Varno without the entry: no way to know, as before.
        Case{"no entry", VarnoCall::EntryMissing, 0, kDone, WriteOutcome::Unconfirmed}}) {
    SCOPED_TRACE(c.name);
    RecordingVarno varno;
    varno.result = c.reached;
    varno.answers["ResultadoGravacao"] = c.resultCall;
    RecordingSurface surface;
    EXPECT_EQ(RunWrite(PlanWrite(14, CellCodes{}), CellCodes{}, varno, surface), c.outcome);
    EXPECT_THAT(surface.messages, ElementsAre(c.message));
    // Models 14 and 17 clear the bar after the message.
    EXPECT_EQ(surface.progress.end()[-2], 12);
    EXPECT_EQ(surface.progress.back(), 0);
  }
}

// Model 17 ends its write three times: the layout reached the keyboard only if every end did.
TEST(RunWrite, Model17AsksForTheResultAfterEachOfItsEnds) {
  struct Case {
    const char* name;
    std::vector<std::int32_t> results;
    WriteOutcome outcome;
    WriteMessage message;
  };
  for (const Case& c :
       {Case{"all three reached", {1, 1, 1}, WriteOutcome::Reached, kDone},
        Case{"the second lost", {1, 0, 1}, WriteOutcome::NotConfirmed, kNotConfirmed},
        Case{"the first lost", {0, 1, 1}, WriteOutcome::NotConfirmed, kNotConfirmed}}) {
    SCOPED_TRACE(c.name);
    RecordingVarno varno;
    varno.results = c.results;
    RecordingSurface surface;
    EXPECT_EQ(RunWrite(PlanWrite(17, CellCodes{}), CellCodes{}, varno, surface), c.outcome);
    EXPECT_THAT(surface.messages, ElementsAre(c.message));
    std::vector<std::string> ends;
    for (std::size_t i = 1; i < varno.calls.size(); ++i) {
      if (varno.calls[i - 1] == "TerminaGravacao") ends.push_back(varno.calls[i]);
    }
    EXPECT_THAT(ends, ElementsAre("ResultadoGravacao", "ResultadoGravacao", "ResultadoGravacao"));
    EXPECT_EQ(std::count(varno.calls.begin(), varno.calls.end(), "ResultadoGravacao"), 3);
    EXPECT_EQ(surface.pauses.size(), 53u);
  }
}

// A Varno from before IniciaGravacao writes as it always did.
TEST(RunWrite, AWriteBeginsWithIniciaGravacaoWhenVarnoHasIt) {
  // With IniciaGravacao missing, the write still runs and reaches the keyboard, starting straight
  // with the first 512 block.
  for (const VarnoCall call : {VarnoCall::Done, VarnoCall::EntryMissing}) {
    RecordingVarno varno;
    varno.answers["IniciaGravacao"] = call;
    RecordingSurface surface;
    EXPECT_EQ(RunWrite(PlanWrite(0, CellCodes{}), CellCodes{}, varno, surface),
              WriteOutcome::Reached);
    EXPECT_EQ(varno.calls.front(), call == VarnoCall::Done ? "IniciaGravacao" : "GravaBloco512");
    EXPECT_EQ(std::count(varno.calls.begin(), varno.calls.end(), "IniciaGravacao"),
              call == VarnoCall::Done ? 1 : 0);
    EXPECT_THAT(surface.messages, ElementsAre(kDone));
  }
}

// What the libraries say of the keyboards before a write; nullopt stands for a missing entry.
struct ScriptedKeyboards : KeyboardCheckCalls {
  std::optional<bool> dorvel = false;
  std::optional<bool> ilvar = false;
  std::optional<std::uint8_t> atAnswer = 0;  // RxKbd after the echo
  // ResultadoLeitura after each exchange in turn; none: a Varno without it.
  std::vector<AtRead> atReads;
  std::vector<std::uint8_t> atSent;
  std::vector<int> pauses;
  bool denied = false;

  std::optional<bool> IsDorvelUsbOn() override { return dorvel; }
  std::optional<bool> IsIlvarUsbOn() override { return ilvar; }
  // A byte is recorded only when the exchange entry exists, so a missing entry leaves `atSent`
  // empty.
  std::optional<std::uint8_t> ExchangeAtByte(std::uint8_t byte) override {
    if (atAnswer) atSent.push_back(byte);
    return atAnswer;
  }
  std::optional<AtRead> LastAtRead() override {
    if (atReads.empty()) return std::nullopt;
    // The read for the latest exchange: after one send atReads[0], after the retry atReads[1], and
    // the last read repeats if more sends come.
    return atReads[std::min(atSent.size(), atReads.size()) - 1];
  }
  void Pause(int milliseconds) override { pauses.push_back(milliseconds); }
  bool UsbKeyboardDenied() override { return denied; }
};

TEST(RunWrite, AWriteThatNoKeyboardWouldReceiveSendsNothingAndSaysSoAtOnce) {
  struct Case {
    const char* name;
    std::optional<bool> dorvel;
    std::optional<bool> ilvar;
    std::optional<std::uint8_t> atAnswer;
    bool writes;
    std::vector<AtRead> atReads = {};
  };
  for (const Case& c : {
           // Without reads, the reply byte decides: 0x00 and 0xFF mean no keyboard, while 0xEE,
           // 0xFA and 0xFE mean one answered.
           Case{"none: the controller repeats its last byte", false, false, 0x00, false},
           Case{"none: an empty port", false, false, 0xFF, false},
           Case{"Dorvel on USB", true, false, 0x00, true},
           Case{"Ilvar on USB", false, true, 0x00, true},
           Case{"AT echoes", false, false, 0xEE, true},
           Case{"AT acknowledges", false, false, 0xFA, true},
           Case{"AT asks for a resend", false, false, 0xFE, true},
           // A library without an entry the check needs: the write runs as it always did.
           Case{"no IsDorvelUsbOn", std::nullopt, false, 0x00, true},
           Case{"no IsIlvarUsbOn", false, std::nullopt, 0x00, true},
           Case{"no TxKbd or RxKbd", false, false, std::nullopt, true},
           // With ResultadoLeitura, whether a byte came decides, not which byte.
           Case{"AT unplugged: the last acknowledge still in the port",
                false,
                false,
                0xFA,
                false,
                {AtRead::Stale}},
           Case{"AT sends a key's scancode ahead of the echo",
                false,
                false,
                0x1C,
                true,
                {AtRead::Fresh}},
           Case{"AT controller busy, then the echo",
                false,
                false,
                0xEE,
                true,
                {AtRead::Busy, AtRead::Fresh}},
           Case{
               "AT controller busy twice", false, false, 0xEE, false, {AtRead::Busy, AtRead::Busy}},
       }) {
    SCOPED_TRACE(c.name);
    ScriptedKeyboards keyboards;
    keyboards.dorvel = c.dorvel;
    keyboards.ilvar = c.ilvar;
    keyboards.atAnswer = c.atAnswer;
    keyboards.atReads = c.atReads;
    RecordingVarno varno;
    RecordingSurface surface;
    const WriteOutcome outcome =
        RunWrite(PlanWrite(0, CellCodes{}), CellCodes{}, varno, surface, &keyboards);
    // A write that goes ahead on model 0 sends 112 blocks of 512 and ends with the success
    // message.
    if (c.writes) {
      EXPECT_EQ(outcome, WriteOutcome::Reached);
      EXPECT_EQ(std::count(varno.calls.begin(), varno.calls.end(), "GravaBloco512"), 112);
      EXPECT_THAT(surface.messages, ElementsAre(kDone));
    } else {
      EXPECT_EQ(outcome, WriteOutcome::NotReached);
      EXPECT_THAT(varno.calls, IsEmpty());
      EXPECT_THAT(surface.progress, IsEmpty());
      EXPECT_THAT(surface.pauses, IsEmpty());
      EXPECT_THAT(surface.messages, ElementsAre(kNoKeyboard));
    }
    // The AT keyboard is asked only when no USB keyboard takes the write, with the echo command.
    // A busy controller is asked once more, after a pause.
    const bool askedAt = c.dorvel == false && c.ilvar == false && c.atAnswer;
    // Only the first read decides on the retry; a second Busy ends the check with no keyboard.
    const bool busy = !c.atReads.empty() && c.atReads[0] == AtRead::Busy;
    EXPECT_EQ(keyboards.atSent, std::vector<std::uint8_t>(askedAt ? (busy ? 2 : 1) : 0, 0xEE));
    EXPECT_EQ(keyboards.pauses, busy ? std::vector<int>{30} : std::vector<int>{});
  }
}

// The library cannot open a keyboard this user may not use, and says only that none answered.
TEST(RunWrite, AUsbKeyboardWithoutPermissionIsToldSo) {
  ScriptedKeyboards keyboards;
  keyboards.denied = true;
  RecordingVarno varno;
  RecordingSurface surface;
  EXPECT_EQ(RunWrite(PlanWrite(0, CellCodes{}), CellCodes{}, varno, surface, &keyboards),
            WriteOutcome::NotReached);
  EXPECT_THAT(varno.calls, IsEmpty());
  EXPECT_THAT(surface.messages,
              ElementsAre(WriteMessage{"Gravação não efetuada. Teclado USB encontrado, mas sem "
                                       "permissão: instale a regra do udev "
                                       "60-velmar-keyboards.rules e conecte o teclado de novo, "
                                       "ou inclua o usuário no grupo velmar (veja o manual).",
                                       true}));
}

// A model without a write asks nothing.
TEST(RunWrite, AModelWithoutAWriteAsksNoKeyboard) {
  ScriptedKeyboards keyboards;
  RecordingVarno varno;
  RecordingSurface surface;
  RunWrite(PlanWrite(11, CellCodes{}), CellCodes{}, varno, surface, &keyboards);
  EXPECT_THAT(keyboards.atSent, IsEmpty());
  EXPECT_THAT(surface.messages, IsEmpty());
}

// Model 0 needs GravaBloco512, model 4 GravaBloco256, and model 2 gets as far as TerminaGravacao;
// each failure gives Stopped, its own message and a bar back at 0.
TEST(RunWrite, AMissingLibraryOrEntryStopsTheWriteAndSaysWhatIsMissing) {
  struct Case {
    const char* entry;
    VarnoCall call;
    std::int16_t model;
    const char* text;
  };
  for (const Case& c :
       {Case{"GravaBloco512", VarnoCall::LibraryMissing, 0,
             "Biblioteca Varno não encontrada. Gravação não efetuada."},
        Case{"GravaBloco256", VarnoCall::EntryMissing, 4,
             "Função GravaBloco256 não encontrada na biblioteca Varno. Gravação não efetuada."},
        Case{"TerminaGravacao", VarnoCall::EntryMissing, 2,
             "Função TerminaGravacao não encontrada na biblioteca Varno. Gravação não "
             "efetuada."}}) {
    SCOPED_TRACE(c.entry);
    RecordingVarno varno;
    varno.answers[c.entry] = c.call;
    RecordingSurface surface;
    EXPECT_EQ(RunWrite(PlanWrite(c.model, CellCodes{}), CellCodes{}, varno, surface),
              WriteOutcome::Stopped);
    EXPECT_THAT(surface.messages, ElementsAre(WriteMessage{c.text, true}));
    EXPECT_EQ(surface.progress.back(), 0);
    // Nothing goes on after the first call that could not be made: no pause is waited out.
    EXPECT_THAT(surface.pauses, IsEmpty());
    EXPECT_EQ(std::count(varno.calls.begin(), varno.calls.end(), "ResultadoGravacao"), 0);
  }
}

}  // namespace
}  // namespace lavrix
