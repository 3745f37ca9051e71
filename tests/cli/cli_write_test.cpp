// gravar through the real Varno into virtual keyboards, and imagem against what they hold.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "cli/sha256.h"
#include "core/layout_file.h"
#include "tests/cli/cli_process.h"
#include "tests/platform/native_temp_dir.h"

namespace lavrix::cli::testing {
namespace {

using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;
using velmar::platform::native::fixtures::TempDir;

// Runs gravar and imagem of lavrix-cli against simulated keyboards. It checks that the memory the
// simulator keeps per device equals the image that imagem builds from the same layout. The fixture
// gives each test a temporary directory with a sim folder. Helpers write a layout, build its
// image, read a device's memory file, read the CSV log that --registro writes, hash bytes with
// Sha256Hex, and append attach or detach lines to plug.txt for a running gravar --esperar. Other
// tests cover the per-keyboard record kept by --se-diferente, refused models, a missing write
// library, and the English command and option names.
class CliWrite : public ::testing::Test {
 protected:
  CliWrite() { std::filesystem::create_directory(simDirectory()); }

  std::filesystem::path simDirectory() const { return directory.path() / "sim"; }

  // A layout of `model` whose every cell holds a code of its own.
  void PutLayout(std::int16_t model, const std::string& name = "loja.vly") const {
    LayoutFile file;
    file.password = "Velmar";
    file.reminder = "Epshn";
    file.model = model;
    for (std::size_t cell = 0; cell < file.codes.size(); ++cell)
      file.codes[cell] = static_cast<std::int16_t>((cell * 13 + 7) % 256);
    directory.write(name, WriteLayoutFile(file));
  }

  // This is the reference every memory file is compared with. It runs as a separate process, so
  // each call rebuilds the image from whatever layout is currently on disk.
  std::string Image() const {
    EXPECT_EQ(RunCli({"imagem", "loja.vly", "-o", "loja.bin"}, directory.path()).status, 0);
    return CliProcess::Read(directory.path() / "loja.bin");
  }
  std::string Eeprom(const std::string& device) const {
    return CliProcess::Read(simDirectory() / ("eeprom-" + device + ".bin"));
  }
  std::vector<std::string> LogLines() const {
    std::ifstream log(directory.path() / "gravacoes.csv");
    std::vector<std::string> lines;
    // If the log file does not exist, the stream fails at once and the result is empty.
    for (std::string line; std::getline(log, line);)
      lines.push_back(line);
    return lines;
  }
  static std::string Sha256Of(const std::string& bytes) {
    return Sha256Hex({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  }
  void Plug(const std::string& line) const {
    // The file is opened in append mode, so a waiting process sees each attach or detach line in
    // the order it was written.
    std::ofstream(simDirectory() / "plug.txt", std::ios::app) << line << "\n";
  }

  TempDir directory;
};

struct Keyboard {
  std::int16_t model;
  const char* device;
};

void PrintTo(const Keyboard& keyboard, std::ostream* out) {
  *out << "model " << keyboard.model << " on " << keyboard.device;
}

class CliWriteModel : public CliWrite, public ::testing::WithParamInterface<Keyboard> {};

TEST_P(CliWriteModel, TheImageIsWhatTheKeyboardHoldsAfterTheWrite) {
  PutLayout(GetParam().model);
  const CliRun run = RunCli({"gravar", "loja.vly", "--registro", "gravacoes.csv"}, directory.path(),
                            GetParam().device, simDirectory());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr("Gravando: 100%\n"));
  EXPECT_THAT(run.out, EndsWith("Gravação efetuado com sucesso.\n"));
  const std::string image = Image();
  // Every case, including the write to the AT keyboard, is expected to produce a 512-byte image.
  ASSERT_EQ(image.size(), 512u);
  EXPECT_EQ(Eeprom(GetParam().device), image);
  ASSERT_EQ(LogLines().size(), 1u);
  // A log line holds date and time, model, file name, eight hex digits and the result.
  EXPECT_THAT(LogLines()[0],
              ::testing::MatchesRegex("[0-9-]+ [0-9:]+," + std::to_string(GetParam().model) +
                                      ",loja.vly,[0-9a-f]{8},gravado"));
}

// Blocks of 512 and of 256 addresses, the rearranged CINDO keys, and the ILVAR write with its
// early ends into its own keyboard.
INSTANTIATE_TEST_SUITE_P(Models, CliWriteModel,
                         ::testing::Values(Keyboard{0, "usb-dorvel"}, Keyboard{4, "usb-dorvel"},
                                           Keyboard{5, "usb-dorvel"}, Keyboard{17, "usb-ilvar"},
                                           Keyboard{0, "at-dorvel"}),
                         [](const auto& info) {
                           // Model 0 appears on two devices, so the AT case adds "At" to keep the
                           // test names unique.
                           return "Model" + std::to_string(info.param.model) +
                                  (info.param.device == std::string_view("at-dorvel") ? "At" : "");
                         });

TEST_F(CliWrite, WithoutAKeyboardTheWriteFailsAndSaysSo) {
  // The comma in the file name makes the CSV log put the name in quotes, as the check below
  // expects.
  PutLayout(0, "loja, filial.vly");
  const CliRun run = RunCli({"gravar", "loja, filial.vly", "--registro", "gravacoes.csv"},
                            directory.path(), "none", simDirectory());
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.err, HasSubstr("nenhum teclado respondeu"));
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("sucesso")));
  // Told before the first block: the write never began.
  EXPECT_THAT(run.out, ::testing::Not(HasSubstr("Gravando")));
  ASSERT_EQ(LogLines().size(), 1u);
  EXPECT_THAT(LogLines()[0], HasSubstr(",0,\"loja, filial.vly\","));
  EXPECT_THAT(LogLines()[0], EndsWith(",nenhum teclado respondeu"));
}

