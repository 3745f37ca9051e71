// Start-up time, CPU use while waiting and peak memory of the editor, each measured in a
// process of its own that starts the real main window as the program does.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "core/varno_binding.h"
#include "platform/velmar_sim.h"
#include "window/grava_form.h"
#include "window/library_message_boxes.h"
#include "window/ui_fonts.h"
#include "window/wait_seconds.h"

namespace {

// Each median is taken over five start-up runs; one more run measures the 15-second wait.
constexpr int kStartRuns = 5;

// The parent passes this reading to the child, which subtracts it from its own reading, so the
// start-up time includes fork and exec.
std::int64_t MonotonicMicroseconds() {
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// User plus system CPU time of this process, in seconds.
double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
         (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// ru_maxrss is the peak resident set size, which Linux reports in kilobytes.
long PeakKilobytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// CPU share of one core while `work` runs, in percent.
template <typename Work>
double CpuPercent(Work work) {
  const double cpu = CpuSeconds();
  const std::int64_t start = MonotonicMicroseconds();
  work();
  const double wall = (MonotonicMicroseconds() - start) / 1e6;
  // CPU seconds over wall seconds. For example, 0.3 s of CPU over 15 s gives 2%; a result above
  // 100 means `work` used more than one core.
  return 100.0 * (CpuSeconds() - cpu) / wall;
}

// Times the library's own share of the start-up.
class TimedVarno : public lavrix::VarnoCalls {
 public:
  explicit TimedVarno(lavrix::VarnoCalls& varno) : varno_(varno) {}
  // Only OpenVarno is timed; every other call passes straight through to the wrapped binding.
  lavrix::VarnoCall OpenVarno() override {
    const std::int64_t start = MonotonicMicroseconds();
    const lavrix::VarnoCall call = varno_.OpenVarno();
    // openMs holds the duration of the latest call, in milliseconds.
    openMs = (MonotonicMicroseconds() - start) / 1000.0;
    return call;
  }
  lavrix::VarnoCall CloseVarno() override { return varno_.CloseVarno(); }
  lavrix::VarnoCall GravaBloco512(std::int32_t page, std::int32_t address, std::int32_t code1,
                                  std::int32_t code2, std::int32_t code3,
                                  std::int32_t code4) override {
    return varno_.GravaBloco512(page, address, code1, code2, code3, code4);
  }
  lavrix::VarnoCall GravaBloco256(std::int32_t address, std::int32_t code1, std::int32_t code2,
                                  std::int32_t code3, std::int32_t code4) override {
    return varno_.GravaBloco256(address, code1, code2, code3, code4);
  }
  lavrix::VarnoCall IniciaGravacao() override { return varno_.IniciaGravacao(); }
  lavrix::VarnoCall TerminaGravacao() override { return varno_.TerminaGravacao(); }
  lavrix::VarnoCall ResultadoGravacao(std::int32_t& reached) override {
    return varno_.ResultadoGravacao(reached);
  }
  lavrix::VarnoCall DelayAdj(std::int16_t delay) override { return varno_.DelayAdj(delay); }
  double openMs = 0;

 private:
  lavrix::VarnoCalls& varno_;
};

// The child: starts the editor as main() does and prints its figures on one line.
int RunEditor(int argc, char* argv[], bool waitFifteen, std::int64_t spawnedAt) {
  QApplication application(argc, argv);
  lavrix::InstallFontSubstitutes();
  const lavrix::LibraryMessageBoxes messageBoxes;
  // Varno lies with the deliverables, beside the platform library.
  lavrix::VarnoBinding binding(reinterpret_cast<const void*>(&VelmarSimAttach));
  TimedVarno varno(binding);
  // 3000 is the splash length in milliseconds; main subtracts it as "the 3 s splash".
  lavrix::GravaForm window(varno, {3000, VELMAR_OUTPUT_DIR});

  // The splash wait runs inside Form_Load, so splashCpu covers the whole load with its wait.
  const double splashCpu = CpuPercent([&] { window.Form_Load(); });
  window.show();
  // Events are handled in slices of up to 50 ms until the window is exposed, so shownMs marks when
  // the window can first be seen rather than when show() returned.
  while (!window.windowHandle() || !window.windowHandle()->isExposed()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
  }
  // Counted from the parent's reading taken before fork, so process creation and Qt start-up are
  // included.
  const double shownMs = (MonotonicMicroseconds() - spawnedAt) / 1000.0;
  QCoreApplication::processEvents();

  double waitCpu = 0;
  if (waitFifteen) waitCpu = CpuPercent([&] { lavrix::WaitSeconds(window.State(), 15); });
  // Five numbers on one line, in the order RunChild's sscanf reads them back; waitCpu stays 0 in a
  // --start run.
  std::printf("%.1f %.1f %.3f %.3f %ld\n", shownMs, varno.openMs, splashCpu, waitCpu,
              PeakKilobytes());
  window.close();
  return 0;
}

struct Figures {
  double shownMs = 0;
  double openVarnoMs = 0;
  double splashCpu = 0;
  double waitCpu = 0;
  long peakKb = 0;
};

// Runs this same binary in `mode` with its standard output on a pipe, reads until the pipe closes,
// waits for the child and parses its line. A pipe that cannot be made, or output without five
// numbers, ends the whole bench with status 1.
Figures RunChild(const char* self, const char* mode) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) std::exit(1);
  const std::string spawnedAt = std::to_string(MonotonicMicroseconds());
  const pid_t child = fork();
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    execl(self, self, mode, spawnedAt.c_str(), static_cast<char*>(nullptr));
    // A failed exec exits with 127 and prints nothing, so the parent reports the run as giving no
    // figures.
    _exit(127);
  }
  // The parent closes its write end, so read sees end of file once the child's copy closes.
  close(pipeEnds[1]);
  std::string output;
  char buffer[256];
  for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
    output.append(buffer, n);
  close(pipeEnds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  Figures figures;
  if (std::sscanf(output.c_str(), "%lf %lf %lf %lf %ld", &figures.shownMs, &figures.openVarnoMs,
                  &figures.splashCpu, &figures.waitCpu, &figures.peakKb) != 5) {
    std::fprintf(stderr, "the editor run gave no figures: %s\n", output.c_str());
    std::exit(1);
  }
  return figures;
}

template <typename Field>
double Median(std::vector<Figures> runs, Field field) {
  std::vector<double> values;
  for (const Figures& run : runs)
    values.push_back(static_cast<double>(run.*field));
  // After nth_element, the element at size/2 is the median: the third of five runs, or the upper
  // middle for an even count.
  std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
  return values[values.size() / 2];
}

}  // namespace

