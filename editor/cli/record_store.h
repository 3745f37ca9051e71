#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <vector>

#include "cli/cli_files.h"
#include "cli/keyboard_record.h"

namespace lavrix::cli {

// The file of what each keyboard of the machine got, in the system folder (/var/lib/velmar),
// or in the user's own state folder when the system one cannot be written. Held open, it keeps
// other writes on this machine waiting, so that two never interleave or lose a record.
class RecordStore {
 public:
  // The store of this machine, its lock taken (waiting for another write, said on `err`);
  // nullopt on the simulated platform without VELMAR_SIM_DIR, where there is nowhere to keep
  // it, or when no folder can be had (said on `err` when `tellMissing`).
  static std::optional<RecordStore> Open(std::ostream& err, bool tellMissing);

  // The records as they are now, without waiting for a write under way (the file is always
  // whole); none where Open would keep none.
  static std::vector<KeyboardRecord> Current();

  RecordStore(RecordStore&& other) noexcept;
  RecordStore& operator=(RecordStore&&) = delete;
  ~RecordStore();

  const std::filesystem::path& File() const { return file_; }
  std::vector<KeyboardRecord> Read() const;
  // Replaces the file whole: a reader sees the old one or the new one, never part of one.
  std::optional<Failure> Put(const KeyboardRecord& record) const;

 private:
  RecordStore(std::filesystem::path file, int lock);

  std::filesystem::path file_;
  int lock_;
};

}  // namespace lavrix::cli
