// ThreadTable: runtime thread numbers under a mutex of their own.
#include "platform/runtime/ThreadTable.h"

#include <algorithm>

namespace platform::runtime {

int ThreadTable::ClaimStarted() {
  std::lock_guard guard(mutex_);
  for (int number = 2; number <= kHighestNumber; ++number) {
    if (!inUse_[number]) {
      inUse_[number] = true;
      return number;
    }
  }
  return 0;
}

bool ThreadTable::ClaimMain() {
  std::lock_guard guard(mutex_);
  if (inUse_[1]) return false;
  inUse_[1] = true;
  return true;
}

void ThreadTable::Free(int number) {
  std::lock_guard guard(mutex_);
  inUse_[number] = false;
  // Notified with the mutex held, so that once a waiter has returned no ending thread still
  // touches the table.
  freed_.notify_all();
}

bool ThreadTable::InUse(int number) {
  if (number < 1 || number > kHighestNumber) return false;
  std::lock_guard guard(mutex_);
  return inUse_[number];
}

int ThreadTable::StartedInUse() {
  std::lock_guard guard(mutex_);
  return static_cast<int>(std::count(inUse_.begin() + 2, inUse_.end(), true));
}

void ThreadTable::WaitUntilEmpty() {
  std::unique_lock guard(mutex_);
  freed_.wait(guard, [&] {
    return std::none_of(inUse_.begin(), inUse_.end(), [](bool used) { return used; });
  });
}

}  // namespace platform::runtime
