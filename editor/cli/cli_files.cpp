/*
 * Reads and writes whole files for the command-line tool, turning each failure into a Failure
 * whose message names the path and the system's reason. Writes go to a sibling file with the
 * ".gravando" suffix, which is renamed over the target only after a complete write. ReadLayoutAt
 * chains a bounded read with layout parsing.
 */
#include "cli/cli_files.h"

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "core/system_reason.h"

namespace lavrix::cli {
namespace {

Failure CannotRead(const std::string& path, std::string_view reason) {
  return {"Não foi possível ler o arquivo " + path + ": " + std::string(reason)};
}

// Must run right after the failing call, before anything else can change errno.
std::string LastSystemReason() {
  return SystemReason(errno);
}

}  // namespace

Outcome<std::string> ReadWholeFile(const std::string& path, std::size_t largest) {
  std::error_code error;
  if (std::filesystem::is_directory(path, error)) return CannotRead(path, SystemReason(EISDIR));
  std::ifstream file(path, std::ios::binary);
  if (!file) return CannotRead(path, LastSystemReason());
  std::string bytes;
  char buffer[64 * 1024];
  // A short last chunk makes read fail but leaves gcount set, so it is still appended: a 70
  // 000-byte file gives 65 536 and then 4 464 bytes.
  while (file.read(buffer, sizeof buffer) || file.gcount() > 0) {
    bytes.append(buffer, static_cast<std::size_t>(file.gcount()));
    if (bytes.size() > largest) return CannotRead(path, "o arquivo é grande demais.");
  }
  // End of file also fails the stream, so only bad() marks a real read error.
  if (file.bad()) return CannotRead(path, LastSystemReason());
  return bytes;
}

std::optional<Failure> WriteWholeFile(const std::string& path, std::string_view bytes) {
  const std::string partial = path + ".gravando";
  {
    std::ofstream file(partial, std::ios::binary | std::ios::trunc);
    if (file) file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes, so a failed flush also lands in the check below.
    if (file) file.close();
    if (!file) {
      const std::string reason = LastSystemReason();
      std::error_code ignored;
      std::filesystem::remove(partial, ignored);
      return Failure{"Não foi possível salvar o arquivo " + path + ": " + reason};
    }
  }
  std::error_code error;
  std::filesystem::rename(partial, path, error);
  if (!error) return std::nullopt;
  std::error_code ignored;
  std::filesystem::remove(partial, ignored);
  return Failure{"Não foi possível salvar o arquivo " + path + ": " + SystemReason(error.value())};
}

Outcome<LayoutFile> ReadLayoutAt(const std::string& path) {
  auto bytes = ReadWholeFile(path);
  if (auto* failure = std::get_if<Failure>(&bytes)) return std::move(*failure);
  auto read = ReadLayoutFile(std::get<std::string>(bytes));
  if (const auto* error = std::get_if<LayoutReadError>(&read)) {
    return Failure{"O arquivo " + path + " não é um layout válido. " + DescribeReadError(*error)};
  }
  return std::get<LayoutFile>(std::move(read));
}

}  // namespace lavrix::cli
