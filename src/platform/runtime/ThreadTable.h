// ThreadTable: which runtime thread numbers are in use, and waiting until none is.
//
// Number 1 is the main runtime thread; started threads take the lowest free number from 2 to 64.
// A number is free again as soon as its thread has ended.
#pragma once

#include <array>
#include <condition_variable>
#include <mutex>

namespace platform::runtime {

class ThreadTable {
 public:
  static constexpr int kHighestNumber = 64;

  // Takes the lowest free number from 2 to 64; 0 when all are in use.
  [[nodiscard]] int ClaimStarted();
  // Takes number 1; false when it is in use.
  [[nodiscard]] bool ClaimMain();
  // Frees a number and wakes WaitUntilEmpty once none is in use.
  void Free(int number);

  bool InUse(int number);
  int StartedInUse();
  // Blocks until no number is in use.
  void WaitUntilEmpty();

 private:
  std::mutex mutex_;
  std::condition_variable freed_;
  std::array<bool, kHighestNumber + 1> inUse_{};  // index 0 is never used
};

}  // namespace platform::runtime
