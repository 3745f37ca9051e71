// mostrar, importar, imagem and comparar, run as a person runs them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "core/layout_file.h"
#include "import/import_layout.h"
#include "import/old_layout.h"
#include "keys/layout_document.h"
#include "tests/cli/cli_process.h"
#include "tests/editor/fake_editor_view.h"
#include "tests/platform/native_temp_dir.h"

namespace lavrix::cli::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;
using velmar::platform::native::fixtures::TempDir;

// Every test layout carries the password "Velmar", which, as the show test below relies on, opens
// the view of a protected file.
LayoutFile Layout(std::int16_t model) {
  LayoutFile file;
  file.password = "Velmar";
  file.reminder = "Epshn";
  file.model = model;
  return file;
}

// Builds count cells, each preceded by a blank: Cells(2) gives " [   ] [   ]".
std::string Cells(int count, const std::string& cell = "[   ]") {
  std::string text;
  for (int i = 0; i < count; ++i)
    text += " " + cell;
  return text;
}

class CliFiles : public ::testing::Test {
 protected:
  std::string Put(const std::string& name, const std::string& content) const {
    // Files go into the temporary folder, and Run uses it as the working directory, so the tests
    // name files without a path.
    return directory.write(name, content).string();
  }
  std::string PutLayout(const std::string& name, const LayoutFile& file) const {
    return Put(name, WriteLayoutFile(file));
  }
  CliRun Run(std::vector<std::string> arguments) const {
    return RunCli(std::move(arguments), directory.path());
  }

  TempDir directory;
};

TEST_F(CliFiles, ShowDrawsEachPositionOfTheModelAndFlagsHiddenCodes) {
  LayoutFile file = Layout(3);
  file.password = "segredo";
  file.reminder = "loja";
  file.protection = 1;
  file.codes[0] = 11;    // A
  file.codes[1] = 82;    // the up arrow
  file.codes[2] = 1;     // "   !   1"
  file.codes[11] = 63;   // CR
  file.codes[96] = 100;  // position 97: shown by the last-line option
  file.codes[15] = 5;    // position 16: no button
  file.codes[127] = 77;  // position 128: no button
  file.codes[128] = 11;  // page 2
  PutLayout("holbe.vly", file);

  // Page 1 of model 3 shows 12 cells in a row: positions 1 to 3, eight blank cells and CR at 12.
  // Positions 13 to 16 have no button, so the code at 16 is reported as hidden; page 1 ends with
  // position 128, also hidden, and the code at index 128 belongs to page 2.
  const CliRun run = Run({"mostrar", "holbe.vly", "--pagina", "1"});
  EXPECT_EQ(run.status, 0) << run.err;
  const std::string expected =
      "Modelo: 3 - HOLBE AT (4 códigos)\n"
      "Proteção: Examinar e Gravar\n"
      "Lembrete: loja\n"
      "\n"
      "Página 1\n"
      "   1 [ A ] [ ↑ ] [! 1]" +
      Cells(8) +
      " [CR ]\n"
      "  17" +
      Cells(12) +
      "\n"
      "  33" +
      Cells(12) +
      "\n"
      "  49" +
      Cells(12) +
      "\n"
      "  65" +
      Cells(12) +
      "\n"
      "  81" +
      Cells(12) +
      "\n"
      "  97 [ 9 ]" +
      Cells(11) +
      "\n"
      "Posições ocultas com código: 16 (código 5), 128 (código 77)\n";
  EXPECT_EQ(run.out, expected);
  // The password must never be printed.
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("segredo")));

  // Without --pagina every page of the model follows.
  EXPECT_THAT(Run({"mostrar", "holbe.vly"}).out, HasSubstr("Página 4\n"));
}

