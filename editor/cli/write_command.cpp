/*
 * Runs the gravar command. It reads the layout, plans and builds its USB image, and takes the
 * image's CRC-32 and SHA-256. It opens the record store and the Varno binding. Then it writes once
 * to the keyboard present now or, with --esperar, to each USB keyboard that arrives until
 * interrupted. Each write goes through WriteOneKeyboard, which may skip an unchanged keyboard,
 * only report for a check-only run, or write. After writing it appends to the CSV log and stores a
 * record. A Job carries the references every write shares, and JSON output is built alongside the
 * human messages.
 */
#include "cli/write_command.h"

#include <unistd.h>

#include <chrono>
#include <ctime>

#include "cli/cli_commands.h"
#include "cli/exit_status.h"
#include "cli/interruption.h"
#include "cli/json_writer.h"
#include "cli/layout_view.h"
#include "cli/present_keyboards.h"
#include "cli/record_store.h"
#include "cli/sha256.h"
#include "cli/terminal_progress.h"
#include "cli/usb_keyboard_watch.h"
#include "cli/write_log.h"
#include "core/keyboard_check_binding.h"
#include "core/usb_keyboard_access.h"
#include "core/usb_permission.h"
#include "core/varno_binding.h"

namespace lavrix::cli {
namespace {

// The bus is polled at this period; with kGoneAfterLooks of 8, a keyboard must stay absent about 8
// × 250 = 2000 ms to count as removed.
constexpr int kLookEveryMs = 250;
// A keyboard counts as taken away after this long off the bus: one that restarts after its
// programming comes back sooner and is not written twice.
constexpr int kGoneAfterLooks = 8;
constexpr std::string_view kAlreadyWritten = "já gravado";
constexpr std::string_view kWouldWrite = "seria gravado";
constexpr std::string_view kNoKeyboardNow =
    "Nenhum teclado ao alcance: nenhum teclado USB Dorvel ou Ilvar e nenhuma porta AT com "
    "teclado.";

// Job holds references only, so it must not outlive the layout, plan, path, hash, invocation and
// binding owned by RunWriteCommand.
struct Job {
  const LayoutFile& layout;
  const WritePlan& plan;
  const std::string& layoutPath;
  std::uint32_t imageChecksum;
  const std::string& imageSha256;
  const Invocation& invocation;
  VarnoBinding& varno;
  // Asked before the write whether a keyboard would receive it; null: write without asking.
  KeyboardCheckCalls* keyboards;
  // Null where no record can be kept.
  const RecordStore* store;
};

// One keyboard's write as --json tells it.
struct KeyboardResult {
  std::optional<PresentKeyboard> keyboard;
  std::string result;
  std::string message;
  bool done = false;  // written and confirmed, or already holding the layout
  // Time of the write itself on a steady clock; it stays 0 for skipped and check-only results.
  std::int64_t milliseconds = 0;
};

// The time now, local for the log a person reads, UTC for the machine's record.
std::string TimeNow(const char* format, bool utc) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  if (utc) {
    gmtime_r(&now, &parts);
  } else {
    localtime_r(&now, &parts);
  }
  char text[32];
  // Both formats used here give 19 or 20 characters for a four-digit year, well inside the 32-byte
  // buffer.
  std::strftime(text, sizeof text, format, &parts);
  return text;
}

// What the log says of the outcome, and the message the user reads.
std::pair<std::string, std::string> Told(WriteOutcome outcome,
                                         const std::optional<WriteMessage>& message) {
  switch (outcome) {
    case WriteOutcome::Reached:
      return {"gravado", message ? message->text : std::string()};
    case WriteOutcome::NotReached:
      return {"nenhum teclado respondeu", message ? message->text : std::string()};
    case WriteOutcome::NotConfirmed:
      return {"teclado não confirmou", message ? message->text : std::string()};
    // Unconfirmed gets its own fixed message, whatever the progress display reported.
    case WriteOutcome::Unconfirmed:
      return {"não confirmado",
              "A biblioteca Varno não informa se o teclado recebeu o layout (falta a função "
              "ResultadoGravacao). Gravação não confirmada."};
    case WriteOutcome::Stopped:
      break;
  }
  // Stopped falls through to here, as does any value the switch does not list.
  return {"não efetuado", message ? message->text : std::string()};
}

void AppendToLog(const Job& job, const std::string& result, std::ostream& err) {
  if (!job.invocation.log) return;
  const WriteRecord record{TimeNow("%Y-%m-%d %H:%M:%S", false), job.layout.model, job.layoutPath,
                           job.imageChecksum, result};
  if (auto failure = AppendLine(*job.invocation.log, CsvLine(record)))
    err << "lavrix-cli: " << failure->message << std::endl;
}

// Whether the record says the keyboard holds this layout already.
bool AlreadyHolds(const Job& job, const PresentKeyboard* keyboard) {
  // The comparison uses the image's SHA-256, not the layout file, so two files that yield the same
  // image count as the same.
  if (!job.invocation.ifDifferent || !keyboard || !job.store) return false;
  // The file is read again for each keyboard, so a record stored earlier in the same --esperar run
  // is seen.
  const std::vector<KeyboardRecord> records = job.store->Read();
  const KeyboardRecord* record = RecordOf(records, keyboard->Identity());
  return record && record->sha256 == job.imageSha256;
}

// One keyboard, as the editor writes it, between its own OpenVarno and CloseVarno so that each
// keyboard is looked for afresh. `keyboard` is the one the write goes to, when known.
KeyboardResult WriteOneKeyboard(const Job& job, const PresentKeyboard* keyboard, std::ostream& out,
                                std::ostream& err) {
  KeyboardResult told;
  if (keyboard) told.keyboard = *keyboard;
  if (AlreadyHolds(job, keyboard)) {
    out << kAlreadyWritten << std::endl;
    told.result = told.message = kAlreadyWritten;
    told.done = true;
    // A skip is logged in a real run, but a check-only run leaves no log entry.
    if (!job.invocation.checkOnly) AppendToLog(job, told.result, err);
    return told;
  }
  if (job.invocation.checkOnly) {
    // Check-only counts as done whenever some keyboard is seen; nothing is sent to it.
    told.done = keyboard != nullptr;
    told.result = told.done ? kWouldWrite : "nenhum teclado respondeu";
    told.message = told.done ? std::string(kWouldWrite) : std::string(kNoKeyboardNow);
    (told.done ? out : err) << told.message << std::endl;
    return told;
  }
  const auto start = std::chrono::steady_clock::now();
  // The live progress shows only on a terminal and never with --json, where standard output
  // carries the JSON.
  TerminalProgress progress(out, !job.invocation.json && isatty(STDOUT_FILENO) == 1);
  // OpenVarno and CloseVarno bracket each write so that the next keyboard is looked for afresh;
  // CloseVarno follows every outcome RunWrite returns.
  job.varno.OpenVarno();
  const WriteOutcome outcome =
      RunWrite(job.plan, job.layout.codes, job.varno, progress, job.keyboards);
  job.varno.CloseVarno();
  told.milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::chrono::steady_clock::now() - start)
                          .count();
  // Only Reached counts as done, so Unconfirmed, where the library cannot say, counts as a
  // failure.
  told.done = outcome == WriteOutcome::Reached;
  std::tie(told.result, told.message) = Told(outcome, progress.Message());
  if (told.done) {
    out << told.message << std::endl;
  } else {
    err << "lavrix-cli: " << told.message << std::endl;
  }
  AppendToLog(job, told.result, err);
  // A record is kept only for a confirmed write to a known keyboard, keyed by its Identity, so
  // --se-diferente can skip it later. A failing Put is reported but leaves the result as it was.
  if (told.done && keyboard && job.store) {
    const KeyboardRecord record{keyboard->Identity(), job.imageSha256, job.layout.model,
                                TimeNow("%Y-%m-%dT%H:%M:%SZ", true), VELMAR_VERSION};
    if (auto failure = job.store->Put(record))
      err << "lavrix-cli: " << failure->message << std::endl;
  }
  return told;
}

