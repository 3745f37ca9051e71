// Runs one scenario on the virtual keyboards and prints, in hex, what one of them received:
//   native_record_traffic <scenario> <device>   (on the simulated platform)
#include <cstdio>
#include <vector>

#include "platform/velmar_sim.h"
#include "tests/native/scenarios.h"
#include "tests/support/simulated_process.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s <scenario> <device>\n", argv[0]);
    return 2;
  }
  velmar::testing::runOnSimulatedPlatform(argv, argv[2]);
  if (!velmar::native_testing::RunScenario(argv[1])) {
    std::fprintf(stderr, "unknown scenario %s\n", argv[1]);
    return 2;
  }
  std::vector<unsigned char> bytes(VelmarSimTraffic(argv[2], nullptr, 0));
  VelmarSimTraffic(argv[2], bytes.data(), static_cast<int>(bytes.size()));
  for (const unsigned char byte : bytes)
    std::printf("%02x", byte);
  std::printf("\n");
  return 0;
}