TEST_F(CliWrite, WithoutVarnoBesideItTheWriteFailsAndSaysSo) {
  PutLayout(0);
  const std::filesystem::path alone = directory.path() / "sem-varno";
  std::filesystem::create_directory(alone);
  // Only the CLI binary and the platform library are copied to a folder of their own, so the write
  // library is not beside the executable that is run.
  for (const char* file : {"lavrix-cli", "libvelmar_platform.so"})
    std::filesystem::copy_file(std::filesystem::path(VELMAR_OUTPUT_DIR) / file, alone / file);
  CliProcess process({"gravar", "loja.vly", "--registro", "gravacoes.csv"}, directory.path(),
                     "usb-dorvel", simDirectory(), alone / "lavrix-cli");
  EXPECT_EQ(process.Wait(), 1);
  EXPECT_THAT(process.Err(), HasSubstr("Biblioteca Varno não encontrada."));
  ASSERT_EQ(LogLines().size(), 1u);
  // A failure before the write starts is still logged, with "não efetuado" as the result.
  EXPECT_THAT(LogLines()[0], EndsWith(",não efetuado"));
}

// The record of what each keyboard got: --se-diferente skips the keyboard that holds the layout,
// writes one that does not (a swapped one is another keyboard), and --json tells which.
TEST_F(CliWrite, IfDifferentWritesOnlyAKeyboardTheRecordDoesNotShowHoldingTheLayout) {
  PutLayout(0);
  const std::vector<std::string> write{"gravar", "loja.vly", "--se-diferente", "--json"};
  const CliRun first = RunCli(write, directory.path(), "usb-dorvel@K0001", simDirectory());
  EXPECT_EQ(first.status, 0) << first.err;
  EXPECT_THAT(first.out, HasSubstr(R"("resultado":"gravado","mensagem":"Gravação efetuado com )"
                                   R"(sucesso.","gravado":true,"duracao_ms":)"));
  EXPECT_THAT(first.out, HasSubstr(R"("identidade":"usb:1753:0101:serie:K0001")"));
  EXPECT_THAT(first.out, HasSubstr("\"sha256\":\"" + Sha256Of(Image()) + "\""));
  EXPECT_THAT(first.out, Not(HasSubstr("Gravando"))) << "progress goes to standard error";
  // With --json the whole result is a single line on standard output, and progress goes elsewhere.
  EXPECT_EQ(std::ranges::count(first.out, '\n'), 1);
  const std::filesystem::path record = simDirectory() / "var/lib/velmar/teclados-gravados.txt";
  // The record starts with a comment line, followed by one tab-separated line per keyboard:
  // identity, image hash, model 0, a UTC timestamp and a decimal number.
  EXPECT_THAT(CliProcess::Read(record),
              ::testing::MatchesRegex("# [^\n]*\nusb:1753:0101:serie:K0001\t" + Sha256Of(Image()) +
                                      "\t0\t[-0-9]+T[:0-9]+Z\t[.0-9]+\n"));

  const CliRun again = RunCli(write, directory.path(), "usb-dorvel@K0001", simDirectory());
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_THAT(again.out, HasSubstr(R"("resultado":"já gravado")"));
  EXPECT_THAT(again.out, HasSubstr(R"("gravado":false)"));
  const CliRun text = RunCli({"gravar", "loja.vly", "--se-diferente"}, directory.path(),
                             "usb-dorvel@K0001", simDirectory());
  EXPECT_EQ(text.out, "já gravado\n");
  const CliRun keyboards =
      RunCli({"teclados", "--json"}, directory.path(), "usb-dorvel@K0001", simDirectory());
  EXPECT_THAT(keyboards.out, HasSubstr(R"("registro":{"sha256":")" + Sha256Of(Image()) +
                                       R"(","modelo":0,"hora":")"));

  // --verificar tells what a write would do, and writes nothing.
  PutLayout(4);
  const CliRun check = RunCli({"gravar", "loja.vly", "--se-diferente", "--verificar", "--json"},
                              directory.path(), "usb-dorvel@K0001", simDirectory());
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_THAT(check.out, HasSubstr(R"("resultado":"seria gravado")"));
  EXPECT_THAT(check.out, HasSubstr(R"("gravado":false)"));
  EXPECT_NE(Eeprom("usb-dorvel@K0001"), Image());
  PutLayout(0);

  // Another keyboard in its place; and the first one again after another layout.
  std::filesystem::remove(simDirectory() / "eeprom-usb-dorvel@K0002.bin");
  const CliRun swapped = RunCli(write, directory.path(), "usb-dorvel@K0002", simDirectory());
  EXPECT_THAT(swapped.out, HasSubstr(R"("gravado":true)"));
  EXPECT_EQ(Eeprom("usb-dorvel@K0002"), Image());
  PutLayout(1);
  const CliRun changed = RunCli(write, directory.path(), "usb-dorvel@K0001", simDirectory());
  EXPECT_THAT(changed.out, HasSubstr(R"("gravado":true)"));
  EXPECT_EQ(Eeprom("usb-dorvel@K0001"), Image());
  // There are three lines: the header, K0002's line and K0001's. K0001 has been written twice but
  // still has one line, so its entry is replaced, not added again.
  EXPECT_EQ(std::ranges::count(CliProcess::Read(record), '\n'), 3);
}

