// A real second process that holds a file open for writing, as a job's producer does while it
// is still writing the file. It ends when Finish closes its input.
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

extern char** environ;

namespace spooler_test {

class Producer {
 public:
  explicit Producer(const std::string& path) {
    int toChild[2];
    int fromChild[2];
    if (pipe2(toChild, O_CLOEXEC) != 0 || pipe2(fromChild, O_CLOEXEC) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
    posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
    // Appending opens the file for writing without changing its time of last write.
    const char* script = "exec 3>>\"$0\"; echo open; read x";
    char* argv[] = {const_cast<char*>("sh"), const_cast<char*>("-c"), const_cast<char*>(script),
                    const_cast<char*>(path.c_str()), nullptr};
    if (posix_spawn(&pid_, "/bin/sh", &actions, nullptr, argv, environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(toChild[0]);
    close(fromChild[1]);
    input_ = toChild[1];
    // Wait for its "open": from then on it holds the file.
    char line[8] = {};
    std::size_t got = 0;
    while (got < 5) {
      const ssize_t n = read(fromChild[0], line + got, 5 - got);
      if (n <= 0) std::abort();
      got += static_cast<std::size_t>(n);
    }
    close(fromChild[0]);
  }
  ~Producer() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      Finish();
    }
  }
  Producer(const Producer&) = delete;
  Producer& operator=(const Producer&) = delete;

  // Lets it go: it closes the file and exits; returns once it has.
  void Finish() {
    if (input_ >= 0) close(input_);
    input_ = -1;
    if (pid_ > 0) waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  int input_ = -1;
};

}  // namespace spooler_test
