#include "tests/native/scenarios.h"

#include <array>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "dorvel/dorvel_32.h"
#include "outside/ilvar/ilvar.h"
#include "platform/platform.h"
#include "platform/virtual_keys.h"

namespace velmar::native_testing {
namespace {

// The characters the AT keyboard types, as a hook of the program's own sees them.
class TypedCharacters {
 public:
  TypedCharacters()
      : hook_(platform::keyboard().installHook(
            [this](const platform::KeyEvent& event) {
              if (!event.down) return;
              std::lock_guard lock(mutex_);
              typed_ +=
                  static_cast<char>(std::tolower(platform::keys::characterOf(event.virtualKey)));
              changed_.notify_all();
            },
            {.usbIds = {}, .atKeyboard = true})) {}

  // What came once `count` characters did, or when `wait` ran out.
  std::string waitFor(std::size_t count, std::chrono::milliseconds wait) {
    std::unique_lock lock(mutex_);
    changed_.wait_for(lock, wait, [&] { return typed_.size() >= count; });
    return typed_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::string typed_;
  std::unique_ptr<platform::KeyboardHook> hook_;  // last: removed before the rest goes
};

// A program that echoes its operator's typing on the keyboard's display and waits for `count`
// keys; fails when they do not all come in a minute.
void EchoTyping(std::size_t count) {
  constexpr std::chrono::seconds kWait{60};
  OpenDorvel();
  SetEcho(1, 0);
  // One command takes the port before the typing starts; echoing keeps it.
  TxKbd(0xEE);
  std::string typed;
  {
    TypedCharacters characters;
    typed = characters.waitFor(count, kWait);
  }
  // The last echoes leave before the library goes with the process.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  std::printf("digitado: %zu de %zu: %s\n", typed.size(), count, typed.c_str());
  if (typed.size() < count) {
    std::fprintf(stderr, "as teclas não chegaram todas em %lld s\n",
                 static_cast<long long>(kWait.count()));
    std::exit(1);
  }
}

const std::map<std::string_view, std::function<void()>>& Scenarios() {
  static const std::map<std::string_view, std::function<void()>> scenarios{
      {"dorvel-open", [] { OpenDorvel(); }},
      {"dorvel-program",
       [] {
         OpenDorvel();
         DorvelProgKeyboard(511, LayoutImage().data());
       }},
      {"dorvel-commands",
       [] {
         OpenDorvel();
         DispStr("Velmar PDV: caixa 1 aberto, bom dia!");
         GoToXY(3, 2);
         BeepOn(1);
         BeepKeyOn(0);
         DorvelSetup(1, 0, 1, 7, 0, 1, 3, 0, 1, 0);
         DorvelSetupBright(9);
         DorvelSetupType(42);
       }},
      {"dorvel-beep",
       [] {
         OpenDorvel();
         BeepOn(1);
       }},
      // A program that talks to the keyboard for a few seconds while its operator types.
      {"dorvel-echoes",
       [] {
         constexpr int kEchoes = 100;
         OpenDorvel();
         int answered = 0;
         for (int echo = 0; echo < kEchoes; ++echo) {
           if (TxKbd(0xEE) == 0xEE) ++answered;
           std::this_thread::sleep_for(std::chrono::milliseconds(20));
         }
         std::printf("eco: %d de %d\n", answered, kEchoes);
       }},
      // A point-of-sale program that updates the display while a card is swiped.
      {"dorvel-display-card",
       [] {
         OpenDorvel();
         SetCard(1);
         std::array<std::uint8_t, 401> card{};
         for (int update = 0; update < 150 && card[0] == 0; ++update) {
           DispStr(("Total: " + std::to_string(update)).c_str());
           std::this_thread::sleep_for(std::chrono::milliseconds(100));
           GetMCRBuf(card.data());
         }
         std::printf("cartão: %s\n",
                     card[0] != 0 ? reinterpret_cast<const char*>(card.data()) : "nenhum");
       }},
      // A point-of-sale program in display mode that turns Caps Lock on and off between its
      // display updates, pauses longer than a command's hold once, and ends in display mode.
      {"dorvel-lights-displaying",
       [] {
         OpenDorvel();
         HabilitaLCD(1);
         for (int update = 0; update < 20; ++update) {
           if (update == 5) SetCapsL(1);
           if (update == 12) SetCapsL(0);
           DispStr(("Total: " + std::to_string(update)).c_str());
           std::this_thread::sleep_for(std::chrono::milliseconds(update == 15 ? 3000 : 100));
         }
         std::printf("atualizações: 20\n");
       }},
      // A point-of-sale program in display mode for three seconds, which holds the AT port.
      {"dorvel-displaying",
       [] {
         OpenDorvel();
         HabilitaLCD(1);
         for (int update = 0; update < 30; ++update) {
           DispStr(("Total: " + std::to_string(update)).c_str());
           std::this_thread::sleep_for(std::chrono::milliseconds(100));
         }
         std::printf("atualizações: 30\n");
       }},
      {"dorvel-echo-typing", [] { EchoTyping(40); }},
      {"ilvar-program",
       [] {
         OpenIlvar();
         IlvarProgKeyboard(511, LayoutImage().data());
       }},
  };
  return scenarios;
}

}  // namespace

std::array<std::uint8_t, 512> LayoutImage() {
  std::array<std::uint8_t, 512> image{};
  for (std::size_t i = 0; i < image.size(); ++i)
    image[i] = static_cast<std::uint8_t>(i * 13 + 7);
  return image;
}

bool RunScenario(std::string_view name) {
  const auto scenario = Scenarios().find(name);
  if (scenario == Scenarios().end()) return false;
  scenario->second();
  return true;
}

}  // namespace velmar::native_testing
