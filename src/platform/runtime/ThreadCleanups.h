// ThreadCleanups: the cleanups a thread registered with OnThreadEnd.
//
// A runtime thread runs its list under the runtime lock as soon as its procedure returns. Any
// other thread's list runs from a thread_local destructor when that thread ends.
#pragma once

#include <functional>
#include <vector>

namespace platform::runtime {

class ThreadCleanups {
 public:
  // The calling thread's list.
  static ThreadCleanups& OfThisThread();

  void Add(std::function<void()> cleanup);
  // Runs and removes every cleanup, newest first, including any added while they run. A cleanup
  // that throws is reported on stderr and the rest still run.
  void RunAll();

  ThreadCleanups() = default;
  ~ThreadCleanups() { RunAll(); }
  ThreadCleanups(const ThreadCleanups&) = delete;
  ThreadCleanups& operator=(const ThreadCleanups&) = delete;

 private:
  std::vector<std::function<void()>> cleanups_;
};

}  // namespace platform::runtime