TEST_F(CliWrite, AWriteThatReachedNoKeyboardLeavesNoRecord) {
  PutLayout(0);
  const CliRun run =
      RunCli({"gravar", "loja.vly", "--json"}, directory.path(), "none", simDirectory());
  EXPECT_EQ(run.status, 1);
  EXPECT_THAT(run.out, HasSubstr(R"("teclado":null,"resultado":"nenhum teclado respondeu")"));
  // A write that reached no keyboard leaves no record file at all.
  EXPECT_FALSE(std::filesystem::exists(simDirectory() / "var/lib/velmar/teclados-gravados.txt"));
}

// Reading the record to list the keyboards makes no folder for it.
TEST_F(CliWrite, ListingTheKeyboardsLeavesNoRecordFolder) {
  const CliRun run = RunCli({"teclados", "--json"}, directory.path(), "usb-dorvel", simDirectory());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_THAT(run.out, HasSubstr(R"("registro":null)"));
  EXPECT_FALSE(std::filesystem::exists(simDirectory() / "var"));
}

TEST_F(CliWrite, ALayoutForTheOtherFamilysKeyboardIsRefused) {
  // A model 17 layout on usb-dorvel and a model 0 layout on usb-ilvar are both refused with status
  // 2, and neither creates a memory file.
  for (const Keyboard keyboard : {Keyboard{17, "usb-dorvel"}, Keyboard{0, "usb-ilvar"}}) {
    PutLayout(keyboard.model);
    const CliRun run =
        RunCli({"gravar", "loja.vly", "--json"}, directory.path(), keyboard.device, simDirectory());
    EXPECT_EQ(run.status, 2) << keyboard.device;
    EXPECT_THAT(run.out, HasSubstr(R"("resultado":"erro","mensagem":"O layout é do modelo )"));
    EXPECT_THAT(run.err, HasSubstr("que não serve para o teclado"));
    EXPECT_FALSE(std::filesystem::exists(simDirectory() /
                                         ("eeprom-" + std::string(keyboard.device) + ".bin")));
  }
}

TEST_F(CliWrite, AModelWithoutAWriteProcedureIsRefused) {
  PutLayout(12);
  const CliRun run = RunCli({"gravar", "loja.vly"}, directory.path(), "usb-dorvel", simDirectory());
  EXPECT_EQ(run.status, 2);
  EXPECT_THAT(run.err, HasSubstr("não tem procedimento de gravação"));
}

TEST_F(CliWrite, WaitWritesEachKeyboardPluggedInUntilInterrupted) {
  PutLayout(0);
  // The process starts with no devices and waits for a keyboard. Each Plug line simulates plugging
  // a device in or pulling it out.
  CliProcess process({"gravar", "loja.vly", "--esperar", "--registro", "gravacoes.csv"},
                     directory.path(), "none", simDirectory());
  ASSERT_TRUE(process.WaitForOutput("Aguardando um teclado USB."));
  Plug("attach usb-dorvel");
  ASSERT_TRUE(process.WaitForOutput("Retire o teclado.")) << process.Err();
  Plug("detach usb-dorvel");
  ASSERT_TRUE(process.WaitForOutput("Aguardando o próximo teclado."));
  Plug("attach usb-ilvar");
  // The message must appear again for the second keyboard before the process is interrupted.
  ASSERT_TRUE(process.WaitForOutput("Retire o teclado.", 2)) << process.Err();
  process.Interrupt();
  // An interrupt ends the wait with status 0 and a count of written and failed keyboards.
  EXPECT_EQ(process.Wait(), 0) << process.Err();
  EXPECT_THAT(process.Out(), HasSubstr("Encerrado: 2 teclado(s) gravado(s), 0 com falha."));

  const std::vector<std::string> lines = LogLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_THAT(lines[0], EndsWith(",gravado"));
  EXPECT_THAT(lines[1], EndsWith(",gravado"));
  const std::string image = Image();
  EXPECT_EQ(Eeprom("usb-dorvel"), image);
  EXPECT_EQ(Eeprom("usb-ilvar"), image);
}

TEST_F(CliWrite, TheEnglishNamesOfOlderScriptsStillWork) {
  PutLayout(0);
  struct Case {
    std::vector<std::string> english;
    std::vector<std::string> portuguese;
  };
  // Each pair is run in order against the same directory, and the English output must equal the
  // Portuguese one. Both gravar runs log a line, which gives the two lines counted afterwards.
  for (const Case& c : {
           Case{{"write", "loja.vly", "--log", "gravacoes.csv"},
                {"gravar", "loja.vly", "--registro", "gravacoes.csv"}},
           Case{{"image", "loja.vly", "--output", "loja.bin"},
                {"imagem", "loja.vly", "--saida", "loja.bin"}},
           Case{{"show", "loja.vly", "--page", "2"}, {"mostrar", "loja.vly", "--pagina", "2"}},
           Case{{"diff", "loja.vly", "loja.bin"}, {"comparar", "loja.vly", "loja.bin"}},
           Case{{"import", "0", "loja.bin", "--output", "antigo.vly"},
                {"importar", "0", "loja.bin", "-o", "antigo.vly"}},
       }) {
    SCOPED_TRACE(c.english[0]);
    const CliRun english = RunCli(c.english, directory.path(), "usb-dorvel", simDirectory());
    const CliRun portuguese = RunCli(c.portuguese, directory.path(), "usb-dorvel", simDirectory());
    EXPECT_EQ(english.status, 0) << english.err;
    EXPECT_EQ(english.out, portuguese.out);
  }
  EXPECT_EQ(LogLines().size(), 2u);

  // The English --wait reaches the same waiting message as --esperar.
  CliProcess waiting({"write", "loja.vly", "--wait"}, directory.path(), "none", simDirectory());
  EXPECT_TRUE(waiting.WaitForOutput("Aguardando um teclado USB.")) << waiting.Err();
}

}  // namespace
}  // namespace lavrix::cli::testing
