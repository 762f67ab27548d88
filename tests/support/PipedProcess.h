// A real second process for tests, talked to through its standard input and output, a line at
// a time; killed when the object goes.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace testing_support {

class PipedProcess {
 public:
  // Forks; the child, with the pipes as its standard input and output, runs `becomeChild`,
  // which execs the program (and _exits when it cannot).
  explicit PipedProcess(const std::function<void()>& becomeChild) {
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) std::abort();
    pid_ = fork();
    if (pid_ < 0) std::abort();
    if (pid_ == 0) {
      dup2(toChild[0], 0);  // the copies lose close-on-exec; the originals go at the exec
      dup2(fromChild[1], 1);
      becomeChild();
      _exit(127);
    }
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    output_ = fdopen(fromChild[0], "r");
  }
  ~PipedProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Wait();
    }
    if (input_ >= 0) close(input_);
    if (output_ != nullptr) std::fclose(output_);
  }
  PipedProcess(const PipedProcess&) = delete;
  PipedProcess& operator=(const PipedProcess&) = delete;

  // The next line it prints, without its newline; empty at its end.
  std::string ReadLine() {
    char line[4096];
    if (std::fgets(line, sizeof line, output_) == nullptr) return {};
    std::string text(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  void WriteLine(const std::string& text) {
    const std::string withNewline = text + "\n";
    if (write(input_, withNewline.data(), withNewline.size()) < 0) std::abort();
  }
  // Closes its standard input and waits for its end; its exit status.
  int Finish() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    return Wait();
  }
  pid_t Pid() const { return pid_; }

 private:
  int Wait() {
    int status = 0;
    if (pid_ > 0) waitpid(pid_, &status, 0);
    pid_ = -1;
    return status;
  }

  pid_t pid_ = -1;
  int input_ = -1;
  FILE* output_ = nullptr;
};

}  // namespace testing_support