int main(int argc, char* argv[]) {
  // The simulated platform with a USB keyboard, as "make run" starts the editor; offscreen
  // unless a display is given.
  setenv("VELMAR_PLATFORM", "sim", 0);
  // An overwrite flag of 0 keeps any value already set, so a caller can choose other devices. The
  // children inherit these variables.
  setenv("VELMAR_SIM_DEVICES", "usb-dorvel", 0);
  if (!std::getenv("DISPLAY")) setenv("QT_QPA_PLATFORM", "offscreen", 0);

  // A child is recognised by exactly two arguments, the mode and the spawn timestamp; any other
  // command line runs the bench itself.
  if (argc == 3 && (std::strcmp(argv[1], "--start") == 0 || std::strcmp(argv[1], "--wait") == 0)) {
    // Passing argc 1 gives QApplication only the program name, so Qt never sees the mode
    // arguments.
    return RunEditor(1, argv, std::strcmp(argv[1], "--wait") == 0, std::atoll(argv[2]));
  }

  std::vector<Figures> runs;
  for (int run = 0; run < kStartRuns; ++run)
    runs.push_back(RunChild(argv[0], "--start"));
  const Figures waiting = RunChild(argv[0], "--wait");

  const double shown = Median(runs, &Figures::shownMs);
  std::printf("%-56s %12.1f ms\n", "process start to main window shown (median)", shown);
  const double openVarno = Median(runs, &Figures::openVarnoMs);
  // The fixed 3000 ms splash is subtracted from the median shown time.
  std::printf("%-56s %12.1f ms\n", "  beyond the 3 s splash", shown - 3000.0);
  std::printf("%-56s %12.1f ms\n", "  OpenVarno, run during the splash (median)", openVarno);
  std::printf("%-56s %12.2f %%\n", "CPU of one core during start-up, splash wait included (median)",
              Median(runs, &Figures::splashCpu));
  std::printf("%-56s %12.2f %%\n", "CPU of one core during WaitSeconds(15)", waiting.waitCpu);
  // Kilobytes from ru_maxrss divided by 1024 give megabytes.
  std::printf("%-56s %12.1f MB\n", "peak resident memory after start (median)",
              Median(runs, &Figures::peakKb) / 1024.0);
  std::printf("%-56s %12.1f MB\n", "peak resident memory after WaitSeconds(15)",
              waiting.peakKb / 1024.0);
  return 0;
}
