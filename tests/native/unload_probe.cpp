// Loads libdorvel_32.so, opens and closes it and unloads it again, a few times, as a host in
// another language does; then wakes the input folder the keyboard hook watched. It links
// nothing of the project, so each dlclose unmaps the libraries. Prints what went wrong.
//   native_unload_probe <the input folder, as the machine names it>
#include <dlfcn.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <thread>

namespace {

constexpr int kCycles = 3;

std::size_t ThreadCount() {
  std::size_t count = 0;
  for ([[maybe_unused]] const auto& task : std::filesystem::directory_iterator("/proc/self/task"))
    ++count;
  return count;
}

bool Cycle() {
  void* library = dlopen(VELMAR_OUTPUT_DIR "/libdorvel_32.so", RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::printf("dlopen: %s\n", dlerror());
    return false;
  }
  auto open = reinterpret_cast<std::int32_t (*)()>(dlsym(library, "OpenDorvel"));
  auto setCard = reinterpret_cast<void (*)(std::int32_t)>(dlsym(library, "SetCard"));
  auto close = reinterpret_cast<std::uint32_t (*)()>(dlsym(library, "CloseDorvel"));
  if (!open || !setCard || !close) {
    std::printf("an export is missing\n");
    return false;
  }
  open();  // installs the keyboard hook on the family's keyboards
  setCard(1);
  close();
  dlclose(library);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::size_t threads = ThreadCount();
  for (int cycle = 0; cycle < kCycles; ++cycle) {
    if (!Cycle()) return 1;
  }
  if (dlopen(VELMAR_OUTPUT_DIR "/libvelmar_platform.so", RTLD_NOW | RTLD_NOLOAD)) {
    std::printf("the platform library stayed loaded\n");
    return 1;
  }
  if (ThreadCount() != threads) {
    std::printf("%zu threads before loading the library, %zu after unloading it\n", threads,
                ThreadCount());
  }
  // A reader left behind would wake up here in unmapped code.
  std::ofstream(std::filesystem::path(argv[1]) / "wake");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return ThreadCount() == threads ? 0 : 1;
}
