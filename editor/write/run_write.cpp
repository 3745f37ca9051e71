/*
 * Carries out a write plan step by step against Varno and the window surface. A keyboard check,
 * when one is given, may refuse the write before anything is sent. Otherwise IniciaGravacao starts
 * the write, and StepRunner sends blocks, ends parts with TerminaGravacao and ResultadoGravacao,
 * and folds those results into the outcome that ShowResult reports. If a block or end call finds
 * no library or entry, the loop stops at once.
 */
#include "write/run_write.h"

#include <optional>
#include <string_view>
#include <type_traits>

#include "core/usb_permission.h"
#include "write/keyboard_check.h"

namespace lavrix {
namespace {

using namespace write_step;

constexpr std::string_view kWriteDone = "Gravação efetuado com sucesso.";
constexpr std::string_view kNoKeyboard =
    "Gravação não efetuada: nenhum teclado respondeu. Verifique se o teclado está conectado.";
// Once blocks went out a keyboard may well be there: "no keyboard" would send the user to the
// cable.
constexpr std::string_view kNotConfirmed =
    "Gravação não efetuada: o teclado não confirmou a gravação. Verifique se o teclado está "
    "conectado e grave de novo.";
constexpr std::string_view kLibraryMissing =
    "Biblioteca Varno não encontrada. Gravação não efetuada.";

WriteMessage MissingMessage(VarnoCall call, std::string_view entry) {
  // LibraryMissing has its own text; any other failing call names its entry, e.g. "Função
  // GravaBloco256 não encontrada na biblioteca Varno."
  if (call == VarnoCall::LibraryMissing) return {std::string(kLibraryMissing), true};
  return {"Função " + std::string(entry) + " não encontrada na biblioteca Varno. " +
              "Gravação não efetuada.",
          true};
}

WriteOutcome AskResult(VarnoCalls& varno) {
  std::int32_t reached = 0;
  // A failed ResultadoGravacao call gives Unconfirmed but does not stop the write, since the
  // blocks already went out.
  if (varno.ResultadoGravacao(reached) != VarnoCall::Done) return WriteOutcome::Unconfirmed;
  return reached == 0 ? WriteOutcome::NotConfirmed : WriteOutcome::Reached;
}

// A write that ends several times reached the keyboard only when every end did.
WriteOutcome BothEnds(WriteOutcome earlier, WriteOutcome later) {
  // NotConfirmed outranks Unconfirmed, which outranks Reached; e.g. Reached then Unconfirmed gives
  // Unconfirmed, and Unconfirmed then NotConfirmed gives NotConfirmed.
  if (earlier == WriteOutcome::NotConfirmed || later == WriteOutcome::NotConfirmed) {
    return WriteOutcome::NotConfirmed;
  }
  if (earlier == WriteOutcome::Unconfirmed || later == WriteOutcome::Unconfirmed) {
    return WriteOutcome::Unconfirmed;
  }
  return WriteOutcome::Reached;
}

WriteMessage ResultMessage(WriteOutcome outcome) {
  if (outcome == WriteOutcome::NotReached) return {std::string(kNoKeyboard), true};
  if (outcome == WriteOutcome::NotConfirmed) return {std::string(kNotConfirmed), true};
  // Reached and Unconfirmed both show the success text without an icon.
  return {std::string(kWriteDone), false};
}

struct StepRunner {
  const CellCodes& codes;
  VarnoCalls& varno;
  WriteSurface& surface;
  std::optional<WriteOutcome>& ended;  // what the ends so far reached
  // Set by each ShowResult; RunWrite returns its last value.
  WriteOutcome& outcome;

  std::int32_t Code(const BlockCodes& block, std::size_t i) const {
    // Each cell is read from codes when its block is sent, not when it was planned, so changes
    // made during the write's event pumps can reach later blocks.
    return block[i].Resolve(codes);
  }

  // How the step's call into Varno went, and the entry it called; Done for a step without one.
  std::pair<VarnoCall, std::string_view> operator()(const WriteStep& step) const {
    return std::visit(
        [this](const auto& s) -> std::pair<VarnoCall, std::string_view> {
          using Step = std::decay_t<decltype(s)>;
          if constexpr (std::is_same_v<Step, ProcessEvents>) {
            surface.ProcessEvents();
          } else if constexpr (std::is_same_v<Step, SetProgress>) {
            surface.SetProgress(s.value);
          } else if constexpr (std::is_same_v<Step, Block512>) {
            return {varno.GravaBloco512(s.page, s.address, Code(s.codes, 0), Code(s.codes, 1),
                                        Code(s.codes, 2), Code(s.codes, 3)),
                    "GravaBloco512"};
          } else if constexpr (std::is_same_v<Step, Block256>) {
            return {varno.GravaBloco256(s.address, Code(s.codes, 0), Code(s.codes, 1),
                                        Code(s.codes, 2), Code(s.codes, 3)),
                    "GravaBloco256"};
          } else if constexpr (std::is_same_v<Step, Pause>) {
            surface.Pause(s.milliseconds);
          } else if constexpr (std::is_same_v<Step, EndWrite>) {
            const VarnoCall call = varno.TerminaGravacao();
            // A failed end returns before ResultadoGravacao is asked, so ended is left as it was
            // and the run stops.
            if (call != VarnoCall::Done) return {call, "TerminaGravacao"};
            const WriteOutcome asked = AskResult(varno);
            // The first end sets ended; each later end is folded in with BothEnds.
            ended = ended ? BothEnds(*ended, asked) : asked;
          } else {
            static_assert(std::is_same_v<Step, ShowResult>);
            outcome = ended.value_or(WriteOutcome::Unconfirmed);
            surface.ShowMessage(ResultMessage(outcome));
          }
          return {VarnoCall::Done, {}};
        },
        step);
  }
};

}  // namespace

WriteOutcome RunWrite(const WritePlan& plan, const CellCodes& codes, VarnoCalls& varno,
                      WriteSurface& surface, KeyboardCheckCalls* keyboards) {
  // The check runs only when keyboards is given and the plan is not empty; both NotChecked and
  // Answered go on to write.
  if (keyboards && !plan.empty() && CheckKeyboard(*keyboards) == KeyboardCheck::NoneAnswered) {
    // The true cause, where the user reads the message, not only on a terminal.
    surface.ShowMessage(
        keyboards->UsbKeyboardDenied()
            ? WriteMessage{"Gravação não efetuada. " + std::string(kUsbWithoutPermission), true}
            : ResultMessage(WriteOutcome::NotReached));
    return WriteOutcome::NotReached;
  }
  // A Varno without it keeps the image as earlier writes left it, as it always did.
  varno.IniciaGravacao();
  std::optional<WriteOutcome> ended;
  WriteOutcome outcome = WriteOutcome::Unconfirmed;
  const StepRunner run{codes, varno, surface, ended, outcome};
  for (const WriteStep& step : plan) {
    if (const auto [call, entry] = run(step); call != VarnoCall::Done) {
      // The bar returns to 0 before the message, so a stopped write leaves no partial progress
      // showing.
      surface.SetProgress(0);
      surface.ShowMessage(MissingMessage(call, entry));
      return WriteOutcome::Stopped;
    }
  }
  // A plan with no ShowResult step, or none reached after an end, returns Unconfirmed here.
  return outcome;
}

}  // namespace lavrix
