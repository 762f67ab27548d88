// Shared pieces of the keyed-file tests: a definitions-like record with its keys, a fixture
// with two declarations (DEF and DEFA) of one file in a fresh folder, and the sqlite3 shell as
// a second, real process.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/files/KeyedFile.h"
#include "platform/values/Decimal.h"
#include "platform/values/FixedString.h"
#include "support/TempFolder.h"

namespace keyedfiles_test {

using platform::files::Field;
using platform::files::KeyDecl;
using platform::files::KeyedFileOf;
using platform::values::Decimal;
using platform::values::DecimalField;
using platform::values::FixedString;

struct DefLike {
  std::int32_t RECORDID = 0;
  FixedString<50> PRINTERNAME;
  FixedString<255> SPOOLERPATH;
  FixedString<3> FILEEXTENSION;
  std::int32_t TIMER = 0;
  std::uint8_t PREVIEW = 0;
  DecimalField<7, 2> SIZE;
  FixedString<25> PAPERNAME;

  std::vector<Field> Fields() {
    return {{"RECORDID", RECORDID},           {"PRINTERNAME", PRINTERNAME},
            {"SPOOLERPATH", SPOOLERPATH},     {"FILEEXTENSION", FILEEXTENSION},
            {"TIMER", TIMER},                 {"PREVIEW", PREVIEW},
            {"SIZE", SIZE},                   {"PAPERNAME", PAPERNAME}};
  }
};

enum Key : int { DEFAULTKEY = 0, PATHEXTENSIONKEY, PATHPRINTERNAMEKEY };

inline std::vector<KeyDecl> DefLikeKeys() {
  return {{"DEFAULTKEY", {0}, true, true, true, true},
          {"PATHEXTENSIONKEY", {2, 3}, false, true, true, true},
          {"PATHPRINTERNAMEKEY", {2, 1, 0}, false, false, true, true}};
}

using DefLikeFile = KeyedFileOf<DefLike>;

// Runs the sqlite3 shell on `path` with `script` on its standard input; returns what it
// printed (standard output and error together).
inline std::string RunSqlite(const std::string& path, const std::string& script) {
  const std::string scriptFile = path + ".script.sql";
  const std::string outputFile = path + ".output.txt";
  std::ofstream(scriptFile) << script;
  const std::string command = "sqlite3 -batch '" + path + "' < '" + scriptFile + "' > '" +
                              outputFile + "' 2>&1";
  const int status = std::system(command.c_str());
  EXPECT_EQ(status != -1 && WIFEXITED(status), true) << "sqlite3 did not run: " << command;
  std::ifstream in(outputFile);
  std::string output((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::filesystem::remove(scriptFile);
  std::filesystem::remove(outputFile);
  return output;
}

// A sqlite3 shell kept running as a second process, fed one statement at a time.
class SqliteShell {
 public:
  explicit SqliteShell(const std::string& path) {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) std::abort();
    pid_ = fork();
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      dup2(fromChild[1], 2);
      close(toChild[1]);
      close(fromChild[0]);
      execlp("sqlite3", "sqlite3", "-batch", path.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fdopen(fromChild[0], "r");
  }
  ~SqliteShell() { Finish(); }
  SqliteShell(const SqliteShell&) = delete;
  SqliteShell& operator=(const SqliteShell&) = delete;

  void Send(const std::string& line) {
    const std::string text = line + "\n";
    if (write(input_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) std::abort();
  }
  // The next line the shell prints, without its line end; "" at its end.
  std::string ReadLine() {
    char buffer[1024];
    if (output_ == nullptr || std::fgets(buffer, sizeof buffer, output_) == nullptr) return {};
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return line;
  }
  // Ends the shell's input and waits for it; its exit code.
  int Finish() {
    if (pid_ <= 0) return -1;
    close(input_);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    if (output_ != nullptr) std::fclose(output_);
    output_ = nullptr;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
  std::FILE* output_ = nullptr;
};

class KeyedFileTest : public ::testing::Test {
 protected:
  KeyedFileTest() {
    fileName = (folder / "spr-def.tps");
    path = folder / "spr-def.tps";
  }

  void SetUp() override {
    DEF.ClearBuffer();
    DEFA.ClearBuffer();
  }

  void TearDown() override {
    DEF.Close();
    DEFA.Close();
  }

  // A new file opened through DEF.
  void CreateAndOpen() {
    ASSERT_EQ(DEF.Create(), 0) << platform::files::ErrorText();
    ASSERT_EQ(DEF.Open(), 0) << platform::files::ErrorText();
  }

  // Adds a record through DEF; returns the error code.
  int AddRecord(std::int32_t id, std::string_view folder, std::string_view extension,
                std::string_view printer = "Printer") {
    DefLike& r = DEF.Record();
    DEF.ClearBuffer();
    r.RECORDID = id;
    r.SPOOLERPATH = folder;
    r.FILEEXTENSION = extension;
    r.PRINTERNAME = printer;
    r.TIMER = 100 + id;
    return DEF.Add();
  }

  // The ids that NEXT (or PREVIOUS) reads from here on, until it fails.
  static std::vector<std::int32_t> WalkIds(DefLikeFile& file, bool forward) {
    std::vector<std::int32_t> ids;
    while ((forward ? file.Next() : file.Previous()) == 0) ids.push_back(file.Record().RECORDID);
    return ids;
  }

  testing_support::TempFolder folder;
  FixedString<255> fileName;
  std::string path;
  DefLikeFile DEF{"DEF", &fileName, DefLikeKeys()};
  DefLikeFile DEFA{"DEFA", &fileName, DefLikeKeys()};
};

}  // namespace keyedfiles_test
