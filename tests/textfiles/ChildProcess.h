// A real second process for tests: /bin/sh running a script, talked to through its standard
// input and output.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace textfiles_test {

class ChildProcess {
 public:
  // Runs `sh -c script child args...`; $1.. are `args`. With `uid` >= 0 the child runs as that
  // user (and group of the same number); the caller must be root.
  ChildProcess(const std::string& script, const std::vector<std::string>& args, int uid = -1) {
    int toChild[2];
    int fromChild[2];
    if (pipe(toChild) != 0 || pipe(fromChild) != 0) std::abort();
    pid_ = fork();
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
      dup2(toChild[0], 0);
      dup2(fromChild[1], 1);
      close(toChild[0]);
      close(toChild[1]);
      close(fromChild[0]);
      close(fromChild[1]);
      if (uid >= 0 && (setgid(uid) != 0 || setuid(uid) != 0)) _exit(126);
      std::vector<char*> argv = {const_cast<char*>("sh"), const_cast<char*>("-c"),
                                 const_cast<char*>(script.c_str()),
                                 const_cast<char*>("child")};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv("/bin/sh", argv.data());
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fdopen(fromChild[0], "r");
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (input_ >= 0) close(input_);
    if (output_ != nullptr) std::fclose(output_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  // The next line the child prints, without its newline; empty at its end.
  std::string ReadLine() {
    char line[256];
    if (std::fgets(line, sizeof line, output_) == nullptr) return {};
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  void WriteLine(const std::string& text) {
    const std::string withNewline = text + "\n";
    if (write(input_, withNewline.data(), withNewline.size()) < 0) std::abort();
  }
  // Closes its standard input and waits for it to end; its exit status.
  int Finish() {
    close(input_);
    input_ = -1;
    return Wait();
  }
  pid_t Pid() const { return pid_; }

 private:
  int Wait() {
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  pid_t pid_ = -1;
  int input_ = -1;
  FILE* output_ = nullptr;
};

}  // namespace textfiles_test
