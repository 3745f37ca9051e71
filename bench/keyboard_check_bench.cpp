// How soon a write with no keyboard says so, and what the check costs when a keyboard is there.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/timing.h"
#include "core/keyboard_check_binding.h"
#include "core/varno_binding.h"
#include "platform/velmar_sim.h"
#include "tests/support/simulated_process.h"
#include "write/keyboard_check.h"
#include "write/run_write.h"
#include "write/write_plan.h"

namespace {

// The window's part of a write: its pauses are the plan's, its message is only noted.
class QuietSurface final : public lavrix::WriteSurface {
 public:
  void ProcessEvents() override {}
  void SetProgress(double) override {}
  void Pause(int) override {}
  void ShowMessage(const lavrix::WriteMessage&) override {}
};

}  // namespace

// Each keyboard kind in a process of its own, as a technician's editor meets it: the device
// library remembers a USB keyboard it once found.
int main(int argc, char** argv) {
  if (argc < 2) {
    for (const char* device : {"none", "usb-dorvel", "usb-ilvar", "at-dorvel"}) {
      const std::string command = std::string(argv[0]) + " " + device;
      if (std::system(command.c_str()) != 0) return 1;
    }
    return 0;
  }
  velmar::testing::runOnSimulatedPlatform(argv, argv[1]);
  using velmar::bench::medianMicroseconds;
  using velmar::bench::report;

  const auto* beside = reinterpret_cast<const void*>(&VelmarSimAttach);
  lavrix::VarnoBinding varno(beside);
  lavrix::KeyboardCheckBinding keyboards(beside);
  varno.OpenVarno();
  const std::string device = argv[1];
  constexpr int kRounds = 11;
  char what[96];
  if (device == "none") {
    lavrix::CellCodes codes{};
    const lavrix::WritePlan plan = lavrix::PlanWrite(0, codes);
    QuietSurface surface;
    std::snprintf(what, sizeof what, "none: model-0 write to its message (median of %d)", kRounds);
    report(what,
           medianMicroseconds(kRounds, [&] { RunWrite(plan, codes, varno, surface, &keyboards); }));
  } else {
    std::snprintf(what, sizeof what, "%s: the check, first after OpenVarno", device.c_str());
    report(what, medianMicroseconds(1, [&] { CheckKeyboard(keyboards); }));
    std::snprintf(what, sizeof what, "%s: the check again (median of %d)", device.c_str(), kRounds);
    report(what, medianMicroseconds(kRounds, [&] { CheckKeyboard(keyboards); }));
  }
  varno.CloseVarno();
  return 0;
}
