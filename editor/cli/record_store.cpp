#include "cli/record_store.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "core/system_reason.h"
#include "platform/platform.h"

namespace lavrix::cli {
namespace {

constexpr const char* kRecordName = "teclados-gravados.txt";
constexpr const char* kLockName = "teclados-gravados.lock";
const std::filesystem::path kMachineFolder = "/var/lib/velmar";

bool Writable(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return !error && ::access(folder.c_str(), W_OK) == 0;
}

// Whether Writable would say yes, without making anything: a missing folder could be made
// where its nearest existing parent can be written.
bool WouldBeWritable(const std::filesystem::path& folder) {
  std::error_code error;
  std::filesystem::path existing = folder;
  while (!std::filesystem::exists(existing, error) && existing.has_relative_path())
    existing = existing.parent_path();
  return ::access(existing.c_str(), W_OK) == 0;
}

std::filesystem::path UserFolder() {
  if (const char* state = std::getenv("XDG_STATE_HOME"); state && *state == '/')
    return std::filesystem::path(state) / "velmar";
  if (const char* home = std::getenv("HOME"); home && *home == '/')
    return std::filesystem::path(home) / ".local/state/velmar";
  return {};
}

// The folder the record lives in, made when missing if `make`; empty where none can be kept.
std::filesystem::path RecordFolder(bool make) {
  const auto usable = make ? Writable : WouldBeWritable;
  const std::filesystem::path system = velmar::platform::systemFolder();
  if (system.empty() || usable(system)) return system;
  // A user's folder stands in for the machine's own only: never for the simulated machine's,
  // nor for one a test moved.
  if (system != kMachineFolder) return {};
  const std::filesystem::path user = UserFolder();
  return !user.empty() && usable(user) ? user : std::filesystem::path();
}

std::vector<KeyboardRecord> RecordsIn(const std::filesystem::path& file) {
  auto text = ReadWholeFile(file.string(), 1024 * 1024);
  if (const auto* content = std::get_if<std::string>(&text)) return ParseKeyboardRecords(*content);
  return {};
}

}  // namespace

// A read makes no folder: listing the keyboards as root must not leave /var/lib/velmar behind.
std::vector<KeyboardRecord> RecordStore::Current() {
  const std::filesystem::path folder = RecordFolder(false);
  return folder.empty() ? std::vector<KeyboardRecord>() : RecordsIn(folder / kRecordName);
}

std::optional<RecordStore> RecordStore::Open(std::ostream& err, bool tellMissing) {
  const std::filesystem::path system = velmar::platform::systemFolder();
  if (system.empty()) return std::nullopt;
  const std::filesystem::path folder = RecordFolder(true);
  const int lock = folder.empty()
                       ? -1
                       : ::open((folder / kLockName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (lock < 0) {
    if (tellMissing) {
      err << "lavrix-cli: Não foi possível usar a pasta "
          << (folder.empty() ? system : folder).string()
          << " para o registro das gravações: " << SystemReason(errno) << std::endl;
    }
    return std::nullopt;
  }
  if (::flock(lock, LOCK_EX | LOCK_NB) != 0) {
    err << "Outra gravação está em curso neste computador; aguardando o fim dela." << std::endl;
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }
  }
  return RecordStore(folder / kRecordName, lock);
}

RecordStore::RecordStore(std::filesystem::path file, int lock)
    : file_(std::move(file)), lock_(lock) {}

RecordStore::RecordStore(RecordStore&& other) noexcept
    : file_(std::move(other.file_)), lock_(other.lock_) {
  other.lock_ = -1;
}

RecordStore::~RecordStore() {
  if (lock_ >= 0) ::close(lock_);
}

std::vector<KeyboardRecord> RecordStore::Read() const {
  return RecordsIn(file_);
}

std::optional<Failure> RecordStore::Put(const KeyboardRecord& record) const {
  std::vector<KeyboardRecord> records = Read();
  ReplaceRecord(records, record);
  return WriteWholeFile(file_.string(), KeyboardRecordsText(records));
}

}  // namespace lavrix::cli
