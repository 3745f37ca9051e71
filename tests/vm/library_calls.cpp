// Runs one of the native tests' library scenarios on the platform VELMAR_PLATFORM chooses, so
// that the guest runs it against the kernel and on the simulated platform alike:
//   vm_library_calls <scenario>
#include <cstdio>

#include "tests/native/scenarios.h"

int main(int argc, char** argv) {
  if (argc == 2 && velmar::native_testing::RunScenario(argv[1])) return 0;
  std::fprintf(stderr, "usage: %s <scenario of tests/native/scenarios.cpp>\n", argv[0]);
  return 2;
}
