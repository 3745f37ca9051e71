/*
 * Builds and polices the umockdev testbed that native tests run on, and writes scripts that check
 * what a keyboard node receives. The constructor refuses to start unless the preload is active and
 * VELMAR_NATIVE_ROOT names a path below /dev that the machine lacks; it then creates the prefix's
 * folders, lock files and a sysfs link inside the testbed root. Leaks, called by
 * NativeTestbedTest::SetUp before each test body, lists every root that could still reach the
 * machine, by comparing stat through the preload with a raw syscall that goes past it.
 * VirtualKeyboardTraffic records bytes in a separate process with the preload removed,
 * ReportScript turns them into a script closed by an end mark, and ScriptDone sends that mark to
 * prove the script was used up.
 */
#include "tests/native/native_testbed.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

#include "platform/native/native_roots.h"

namespace velmar::native_testing {
namespace {

// The end exchange comes after every report line of a script, so receiving the answer shows that
// every earlier line was matched.
constexpr std::string_view kEndMark = "velmar-native-end";
constexpr std::string_view kEndAnswer = "ok";

// With done true the error is left alone; otherwise its message goes into the exception and the
// GError is freed first, so callers never free it themselves.
void Check(gboolean done, GError* error, std::string_view what) {
  if (done) return;
  const std::string message = std::string(what) + ": " + (error ? error->message : "failed");
  if (error) g_error_free(error);
  throw std::runtime_error(message);
}

// stat as the kernel answers it, past the preload: what is there on this machine.
bool OnMachine(const std::filesystem::path& path, struct stat* status) {
  // Calling the syscall directly skips the libc stat that the preload can wrap; any failure, not
  // only ENOENT, counts as absent.
  return ::syscall(SYS_newfstatat, AT_FDCWD, path.c_str(), status, 0) == 0;
}

// The same file seen through the preload and on the machine: the preload does not move it.
bool MachineFileInReach(const std::filesystem::path& path) {
  // If either stat fails, the path is not reported as reaching the machine; only an identical
  // device and inode on both routes does.
  struct stat seen {
  }, machine{};
  return ::stat(path.c_str(), &seen) == 0 && OnMachine(path, &machine) &&
         seen.st_dev == machine.st_dev && seen.st_ino == machine.st_ino;
}

// run_in_testbed.sh gives each test a fresh configuration folder of its own below this.
std::filesystem::path ScratchPrefix() {
  // The trailing dot means only folders such as /tmp/velmar-native.abc count, with a temp folder
  // of /tmp; /tmp/velmar-native itself does not match.
  return std::filesystem::temp_directory_path() / "velmar-native.";
}

// The normal-form test rejects a path like /tmp/velmar-native.x/../etc, which passes the text
// prefix but leads elsewhere.
bool InScratch(const std::filesystem::path& folder) {
  return folder.string().starts_with(ScratchPrefix().string()) &&
         folder.lexically_normal() == folder;
}

// A node the preload maps into the testbed: below the native root, and nothing on the machine.
bool TestbedOnly(const std::filesystem::path& node) {
  // The node must lie below the /dev prefix after normalization, so ../ cannot escape, and must be
  // absent from the machine, so ScriptDone opens only testbed nodes.
  const char* prefix = std::getenv("VELMAR_NATIVE_ROOT");
  struct stat status {};
  return prefix && std::string_view(prefix).starts_with("/dev/") &&
         node.lexically_normal().string().starts_with(std::string(prefix) + "/") &&
         !OnMachine(node, &status);
}

// Control bytes below 32 become a caret plus byte+64, e.g. 10 becomes ^J, and a literal caret
// becomes ^` so it is not read as an escape; every other byte, above 127 too, is copied as is.
std::string ScriptData(std::string_view bytes) {
  std::string data;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 32) {
      data += '^';
      data += static_cast<char>(byte + 64);
    } else if (byte == '^') {
      data += "^`";
    } else {
      data += c;
    }
  }
  return data;
}

}  // namespace

// The source folder is fixed at build time; a missing fixture surfaces as a failed umockdev call
// through Check.
std::string FixturePath(std::string_view fixture) {
  return std::string(VELMAR_SOURCE_DIR "/tests/native/fixtures/") + std::string(fixture);
}

// A substring match, so a preload list holding other libraries or a versioned name still counts.
bool UnderPreload() {
  const char* preload = std::getenv("LD_PRELOAD");
  return preload && std::string_view(preload).find("libumockdev-preload") != std::string_view::npos;
}