TEST_F(CliFiles, ShowKeepsTheEditorsProtectionAndPageRange) {
  LayoutFile file = Layout(0);
  file.password = "segredo";
  file.protection = 2;
  file.codes[0] = 11;
  PutLayout("protegido.vly", file);
  // With protection 2 and a password other than the editor's, the positions are withheld and only
  // the protection line is shown.
  const CliRun hidden = Run({"mostrar", "protegido.vly"});
  EXPECT_EQ(hidden.status, 0);
  EXPECT_THAT(hidden.out, HasSubstr("Proteção: Só Gravação"));
  EXPECT_THAT(hidden.out, HasSubstr("não são mostradas"));
  EXPECT_THAT(hidden.out, ::testing::Not(HasSubstr("[ A ]")));

  // The editor's own password opens the view, as it does in the editor.
  file.password = "Velmar";
  PutLayout("aberto.vly", file);
  EXPECT_THAT(Run({"mostrar", "aberto.vly"}).out, HasSubstr("[ A ]"));

  // Page 5 is outside model 0's range, and the tool exits with status 2.
  EXPECT_EQ(Run({"mostrar", "aberto.vly", "--pagina", "5"}).status, 2);
}

TEST_F(CliFiles, MalformedOrMissingFilesAreRefusedWithTheirLine) {
  std::string text = WriteLayoutFile(Layout(0));
  text.replace(text.find("0\r\n", 6), 1, "x");  // line 3
  Put("torto.vly", text);
  for (const auto& arguments : std::vector<std::vector<std::string>>{
           {"mostrar", "torto.vly"}, {"imagem", "torto.vly"}, {"gravar", "torto.vly"}}) {
    SCOPED_TRACE(arguments[0]);
    const CliRun run = Run(arguments);
    // All three commands refuse the file the same way, with status 2 and an error naming the file
    // and the line.
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, HasSubstr("torto.vly"));
    EXPECT_THAT(run.err, HasSubstr("Linha 3: o valor não é um número inteiro."));
  }
  const CliRun missing = Run({"mostrar", "nenhum.vly"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.err,
              HasSubstr("Não foi possível ler o arquivo nenhum.vly: Arquivo não encontrado"));
}

// The file the editor saves after it starts and imports the old file.
std::string EditorImport(std::int16_t kind, const std::string& old) {
  // The reference is the editor's own path: start values, then the old-file import with a fake
  // view and an empty callback, then the layout written out; the tool's file must match it byte
  // for byte.
  EditorState state;
  SetStartValues(state, {});
  lavrix::testing::FakeEditorView view;
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(old.data());
  EXPECT_TRUE(ApplyOldLayout(state, view, kind, {bytes, old.size()}, [] {}));
  return WriteLayoutFile(*LayoutFileOfState(state));
}

