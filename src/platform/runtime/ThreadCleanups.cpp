// ThreadCleanups: per-thread list of end-of-thread cleanups.
#include "platform/runtime/ThreadCleanups.h"

#include <cstdio>
#include <exception>
#include <utility>

namespace platform::runtime {

// Keeps one list per thread, made on first use, so Add and RunAll reach it here without a mutex.
ThreadCleanups& ThreadCleanups::OfThisThread() {
  thread_local ThreadCleanups cleanups;
  return cleanups;
}

void ThreadCleanups::Add(std::function<void()> cleanup) { cleanups_.push_back(std::move(cleanup)); }

void ThreadCleanups::RunAll() {
  while (!cleanups_.empty()) {
    // Taken off the list before it runs, because a cleanup may call Add and reallocate the vector:
    // with A and B registered, a C added by B runs before A.
    std::function<void()> cleanup = std::move(cleanups_.back());
    cleanups_.pop_back();
    try {
      if (cleanup) cleanup();
    } catch (const std::exception& error) {
      std::fprintf(stderr, "q4spooler: a thread-end cleanup failed: %s\n", error.what());
    } catch (...) {
      std::fputs("q4spooler: a thread-end cleanup failed with an unknown exception\n", stderr);
    }
  }
}

}  // namespace platform::runtime