// Every check comes before umockdev_testbed_new, so a refused start leaves nothing allocated.
NativeTestbed::NativeTestbed() {
  const char* prefix = std::getenv("VELMAR_NATIVE_ROOT");
  if (!UnderPreload() || !prefix || !std::string_view(prefix).starts_with("/dev/"))
    throw std::runtime_error("not inside umockdev with VELMAR_NATIVE_ROOT below /dev");
  prefix_ = prefix;
  struct stat status {};
  // A prefix the machine really has could expose real files to the platform; requiring its absence
  // keeps what is found there testbed-made.
  if (OnMachine(prefix_, &status))
    throw std::runtime_error(prefix_.string() + " exists on this machine");
  testbed_ = umockdev_testbed_new();
  // The returned string belongs to the caller: it is copied into dir_ and then freed.
  gchar* dir = umockdev_testbed_get_root_dir(testbed_);
  dir_ = dir;
  g_free(dir);
  // The absolute prefix is made relative so it nests under the root, e.g. /dev/velmar-native
  // becomes <root>/dev/velmar-native.
  const std::filesystem::path inside = dir_ / prefix_.relative_path();
  for (const char* folder : {"var/lib/velmar", "dev/input", "run/velmar"})
    std::filesystem::create_directories(inside / folder);
  // The preload maps a path below /dev into the testbed only when it is there already.
  for (const char* port : {"serio0", "serio1"})
    std::ofstream(inside / "run/velmar" / (std::string(port) + ".lock")).close();
  // The platform looks for sysfs below its prefix; this link sends it to the testbed's sysfs,
  // where umockdev adds the devices.
  std::filesystem::create_directory_symlink(dir_ / "sys", inside / "sys");
  // A kernel with serio_raw loaded.
  std::filesystem::create_directories(dir_ / "sys/bus/serio/drivers/serio_raw");
}

NativeTestbed::~NativeTestbed() {
  g_object_unref(testbed_);
}

void NativeTestbed::AddDevices(std::string_view fixture) {
  GError* error = nullptr;
  Check(umockdev_testbed_add_from_file(testbed_, FixturePath(fixture).c_str(), &error), error,
        fixture);
}

void NativeTestbed::LoadIoctl(const std::filesystem::path& node, std::string_view fixture) {
  GError* error = nullptr;
  Check(umockdev_testbed_load_ioctl(testbed_, node.c_str(), FixturePath(fixture).c_str(), &error),
        error, fixture);
}

void NativeTestbed::LoadScript(const std::filesystem::path& node, const std::string& script) {
  // The counter gives each script its own file, e.g. script-1 then script-2; the temporary stream
  // closes, and so flushes, before umockdev reads the file.
  const std::filesystem::path file = dir_ / ("script-" + std::to_string(++scripts_));
  std::ofstream(file, std::ios::binary) << script;
  GError* error = nullptr;
  Check(umockdev_testbed_load_script(testbed_, node.c_str(), file.c_str(), &error), error,
        file.string());
}

void NativeTestbed::LoadEvents(const std::filesystem::path& node, std::string_view fixture) {
  GError* error = nullptr;
  Check(umockdev_testbed_load_evemu_events(testbed_, node.c_str(), FixturePath(fixture).c_str(),
                                           &error),
        error, fixture);
}

void NativeTestbed::RemoveDevice(const std::string& syspath) {
  umockdev_testbed_remove_device(testbed_, syspath.c_str());
}

int NativeTestbed::DeviceEnd(const std::filesystem::path& node) {
  return umockdev_testbed_get_dev_fd(testbed_, node.c_str());
}

void NativeTestbed::WriteConfigKey(std::string_view keyFile, std::string_view contents) const {
  // The folder comes from the platform's own environment reading, so the file lands where the
  // platform looks.
  const std::filesystem::path folder = platform::native::NativeRoots::fromEnvironment().configDir;
  if (!InScratch(folder))
    throw std::runtime_error("refusing to write configuration into " + folder.string());
  const std::filesystem::path file = folder / keyFile;
  // keyFile may contain subfolders, such as SOFTWARE/VELMAR/Dorvel USB, which are created first.
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
}

