// One measurement in a process of its own: the command runs as a child, its figures come back
// as "name value" lines on a pipe, and its peak memory is the child's ru_maxrss from wait4
// (the largest process among the child and the children it waited for). A fresh process per
// measurement keeps one run's heap and caches out of the next one's figures.
#pragma once

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace jobbench {

struct ChildResult {
  bool ok = false;
  double wallSeconds = 0;  // from fork to the child's end
  double peakMb = 0;       // ru_maxrss in MiB
  std::map<std::string, double> figures;  // what the child reported
  std::string failure;
};

// Runs argv[0] with argv (PATH searched) and `environment` added to this process's environment.
// A child that means to report gets the pipe's descriptor in Q4BENCH_RESULT_FD; others leave
// it alone. Standard output goes to /dev/null unless `stdoutPath` names a file.
inline ChildResult RunChild(const std::vector<std::string>& argv,
                            const std::vector<std::string>& environment = {},
                            const std::string& stdoutPath = "/dev/null") {
  ChildResult result;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) {
    result.failure = "pipe failed";
    return result;
  }
  const auto started = std::chrono::steady_clock::now();
  const pid_t pid = ::fork();
  if (pid < 0) {
    result.failure = "fork failed";
    return result;
  }
  if (pid == 0) {
    ::close(fds[0]);
    const int resultFd = ::dup(fds[1]);  // without close-on-exec
    ::setenv("Q4BENCH_RESULT_FD", std::to_string(resultFd).c_str(), 1);
    for (const std::string& entry : environment) ::putenv(const_cast<char*>(entry.c_str()));
    const int out = ::open(stdoutPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (out >= 0) ::dup2(out, STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    ::execvp(args[0], args.data());
    std::perror(args[0]);
    ::_exit(127);
  }
  ::close(fds[1]);
  std::string report;
  char buffer[4096];
  for (;;) {
    const ssize_t got = ::read(fds[0], buffer, sizeof buffer);
    if (got <= 0) break;
    report.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fds[0]);
  int status = 0;
  rusage usage{};
  ::wait4(pid, &status, 0, &usage);
  result.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  result.peakMb = usage.ru_maxrss / 1024.0;
  std::istringstream lines(report);
  std::string name;
  double value = 0;
  while (lines >> name >> value) result.figures[name] = value;
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
    result.ok = true;
  } else {
    result.failure = WIFEXITED(status) ? "exit code " + std::to_string(WEXITSTATUS(status))
                                       : "signal " + std::to_string(WTERMSIG(status));
  }
  return result;
}

// In a child: reports one figure to the parent.
inline void Report(const std::string& name, double value) {
  static FILE* const out = [] {
    const char* fd = std::getenv("Q4BENCH_RESULT_FD");
    return fd != nullptr ? ::fdopen(std::atoi(fd), "w") : stderr;
  }();
  std::fprintf(out, "%s %.9g\n", name.c_str(), value);
  std::fflush(out);
}

inline double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t mid = values.size() / 2;
  return values.size() % 2 == 1 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

}  // namespace jobbench
