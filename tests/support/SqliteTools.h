// The sqlite3 shell as a real second process: one script run to its end, or a shell kept
// running and fed one statement at a time (to hold a lock while the program tries the file).
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testing_support {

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

}  // namespace testing_support