TEST_F(CliFiles, ImportSavesWhatTheEditorSavesAfterItsImport) {
  // Every length an old file comes in, the kinds that rearrange, and one kind by its caption.
  struct Case {
    std::string kind;
    std::int16_t number;
    std::size_t length;
  };
  // Each case pairs the kind as typed with its number and the byte length the old file must have;
  // the last case names kind 9 by its caption.
  for (const Case& c : {Case{"0", 0, 512}, Case{"3", 3, 128}, Case{"7", 7, 80}, Case{"10", 10, 44},
                        Case{"11", 11, 88}, Case{"12", 12, 512}, Case{"13", 13, 512},
                        Case{"pirol - dorvel dis", 9, 80}}) {
    SCOPED_TRACE(c.kind);
    std::string old(c.length, '\0');
    for (std::size_t i = 0; i < old.size(); ++i)
      old[i] = static_cast<char>(i * 7 + 3);
    Put("antigo.bin", old);
    const CliRun run = Run({"importar", c.kind, "antigo.bin", "-o", "novo.vly"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(CliProcess::Read(directory.path() / "novo.vly"), EditorImport(c.number, old));
  }
}

TEST_F(CliFiles, ImportRefusesWrongLengthsAndUnknownKinds) {
  // 511 bytes is one short of the 512 that kind 0 needs.
  Put("curto.bin", std::string(511, '\1'));
  const CliRun wrong = Run({"importar", "0", "curto.bin", "-o", "novo.vly"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_THAT(wrong.err, HasSubstr(std::string(kWrongLengthText)));
  EXPECT_THAT(wrong.err, HasSubstr("O arquivo curto.bin tem 511 bytes"));
  for (const char* kind : {"8", "20", "DORVEL"}) {
    SCOPED_TRACE(kind);
    // The same short file is used, so any error other than the unknown-kind message fails the
    // check.
    const CliRun unknown = Run({"importar", kind, "curto.bin", "-o", "novo.vly"});
    EXPECT_EQ(unknown.status, 2);
    EXPECT_THAT(unknown.err, HasSubstr("Tipo de arquivo antigo desconhecido"));
  }
  // None of the refused imports may leave an output file behind.
  EXPECT_FALSE(std::filesystem::exists(directory.path() / "novo.vly"));
}

TEST_F(CliFiles, DiffComparesLayoutsByPositionAndImagesByByte) {
  LayoutFile a = Layout(0);
  a.codes[0] = 11;
  LayoutFile b = a;
  // Each page holds 128 codes, so index 128 + 16 is page 2, position 17 counted from 1.
  b.codes[128 + 16] = 82;  // page 2, position 17
  b.model = 1;
  b.password = "outra";
  PutLayout("a.vly", a);
  PutLayout("b.vly", b);

  const CliRun differ = Run({"comparar", "a.vly", "b.vly"});
  // comparar exits with 1 when the files differ, 0 when they match and 2 on an error.
  EXPECT_EQ(differ.status, 1);
  EXPECT_EQ(differ.out,
            "Modelo: 0 - DORVEL Dis AT/USB (4 códigos) → 1 - FESK Dis AT /USB (4 códigos)\n"
            "Senha: diferente\n"
            "Página 2, posição 17: 0 → 82 (↑)\n");

  const CliRun same = Run({"comparar", "a.vly", "a.vly"});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, "Sem diferenças.\n");

  // A layout against an image compares the image its write leaves.
  ASSERT_EQ(Run({"imagem", "a.vly", "-o", "a.bin"}).status, 0);
  // A layout compared with its own image is equal, since the layout is turned into the image its
  // write leaves.
  EXPECT_EQ(Run({"comparar", "a.vly", "a.bin"}).status, 0);
  const CliRun images = Run({"comparar", "a.bin", "b.vly"});
  EXPECT_EQ(images.status, 1);
  EXPECT_THAT(images.out, StartsWith("Byte "));

  // The positions of a write-only layout are counted, not shown.
  b.model = 0;
  b.protection = 2;
  PutLayout("b.vly", b);
  EXPECT_EQ(Run({"comparar", "a.vly", "b.vly"}).out,
            "Proteção: Livre → Só Gravação\nSenha: diferente\n"
            "Página 2: 1 posições diferem (arquivo protegido)\n");
}

TEST_F(CliFiles, JsonShowsAndComparesWhatTheTextDoesAsOneObject) {
  LayoutFile a = Layout(0);
  a.codes[0] = 11;
  LayoutFile b = a;
  b.codes[128 + 16] = 82;  // page 2, position 17
  PutLayout("a.vly", a);
  PutLayout("b.vly", b);
  ASSERT_EQ(Run({"imagem", "a.vly", "-o", "a.bin"}).status, 0);

  // The English names show and diff give the same output as mostrar and comparar, as the "comando"
  // field shows.
  const CliRun shown = Run({"show", "a.vly", "--json", "--pagina", "1"});
  EXPECT_EQ(shown.status, 0);
  EXPECT_THAT(shown.out, StartsWith(R"({"comando":"mostrar","arquivo":"a.vly","modelo":0,)"
                                    R"j("nome_modelo":"0 - DORVEL Dis AT/USB (4 códigos)",)j"
                                    R"("protecao":"Livre","lembrete":"Epshn","sha256":")"));
  EXPECT_THAT(shown.out, ::testing::EndsWith(R"("paginas":[{"pagina":1,"posicoes":[)"
                                             R"({"posicao":1,"codigo":11,"texto":"A"}]}]})"
                                             "\n"));

  const CliRun differ = Run({"diff", "a.vly", "b.vly", "--json"});
  EXPECT_EQ(differ.status, 1);
  EXPECT_EQ(differ.out, R"({"comando":"comparar","tipo":"layout","iguais":false,)"
                        R"j("diferencas":["Página 2, posição 17: 0 → 82 (↑)"],)j"
                        R"("posicoes_visiveis":true,"posicoes":[{"pagina":2,"posicao":17,)"
                        R"("a":{"codigo":0,"texto":""},"b":{"codigo":82,"texto":"↑"}}]})"
                        "\n");
  const CliRun same = Run({"comparar", "a.vly", "a.bin", "--json"});
  EXPECT_EQ(same.status, 0);
  EXPECT_EQ(same.out, R"({"comando":"comparar","tipo":"imagem","iguais":true,)"
                      R"("diferencas":[],"bytes":[]})"
                      "\n");

  // A write-only layout hides its positions here too; a failure is an object as well.
  b.password = "segredo";
  b.protection = 2;
  PutLayout("b.vly", b);
  // A protected layout gives null pages instead of an empty list.
  EXPECT_THAT(Run({"mostrar", "b.vly", "--json"}).out, HasSubstr(R"("paginas":null})"));
  EXPECT_THAT(Run({"comparar", "a.vly", "b.vly", "--json"}).out,
              HasSubstr(R"("posicoes_visiveis":false,"posicoes":[]})"));
  const CliRun missing = Run({"mostrar", "nenhum.vly", "--json"});
  EXPECT_EQ(missing.status, 2);
  EXPECT_THAT(missing.out, StartsWith(R"({"comando":"mostrar","resultado":"erro","mensagem":)"));
}

TEST_F(CliFiles, ImageIsHexOrRawAndNeedsAModelTheEditorWrites) {
  LayoutFile file = Layout(0);
  file.codes[0] = 0x1B;
  PutLayout("a.vly", file);
  const CliRun hex = Run({"imagem", "a.vly"});
  EXPECT_EQ(hex.status, 0);
  EXPECT_THAT(hex.out, StartsWith("000: 1b 00 00"));
  // 512 bytes at 16 bytes a line make 32 lines, each starting with a three-digit hex offset.
  EXPECT_EQ(std::count(hex.out.begin(), hex.out.end(), '\n'), 32);
  ASSERT_EQ(Run({"imagem", "a.vly", "-o", "a.bin"}).status, 0);
  EXPECT_EQ(CliProcess::Read(directory.path() / "a.bin").size(), 512u);

  PutLayout("serial.vly", Layout(11));
  // Model 11 has no write procedure, so no image can be made and the tool exits with 2.
  const CliRun serial = Run({"imagem", "serial.vly"});
  EXPECT_EQ(serial.status, 2);
  EXPECT_THAT(serial.err, HasSubstr("não tem procedimento de gravação"));
}

TEST_F(CliFiles, EveryCommandHasItsHelpAndRefusesWhatItDoesNotTake) {
  for (const char* command :
       {"mostrar", "importar", "imagem", "comparar", "gravar", "teste", "teclados", "legendas"}) {
    SCOPED_TRACE(command);
    const CliRun help = Run({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_THAT(help.out, StartsWith(std::string("Uso: lavrix-cli ") + command));
  }
  // With no arguments at all the tool exits with 0.
  EXPECT_EQ(Run({}).status, 0);
  for (const auto& arguments :
       std::vector<std::vector<std::string>>{{"apagar"},
                                             {"mostrar"},
                                             {"mostrar", "a.vly", "b.vly"},
                                             {"mostrar", "a.vly", "--esperar"},
                                             {"importar", "0", "a.bin"},
                                             {"gravar", "a.vly", "--registro"},
                                             {"comparar", "a", "b", "-o", "x"},
                                             {"teclados", "a.vly"}}) {
    SCOPED_TRACE(arguments[0]);
    const CliRun run = Run(arguments);
    // Each of these calls is malformed in its own way: an unknown command, a missing or extra
    // file, an unknown option, a missing -o, an -o that the command does not take, or a file given
    // to a command that takes none. Each must exit with 2 and a message that starts with the
    // tool's name.
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.err, StartsWith("lavrix-cli: "));
  }
}

}  // namespace
}  // namespace lavrix::cli::testing
