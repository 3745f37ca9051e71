/*
 * Builds the TestCommand values of the keyboard test. Each pairs the call text the log shows with
 * a lambda that makes the DorvelCalls calls and turns their optional results into the log's
 * wording. Results with a 1/0 meaning go through ReachedText, and exports without a result go
 * through CalledText; a missing library gives kDorvelMissing. ReachedSwitch, CalledSwitch and
 * LockSwitch bind a DorvelCalls member pointer with its on value. ShowLines and LockSwitch also
 * use HostKeyboard, to cut short a sequence the keyboard stopped taking or to read lock states
 * back.
 */
#include "keyboard_test/keyboard_commands.h"

#include <cstdio>

namespace lavrix {
namespace {

std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// DispStr says 1 only for a text that went out over USB; on the AT port it always says 0.
std::string ShownText(std::optional<std::int32_t> shown) {
  if (!shown) return std::string(kDorvelMissing);
  return *shown != 0 ? "1 (enviado pelo USB)" : "0 (sem USB: enviado pela porta AT, se houver)";
}

std::string OnOff(bool on) {
  return on ? "1" : "0";
}

// A command of one switch export with a 1/0 result.
template <typename Export>
TestCommand ReachedSwitch(std::string name, bool on, Export call) {
  // The member pointer is called on whichever DorvelCalls the run receives, so the command can be
  // built before any binding exists; bool on converts to the export's 0 or 1.
  return {name + "(" + OnOff(on) + ")", [on, call](DorvelCalls& dorvel, HostKeyboard&) {
            return ReachedText((dorvel.*call)(on));
          }};
}

// A command of one switch export without a result.
template <typename Export>
TestCommand CalledSwitch(std::string name, bool on, Export call) {
  return {name + "(" + OnOff(on) + ")", [on, call](DorvelCalls& dorvel, HostKeyboard&) {
            return CalledText((dorvel.*call)(on));
          }};
}

std::string LocksText(HostKeyboard& host) {
  const std::optional<LockLights> locks = host.ReadLockLights();
  if (!locks) return "estado das luzes ilegível";
  return std::string("Num Lock ") + (locks->num ? "aceso" : "apagado") + ", Caps Lock " +
         (locks->caps ? "aceso" : "apagado");
}

// A lock light: the export changes the PC's lock key, whose state is then read back.
template <typename Export>
TestCommand LockSwitch(std::string name, bool on, Export call) {
  return {name + "(" + OnOff(on) + ")", [on, call](DorvelCalls& dorvel, HostKeyboard& host) {
            const std::string called = CalledText((dorvel.*call)(on));
            // Comparing with CalledText's own "feito" tells a made call from a missing library,
            // whose message is passed on unchanged.
            return called == "feito" ? LocksText(host) : called;
          }};
}

}  // namespace

std::string StoppedText(std::size_t notSent) {
  std::string text = "O teclado parou de receber comandos.";
  // A notSent of 0 gives the first sentence alone and 1 gives the singular; 3 gives "Os 3 comandos
  // seguintes não foram enviados."
  if (notSent == 1) text += " O comando seguinte não foi enviado.";
  if (notSent > 1)
    text += " Os " + std::to_string(notSent) + " comandos seguintes não foram enviados.";
  return text;
}

std::string ReachedText(std::optional<std::int32_t> reached) {
  if (!reached) return std::string(kDorvelMissing);
  return *reached != 0 ? "1 (o teclado recebeu)" : "0 (o teclado não recebeu)";
}

std::string CalledText(std::optional<bool> called) {
  return called ? "feito" : std::string(kDorvelMissing);
}

TestCommand ShowLines(const std::string& line1, const std::string& line2) {
  // Each line is cut to 20 bytes, the display's width, before both the log text and the calls use
  // it.
  const std::string first = line1.substr(0, kDisplayColumns);
  const std::string second = line2.substr(0, kDisplayColumns);
  return {"FormFeed(); GoToXY(1, 1); DispStr(" + Quoted(first) + "); GoToXY(1, 2); DispStr(" +
              Quoted(second) + ")",
          [first, second](DorvelCalls& dorvel, HostKeyboard& host) {
            // The watch counts reports not taken from here on, so each check below covers every
            // call made so far in this sequence.
            const ReportWatch watch(host);
            const auto notTaken = [](std::string_view call) {
              return "o teclado não recebeu " + std::string(call) +
                     "; os comandos seguintes não foram enviados";
            };
            // Only FormFeed's result detects a missing library; GoToXY's results are ignored, and
            // the DispStr results are shown as they came.
            if (!dorvel.FormFeed()) return std::string(kDorvelMissing);
            // After a call the keyboard did not take, the rest of the sequence is skipped and the
            // reply names that call.
            if (watch.KeyboardStopped()) return notTaken("FormFeed");
            dorvel.GoToXY(1, 1);
            if (watch.KeyboardStopped()) return notTaken("GoToXY");
            const std::optional<std::int32_t> shown1 = dorvel.DispStr(first);
            if (watch.KeyboardStopped()) return notTaken("DispStr");
            dorvel.GoToXY(1, 2);
            if (watch.KeyboardStopped()) return notTaken("GoToXY");
            const std::optional<std::int32_t> shown2 = dorvel.DispStr(second);
            return "DispStr: " + ShownText(shown1) + "; " + ShownText(shown2);
          }};
}

TestCommand ClearDisplay() {
  return {"FormFeed()",
          [](DorvelCalls& dorvel, HostKeyboard&) { return CalledText(dorvel.FormFeed()); }};
}

TestCommand SetBrightness(std::int32_t level) {
  return {"LcdSetBright(" + std::to_string(level) + ")",
          [level](DorvelCalls& dorvel, HostKeyboard&) {
            return ReachedText(dorvel.LcdSetBright(level));
          }};
}

TestCommand SetCursorMode(std::int32_t mode) {
  return {"ModoCursor(" + std::to_string(mode) + ")", [mode](DorvelCalls& dorvel, HostKeyboard&) {
            return CalledText(dorvel.ModoCursor(mode));
          }};
}

TestCommand SwitchBeeper(bool on) {
  return CalledSwitch("BeepOn", on, &DorvelCalls::BeepOn);
}

TestCommand SwitchKeyClick(bool on) {
  return CalledSwitch("BeepKeyOn", on, &DorvelCalls::BeepKeyOn);
}

TestCommand SwitchAutoRepeat(bool on) {
  return ReachedSwitch("AutoRepeatOnOff", on, &DorvelCalls::AutoRepeatOnOff);
}

TestCommand SwitchKeyboard(bool on) {
  return ReachedSwitch("KeyboardOnOff", on, &DorvelCalls::KeyboardOnOff);
}

TestCommand SwitchNumLock(bool on) {
  return LockSwitch("SetNumL", on, &DorvelCalls::SetNumL);
}

TestCommand SwitchCapsLock(bool on) {
  return LockSwitch("SetCapsL", on, &DorvelCalls::SetCapsL);
}

TestCommand ReadLocks() {
  // This makes no library call, so it works even when dorvel_32 is missing.
  return {"(leitura das luzes)", [](DorvelCalls&, HostKeyboard& host) { return LocksText(host); }};
}

TestCommand SwitchCardReader(bool on) {
  return CalledSwitch("SetCard", on, &DorvelCalls::SetCard);
}

TestCommand SwitchCardTrack(std::int32_t track, bool on) {
  // The log puts on before track, in the export's argument order, while this function takes track
  // first.
  return {"CardTrackOnOff(" + OnOff(on) + ", " + std::to_string(track) + ")",
          [track, on](DorvelCalls& dorvel, HostKeyboard&) {
            return ReachedText(dorvel.CardTrackOnOff(on, track));
          }};
}

TestCommand SwitchEcho(bool on, bool mask) {
  return {"SetEcho(" + OnOff(on) + ", " + OnOff(mask) + ")",
          [on, mask](DorvelCalls& dorvel, HostKeyboard&) {
            return CalledText(dorvel.SetEcho(on, mask));
          }};
}

TestCommand SwitchOperatorKey(bool on) {
  return CalledSwitch("SetOpKey", on, &DorvelCalls::SetOpKey);
}

TestCommand ReadOperatorKey() {
  return {"ReadOpKey()", [](DorvelCalls& dorvel, HostKeyboard&) {
            const std::optional<std::uint8_t> key = dorvel.ReadOpKey();
            if (!key) return std::string(kDorvelMissing);
            // A key of 0 is read as no operator key.
            if (*key == 0) return std::string("nenhuma tecla de operador");
            // Key codes outside printable ASCII are shown in hex, so 0x1b appears as "byte 0x1b";
            // the 16-byte buffer holds that text with room to spare.
            if (*key < 0x20 || *key > 0x7E) {
              char text[16];
              std::snprintf(text, sizeof text, "byte 0x%02x", *key);
              return std::string(text);
            }
            return "'" + std::string(1, static_cast<char>(*key)) + "'";
          }};
}

TestCommand ShowChecksum(bool on) {
  return ReachedSwitch("ShowFirmCheckSum", on, &DorvelCalls::ShowFirmCheckSum);
}

TestCommand ResetKeyboard() {
  return {"Reset()", [](DorvelCalls& dorvel, HostKeyboard&) { return CalledText(dorvel.Reset()); }};
}

TestCommand OpenLibrary() {
  return {"OpenDorvel()", [](DorvelCalls& dorvel, HostKeyboard&) {
            const std::optional<std::int32_t> result = dorvel.OpenDorvel();
            // OpenDorvel's number is shown as it came; no meaning is given to it here.
            return result ? std::to_string(*result) : std::string(kDorvelMissing);
          }};
}

TestCommand CloseLibrary() {
  return {"CloseDorvel()", [](DorvelCalls& dorvel, HostKeyboard&) {
            const std::optional<std::uint32_t> result = dorvel.CloseDorvel();
            // CloseDorvel's result is shown as milliseconds, so 250 appears as "250 ms".
            return result ? std::to_string(*result) + " ms" : std::string(kDorvelMissing);
          }};
}

}  // namespace lavrix
