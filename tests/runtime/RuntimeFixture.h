// Test support for the runtime: gates that hold runtime threads back, bounded waits, and a
// fixture that leaves no runtime thread behind.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/runtime/Runtime.h"

namespace runtime_test {

// A one-way gate: Wait blocks until Open. Runtime threads wait on it with the lock given up.
class Gate {
 public:
  void Open() {
    std::lock_guard guard(mutex_);
    open_ = true;
    opened_.notify_all();
  }
  void Wait() {
    std::unique_lock guard(mutex_);
    opened_.wait(guard, [&] { return open_; });
  }
  // For a runtime thread: gives the runtime lock up while waiting.
  void WaitUnlocked() {
    platform::runtime::Unlocked unlocked;
    Wait();
  }

 private:
  std::mutex mutex_;
  std::condition_variable opened_;
  bool open_ = false;
};

// Polls `condition` for up to ten seconds; true once it holds.
inline bool EventuallyTrue(const std::function<bool()>& condition) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

// Opens every gate it made and waits for all runtime threads at the end of each test, so a
// failing test leaves no thread behind for the next one.
class RuntimeTest : public ::testing::Test {
 protected:
  Gate& NewGate() { return gates_.emplace_back(); }

  // A procedure that waits, with the lock given up, until `gate` opens.
  static platform::runtime::Procedure WaitingOn(Gate& gate) {
    return [&gate](const platform::runtime::Parameters&) { gate.WaitUnlocked(); };
  }

  void TearDown() override {
    for (Gate& gate : gates_) gate.Open();
    platform::runtime::WaitForAllThreads();
    platform::runtime::SetStartBlocker({});
    platform::runtime::SetPendingTimerHandler({});
  }

 private:
  std::deque<Gate> gates_;
};

}  // namespace runtime_test
