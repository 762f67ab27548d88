// Halt ends the whole process at once, in a child process of its own.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

#include "runtime/RuntimeFixture.h"

namespace rt = platform::runtime;

namespace {

// In the child: thread 1 waits for ever with the lock given up; thread 2 writes a line into
// stdout's buffer and halts.
[[noreturn]] void HaltWhileThreadOneWaits() {
  static runtime_test::Gate never;
  std::setvbuf(stdout, nullptr, _IOFBF, 1 << 16);
  const bool started = rt::StartMain([](const rt::Parameters&) {
    if (rt::Start(
            [](const rt::Parameters&) {
              std::printf("halting on thread %d\n", rt::CurrentThread());
              rt::Halt();
            },
            35000) == 0) {
      std::_Exit(4);
    }
    never.WaitUnlocked();
  });
  if (!started) std::_Exit(5);
  rt::WaitForAllThreads();
  std::_Exit(6);  // reached only if thread 1 ended
}

TEST(HaltTest, EndsTheProcessAtOnceWithExitCodeZeroAndFlushedOutput) {
  int pipeEnds[2];
  ASSERT_EQ(pipe(pipeEnds), 0);
  std::fflush(nullptr);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    dup2(pipeEnds[1], STDOUT_FILENO);
    close(pipeEnds[0]);
    close(pipeEnds[1]);
    HaltWhileThreadOneWaits();
  }
  close(pipeEnds[1]);

  int status = 0;
  pid_t ended = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while ((ended = waitpid(child, &status, WNOHANG)) == 0 &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (ended == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    close(pipeEnds[0]);
    FAIL() << "the child still ran 30 s after Halt";
  }

  std::string output;
  char buffer[256];
  ssize_t got;
  while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0)
    output.append(buffer, static_cast<size_t>(got));
  close(pipeEnds[0]);

  ASSERT_EQ(ended, child);
  ASSERT_TRUE(WIFEXITED(status)) << "got wait status " << status << ", expected a normal exit";
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(output, "halting on thread 2\n");
}

}  // namespace
