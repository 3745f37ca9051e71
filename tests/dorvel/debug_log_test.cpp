/*
 * Checks the entries the Dorvel library writes to RepDorveldebug.txt in the current directory.
 * Nothing is logged unless the file already exists. Discovery, programming, a failing enumeration
 * and a retried write each leave set lines, while a linked or foreign-owned file gets nothing.
 * Each test runs in its own folder, and entries() strips the time stamps so the texts can be
 * compared.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "dorvel/dorvel_32.h"
#include "platform/velmar_sim.h"

namespace {

namespace fs = std::filesystem;

// Runs each test in a fresh current directory, where the log file lives.
class DorvelDebugLog : public ::testing::Test {
 protected:
  // The folder name carries the process id, so test processes running side by side don't share one
  // log.
  void SetUp() override {
    directory_ = fs::temp_directory_path() / ("velmar-log-" + std::to_string(getpid()));
    fs::create_directories(directory_);
    fs::current_path(directory_);
  }
  // The test leaves the folder before removing it, so the process does not stay in a deleted
  // directory.
  void TearDown() override {
    fs::current_path(fs::temp_directory_path());
    fs::remove_all(directory_);
  }

  // The entries' texts, without the time stamp.
  static std::vector<std::string> entries() {
    std::ifstream log("RepDorveldebug.txt");
    std::vector<std::string> texts;
    for (std::string line; std::getline(log, line);) {
      // A line such as "<time> = VerificaSeEhUSBHID = 85" splits at its first " = ", which leaves
      // "VerificaSeEhUSBHID = 85". A blank line or a row of '#' has no separator and is kept
      // whole.
      const std::size_t separator = line.find(" = ");
      texts.push_back(separator == std::string::npos ? line : line.substr(separator + 3));
    }
    return texts;
  }

  fs::path directory_;
};

TEST_F(DorvelDebugLog, NothingIsWrittenUnlessTheFileExists) {
  ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
  EXPECT_EQ(IsDorvelUsbOn(), 1);
  EXPECT_FALSE(fs::exists("RepDorveldebug.txt"));
}

TEST_F(DorvelDebugLog, DiscoveryAndProgrammingEntries) {
  // Creating the empty file turns logging on.
  std::ofstream("RepDorveldebug.txt").close();
  ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
  ASSERT_EQ(IsDorvelUsbOn(), 1);
  std::array<std::uint8_t, 511> image{};
  // Size 1 is rejected, so only the routine's start entry follows the two discovery entries.
  ASSERT_EQ(DorvelProgKeyboard(1, image.data()), 0);

  const std::vector<std::string> expected{
      "Achei VID e PID!!!!",
      "VerificaSeEhUSBHID = 85",
      "Inicio da rotina DorvelProgKeyboard  Layoutsize = 1",
  };
  EXPECT_EQ(entries(), expected);

  std::ifstream log("RepDorveldebug.txt");
  std::string first;
  std::getline(log, first);
  EXPECT_NE(first.find(':'), std::string::npos) << "a time of day before the text: " << first;
}

TEST_F(DorvelDebugLog, ProgrammingWithoutUsbLogsEveryBlock) {
  std::ofstream("RepDorveldebug.txt").close();
  std::array<std::uint8_t, 511> image{};
  // With no USB keyboard, each of the 32 blocks logs its own failure entry, and the run still ends
  // with its closing entry.
  ASSERT_EQ(DorvelProgKeyboard(511, image.data()), 0);
  const std::vector<std::string> texts = entries();
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "USB Desligada"), 32);
  EXPECT_EQ(std::count(texts.begin(), texts.end(), "Inicia a Gravação da EEPROM"), 1);
  EXPECT_EQ(texts.back(), "Fim da rotina DorvelProgKeyboard");
}

TEST_F(DorvelDebugLog, AFaultingEnumerationIsLogged) {
  std::ofstream("RepDorveldebug.txt").close();
  ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
  // When enumeration fails, the log holds a zeroed device line, a blank line and a 71-character
  // row of '#' before the result of 0.
  ASSERT_EQ(VelmarSimFailEnumeration(1), 1);
  EXPECT_EQ(IsDorvelUsbOn(), 0);
  const std::vector<std::string> expected{
      "MemberIndex = 0, ContaDebug = 1, VID = 0x   0, PID = 0x0, Length = 0",
      "",
      std::string(71, '#'),
      "VerificaSeEhUSBHID = 0",
  };
  EXPECT_EQ(entries(), expected);
}

TEST_F(DorvelDebugLog, AFailedWriteIsRetriedOnceAfterDiscovery) {
  std::ofstream("RepDorveldebug.txt").close();
  ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
  ASSERT_EQ(IsDorvelUsbOn(), 1);
  ASSERT_EQ(VelmarSimFailWrites("usb-dorvel", 1), 1);
  // Truncating here keeps only BackSpace's entries: the failed first write, a new discovery, then
  // the second write, which puts 64 bytes of traffic out.
  std::ofstream("RepDorveldebug.txt", std::ios::trunc).close();
  BackSpace();
  const std::vector<std::string> expected{
      "Inicio da funcao HIDEnviaPacote",
      "WriteFile retornou 0",
      "Achei VID e PID!!!!",
      "VerificaSeEhUSBHID = 85",
      "hidhandle Não é NULO",
      "WriteFile retornou != 0; ISDORVELUSB <= 85; Funcao retorna 0",
  };
  EXPECT_EQ(entries(), expected);
  EXPECT_EQ(VelmarSimTraffic("usb-dorvel", nullptr, 0), 64) << "the second try went out";
}

// Someone else's file, or one a link names, stays as it was: a program run as root from that
// person's folder must not write where they point.
TEST_F(DorvelDebugLog, OnlyARegularFileOfTheEffectiveUserGetsEntries) {
  // The log file is a symlink, and the file it names keeps its text after discovery.
  std::ofstream("alvo.txt") << "kept\n";
  fs::create_symlink("alvo.txt", "RepDorveldebug.txt");
  ASSERT_EQ(VelmarSimAttach("usb-dorvel"), 1);
  ASSERT_EQ(IsDorvelUsbOn(), 1);
  std::ifstream target("alvo.txt");
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(target), {}), "kept\n");

  fs::remove("RepDorveldebug.txt");
  std::ofstream("RepDorveldebug.txt").close();
  // Only root can give a file away; for anyone else the case cannot be built.
  if (::geteuid() == 0) {
    // As root, the file is given to uid 65534, and BackSpace logs nothing. The file is then handed
    // back to root.
    ASSERT_EQ(::chown("RepDorveldebug.txt", 65534, 65534), 0);
    BackSpace();
    EXPECT_TRUE(entries().empty());
    ASSERT_EQ(::chown("RepDorveldebug.txt", 0, 0), 0);
  }
  // The file now belongs to the effective user, so entries are written.
  BackSpace();
  EXPECT_FALSE(entries().empty()) << "the user's own file still gets them";
}

}  // namespace