// The keyboard a write reaches now; nullptr when none is seen.
std::optional<PresentKeyboard> KeyboardNow() {
  bool usbFault = false;
  const std::vector<PresentKeyboard> keyboards = KeyboardsPresent(usbFault);
  const PresentKeyboard* keyboard = KeyboardWritten(keyboards);
  // The chosen keyboard is copied because the vector it points into ends here. A USB listing fault
  // is ignored, so only AT ports remain to choose from.
  return keyboard ? std::optional(*keyboard) : std::nullopt;
}

void WriteResultJson(JsonWriter& json, const KeyboardResult& told) {
  json.Key("teclado");
  if (told.keyboard) {
    WriteKeyboardJson(json, *told.keyboard);
  } else {
    json.Null();
  }
  json.Key("resultado").String(told.result).Key("mensagem").String(told.message);
  // True only after a real confirmed write, not for "já gravado" or check-only results, even
  // though those set done.
  json.Key("gravado").Bool(told.result == "gravado");
  json.Key("duracao_ms").Number(told.milliseconds);
}

// The top object is left open; callers add the keyboards and close it with EndObject.
void BeginJson(JsonWriter& json, const Job& job) {
  json.BeginObject().Key("comando").String("gravar").Key("layout").BeginObject();
  json.Key("arquivo").String(job.layoutPath).Key("modelo").Number(job.layout.model);
  json.Key("nome_modelo").String(ModelText(job.layout.model));
  json.Key("sha256").String(job.imageSha256).EndObject();
  json.Key("registro");
  if (job.store) {
    json.String(job.store->File().string());
  } else {
    json.Null();
  }
}

// Looks at the bus until `wanted` holds, or an interruption comes (false).
template <typename Condition>
bool LookUntil(Interruption& interruption, Condition wanted) {
  // The condition is checked first, so one that already holds returns at once; WaitFor returning
  // true means interrupted.
  while (!wanted()) {
    if (interruption.WaitFor(kLookEveryMs)) return false;
  }
  return true;
}