std::vector<std::string> NativeTestbed::Leaks() const {
  std::vector<std::string> leaks;
  std::error_code error;
  const platform::native::NativeRoots roots = platform::native::NativeRoots::fromEnvironment();
  // A missing or unlistable folder is also reported, since is_empty with an error code answers
  // false on error.
  if (!InScratch(roots.configDir) || !std::filesystem::is_empty(roots.configDir, error))
    leaks.push_back(roots.configDir.string() + " is not a fresh folder below " +
                    ScratchPrefix().string());
  for (const std::filesystem::path& root :
       {roots.systemDir, roots.deviceDir, roots.inputDir, roots.serioSysfs, roots.hidrawSysfs}) {
    struct stat status {};
    // Each root is reported once, with the first reason that applies: outside the prefix, present
    // on the machine, or resolving through the preload to a machine file.
    if (!root.string().starts_with(prefix_.string() + "/"))
      leaks.push_back(root.string() + " is not below " + prefix_.string());
    else if (OnMachine(root, &status))
      leaks.push_back(root.string() + " exists on this machine");
    else if (MachineFileInReach(root))
      leaks.push_back(root.string() + " reaches this machine");
  }
  // What libudev and hidapi read, and the devices the AT path binds.
  for (const char* machine : {"/sys/bus/serio", "/sys/class/hidraw", "/sys/class/input"}) {
    // These paths are read without the prefix, so they must be redirected by the preload rather
    // than be the machine's.
    if (MachineFileInReach(machine)) leaks.push_back(std::string(machine) + " is the machine's");
  }
  // A folder that cannot be listed yields no entries here.
  for (const auto& entry : std::filesystem::directory_iterator(roots.inputDir, error)) {
    if (MachineFileInReach(entry.path()))
      leaks.push_back(entry.path().string() + " is a device of this machine");
  }
  return leaks;
}

void NativeTestbedTest::SetUp() {
  // ADD_FAILURE instead of an assertion lists every reason; derived fixtures check HasFailure
  // afterwards to stop, as UsbKeyboard does.
  for (const std::string& leak : testbed.Leaks()) {
    ADD_FAILURE() << "refusing to run: " << leak;
  }
}

std::string ScriptLine(char op, const std::vector<std::uint8_t>& bytes) {
  // For example, 'w' with bytes 1 and 65 gives "w 0 ^AA\n".
  return std::string(1, op) + " 0 " +
         ScriptData(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())) +
         "\n";
}

std::string ReportScript(const std::vector<std::uint8_t>& bytes, std::size_t reportLength) {
  std::string script = "# what the virtual keyboard received, one report a line\n";
  // Only whole reports become lines: 130 bytes with length 64 give two lines, and the last 2 bytes
  // are ignored. No bytes give a script holding only the end exchange, so any report aborts it.
  for (std::size_t at = 0; at + reportLength <= bytes.size(); at += reportLength) {
    script += ScriptLine(
        'w', std::vector<std::uint8_t>(bytes.begin() + at, bytes.begin() + at + reportLength));
  }
  script += "w 0 " + std::string(kEndMark) + "\nr 0 " + std::string(kEndAnswer) + "\n";
  return script;
}

bool ScriptDone(const std::filesystem::path& node) {
  if (!TestbedOnly(node)) throw std::runtime_error("refusing to open " + node.string());
  // O_CLOEXEC keeps the descriptor out of child processes; O_NOCTTY keeps a terminal node from
  // becoming the controlling terminal.
  const int fd = ::open(node.c_str(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return false;
  std::string answer;
  // A failed or short write skips the wait, and the call answers false.
  if (::write(fd, kEndMark.data(), kEndMark.size()) == static_cast<ssize_t>(kEndMark.size())) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    // It polls in 100 ms steps until ok appears anywhere in the collected bytes or 10 s pass;
    // empty polls and failed reads just loop.
    while (answer.find(kEndAnswer) == std::string::npos &&
           std::chrono::steady_clock::now() < deadline) {
      pollfd ready{fd, POLLIN, 0};
      if (::poll(&ready, 1, 100) <= 0) continue;
      char buffer[64];
      const ssize_t got = ::read(fd, buffer, sizeof buffer);
      if (got > 0) answer.append(buffer, static_cast<std::size_t>(got));
    }
  }
  ::close(fd);
  return answer.find(kEndAnswer) != std::string::npos;
}

std::vector<std::uint8_t> VirtualKeyboardTraffic(std::string_view scenario,
                                                 std::string_view device) {
  // The testbed variables are removed so the recorder runs on the simulated platform instead of
  // inside this testbed.
  const std::string command = "env -u LD_PRELOAD -u UMOCKDEV_DIR -u VELMAR_NATIVE_ROOT " +
                              std::string(VELMAR_BINARY_DIR "/tests/native_record_traffic ") +
                              std::string(scenario) + " " + std::string(device);
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(command.c_str(), "r"), ::pclose);
  if (!pipe) throw std::runtime_error("cannot run " + command);
  std::vector<std::uint8_t> bytes;
  unsigned byte = 0;
  char hex[3] = {};
  // Two hex digits make one byte; reading stops at EOF or at the first pair that does not parse,
  // such as the closing newline.
  while (std::fread(hex, 1, 2, pipe.get()) == 2 && std::sscanf(hex, "%2x", &byte) == 1)
    bytes.push_back(static_cast<std::uint8_t>(byte));
  return bytes;
}

}  // namespace velmar::native_testing
