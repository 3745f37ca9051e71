/*
 * Checks that SystemReason maps common errno values to fixed Portuguese phrases, and falls back to
 * the generic category's message for others such as EIO. SystemReasonOfText must give the same
 * answer from the system's message text, and text it does not know is passed through unchanged.
 */
#include "core/system_reason.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <system_error>

namespace lavrix {
namespace {

TEST(SystemReason, CommonCausesAreToldInPortugueseTheRestAsTheSystemTellsThem) {
  struct Case {
    int error;
    std::string reason;
  };
  for (const Case& c :
       {Case{ENOENT, "Arquivo não encontrado"}, Case{EACCES, "Permissão negada"},
        Case{EPERM, "Permissão negada"}, Case{EISDIR, "É uma pasta"}, Case{ENOSPC, "Disco cheio"},
        Case{EROFS, "Sistema de arquivos somente leitura"}, Case{EFBIG, "Arquivo grande demais"},
        Case{EIO, std::generic_category().message(EIO)}}) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(SystemReason(c.error), c.reason);
    // Qt hands on the system's text, not the number.
    EXPECT_EQ(SystemReasonOfText(std::generic_category().message(c.error)), c.reason);
  }
  EXPECT_EQ(SystemReasonOfText("file to open is a directory"), "file to open is a directory");
}

}  // namespace
}  // namespace lavrix