int WriteEachKeyboard(const Job& job, Interruption& interruption, std::ostream& out,
                      std::ostream& err, JsonWriter& json) {
  int written = 0;
  int failed = 0;
  json.Key("teclados").BeginArray();
  out << "Aguardando um teclado USB. Ctrl+C encerra." << std::endl;
  // Each pass handles one keyboard: wait for it to arrive, write, then wait for its removal; only
  // an interruption ends the loop.
  while (LookUntil(interruption, UsbKeyboardPresent)) {
    out << "Teclado conectado." << std::endl;
    // A keyboard this user may not open counts as a failure, and no write is attempted.
    if (UsbKeyboardWithoutPermission()) {
      err << "lavrix-cli: " << kUsbWithoutPermission << std::endl;
      ++failed;
      json.BeginObject();
      WriteResultJson(json, {KeyboardNow(), "não efetuado", std::string(kUsbWithoutPermission)});
      json.EndObject();
    } else {
      const std::optional<PresentKeyboard> keyboard = KeyboardNow();
      const KeyboardResult told = WriteOneKeyboard(job, keyboard ? &*keyboard : nullptr, out, err);
      ++(told.done ? written : failed);
      json.BeginObject();
      WriteResultJson(json, told);
      json.EndObject();
    }
    out << "Retire o teclado." << std::endl;
    int looksAway = 0;
    if (!LookUntil(interruption, [&] {
          // The count resets whenever the keyboard shows up again, so one that restarts within
          // about 2000 ms is not taken as a new keyboard.
          looksAway = UsbKeyboardPresent() ? 0 : looksAway + 1;
          return looksAway >= kGoneAfterLooks;
        })) {
      break;
    }
    out << "Aguardando o próximo teclado. Ctrl+C encerra." << std::endl;
  }
  json.EndArray().Key("gravados").Number(written).Key("falhas").Number(failed);
  out << "Encerrado: " << written << " teclado(s) gravado(s), " << failed << " com falha."
      << std::endl;
  // Success needs at least one keyboard done and no failures, and "já gravado" counts as done. An
  // interruption before any keyboard arrives gives kNotDone.
  return written > 0 && failed == 0 ? kSucceeded : kNotDone;
}

int Refuse(const Invocation& invocation, const std::string& message, std::ostream& out,
           std::ostream& err) {
  err << "lavrix-cli: " << message << std::endl;
  if (invocation.json) out << JsonError("gravar", message) << std::endl;
  return kBadInput;
}

}  // namespace

int RunWriteCommand(const Invocation& invocation, std::ostream& out, std::ostream& err,
                    const void* besideAddress) {
  // Before Varno starts the device libraries' threads.
  Interruption interruption;
  const std::string& path = invocation.operands[0];
  auto layout = ReadLayoutAt(path);
  if (auto* failure = std::get_if<Failure>(&layout))
    return Refuse(invocation, failure->message, out, err);
  const LayoutFile& file = std::get<LayoutFile>(layout);
  const WritePlan plan = PlanWrite(file.model, file.codes);
  auto image = ImageOfLayout(file, plan);
  if (auto* failure = std::get_if<Failure>(&image))
    return Refuse(invocation, failure->message, out, err);
  // With --json the standard output carries the JSON object alone.
  std::ostream& human = invocation.json ? err : out;
  // Without a record --se-diferente always writes, which the user must know.
  const std::optional<RecordStore> store = RecordStore::Open(err, invocation.ifDifferent);
  VarnoBinding varno(besideAddress);
  const UsbImage& bytes = std::get<UsbImage>(image);
  // The CRC-32 goes into the CSV log; the SHA-256 goes into the machine record and the JSON.
  const std::uint32_t checksum = Crc32(bytes);
  const std::string sha256 = Sha256Hex(bytes);
  const RecordStore* records = store ? &*store : nullptr;
  JsonWriter json;
  // --esperar writes only keyboards it saw arrive on the bus.
  if (invocation.wait) {
    // No keyboard check is passed, so RunWrite writes without asking, and the wait path makes no
    // model check.
    const Job job{file, plan, path, checksum, sha256, invocation, varno, nullptr, records};
    BeginJson(json, job);
    const int status = WriteEachKeyboard(job, interruption, human, err, json);
    // With --json the whole object is printed only after the loop ends.
    if (invocation.json) out << json.EndObject().Text() << std::endl;
    return status;
  }
  const std::optional<PresentKeyboard> keyboard = KeyboardNow();
  // With no keyboard seen, no model check can be made, yet the write is still attempted.
  if (keyboard) {
    if (auto mismatch = ModelMismatch(file.model, *keyboard))
      return Refuse(invocation, *mismatch, out, err);
  }
  KeyboardCheckBinding keyboards(besideAddress);
  const Job job{file, plan, path, checksum, sha256, invocation, varno, &keyboards, records};
  const KeyboardResult told = WriteOneKeyboard(job, keyboard ? &*keyboard : nullptr, human, err);
  if (invocation.json) {
    BeginJson(json, job);
    WriteResultJson(json, told);
    out << json.EndObject().Text() << std::endl;
  }
  return told.done ? kSucceeded : kNotDone;
}

}  // namespace lavrix::cli
