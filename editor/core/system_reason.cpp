/*
 * Turns a system failure into the reason shown to the user: a fixed table maps common errno values
 * to Portuguese, and any other value falls back to the system's own message.
 */
#include "core/system_reason.h"

#include <array>
#include <cerrno>
#include <system_error>
#include <utility>

namespace lavrix {
namespace {

constexpr std::array<std::pair<int, std::string_view>, 7> kCommonReasons{{
    {ENOENT, "Arquivo não encontrado"},
    {EACCES, "Permissão negada"},
    {EPERM, "Permissão negada"},
    {EISDIR, "É uma pasta"},
    {ENOSPC, "Disco cheio"},
    {EROFS, "Sistema de arquivos somente leitura"},
    {EFBIG, "Arquivo grande demais"},
}};

}  // namespace

std::string SystemReason(int error) {
  for (const auto& [common, reason] : kCommonReasons) {
    if (common == error) return std::string(reason);
  }
  return std::generic_category().message(error);
}

std::string SystemReasonOfText(std::string_view systemText) {
  for (const auto& [common, reason] : kCommonReasons) {
    // Matches by comparing against the standard library's text for each common errno, so a
    // passed-in text only matches when it equals that generic message exactly.
    if (std::generic_category().message(common) == systemText) return std::string(reason);
  }
  return std::string(systemText);
}

}  // namespace lavrix
