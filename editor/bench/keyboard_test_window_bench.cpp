// The open "Testar teclado" window on a virtual USB keyboard: its CPU share while idle (the
// presence poll runs every second) and the time from a card typed on the keyboard to its text
// in the window. Given a file name, it also saves a picture of the window after the last card.
#include <sys/resource.h>

#include <QApplication>
#include <QEventLoop>
#include <QLabel>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

#include "keyboard_test/dorvel_binding.h"
#include "keyboard_test/platform_host_keyboard.h"
#include "platform/velmar_sim.h"
#include "tests/support/simulated_process.h"
#include "window/keyboard_test_window.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIdleSeconds = 20;
constexpr int kCards = 30;

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for `seconds`, as an open window idles.
void Idle(int seconds) {
  QEventLoop loop;
  QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
  loop.exec();
}

// CPU share of one core, in percent, while the event loop idles.
double IdleCpuPercent(int seconds) {
  const double cpuStart = CpuSeconds();
  const Clock::time_point start = Clock::now();
  Idle(seconds);
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();
  return 100.0 * (CpuSeconds() - cpuStart) / wall;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
  velmar::testing::runOnSimulatedPlatform(argv, "usb-dorvel");
  QApplication application(argc, argv);
  const void* anchor = reinterpret_cast<const void*>(&VelmarSimAttach);
  auto dorvel = std::make_shared<lavrix::DorvelBinding>(anchor);
  dorvel->OpenDorvel();  // as Varno does when the editor starts
  // The library's own share (its echo worker), which the editor carries without the window.
  std::printf("library opened, no window: %.2f%% of a core over %d s\n",
              IdleCpuPercent(kIdleSeconds), kIdleSeconds);
  lavrix::KeyboardTestWindow window(dorvel, std::make_shared<lavrix::PlatformHostKeyboard>());
  window.show();
  auto* card = window.findChild<QLabel*>("LblCartao");
  QMetaObject::invokeMethod(window.findChild<QObject*>("CmdPasseCartao"), "click");
  Idle(2);  // the first look for the keyboard, the card reader switched on

  std::printf("window open and idle: %.2f%% of a core over %d s\n", IdleCpuPercent(kIdleSeconds),
              kIdleSeconds);

  std::vector<double> latencies;
  for (int i = 0; i < kCards; ++i) {
    const std::string text = "[" + std::to_string(4111111111111000 + i) + "]2612\r";
    const QString before = card->text();
    const Clock::time_point typed = Clock::now();
    std::thread swipe([&] { VelmarSimType(text.c_str()); });
    while (card->text() == before) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    latencies.push_back(std::chrono::duration<double, std::milli>(Clock::now() - typed).count());
    swipe.join();
  }
  std::printf("typed card to its text in the window: median %.2f ms, worst %.2f ms (%d cards)\n",
              Median(latencies), *std::max_element(latencies.begin(), latencies.end()), kCards);
  if (argc > 1) window.grab().save(argv[1]);
  return 0;
}
