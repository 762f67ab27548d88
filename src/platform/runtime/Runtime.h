// The program's threads and the one process-wide lock.
//
// Contract, in plain words:
// - Every procedure of the program runs on a runtime thread: a real, detached thread started
//   through Start() (or StartMain() for thread 1), with never less than 8 MiB of stack. The
//   main runtime thread is number 1; a started thread gets the lowest free number from 2 to 64,
//   so at most 63 started threads exist at once. A start that is refused returns 0 and runs
//   nothing.
// - One lock serialises all program code: a runtime thread holds it from the moment its
//   procedure starts until it returns, and gives it up only at the wait points (waiting for its
//   next event, a message box, a popup menu, a dialog) through Unlocked, and once in
//   DispatchPendingTimers. The lock is fair: threads get it in the order they asked for it, so a
//   yield always lets a waiting thread in.
// - A new thread starts with cleared per-thread data (C++ thread_local storage); cleanups
//   registered with OnThreadEnd run on that thread, still under the lock, when its procedure
//   returns (files it still holds are closed that way).
// - A normal end waits for every started thread (WaitForAllThreads); Halt() ends the process at
//   once with exit code 0.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace platform::runtime {

using Parameters = std::vector<std::string>;
using Procedure = std::function<void(const Parameters&)>;

inline constexpr int kMainThread = 1;
inline constexpr int kMaxStartedThreads = 63;

// Starts `procedure` on a new runtime thread with at least `stackSize` bytes of stack.
// Returns the thread's number, or 0 when refused (63 started threads exist, a start blocker
// says no, or the system cannot make the thread). The new thread is queued for the lock at once,
// so it runs once the caller gives up the lock, after the threads already waiting for it.
[[nodiscard]] int Start(Procedure procedure, std::size_t stackSize, Parameters parameters = {});

// Starts `procedure` as runtime thread 1 on a thread of its own (the process's own main thread
// stays free for the desktop's event loop). Returns false when thread 1 already runs.
[[nodiscard]] bool StartMain(Procedure procedure);

// Blocks the calling (non-runtime) thread until thread 1 and every started thread have ended.
void WaitForAllThreads();

// The calling thread's runtime number; 0 on a thread the runtime did not start.
int CurrentThread();
// Whether the calling thread is carrying out a command of the user's (a menu item or button
// chosen, a key pressed), as its window engine says; a thread it starts meanwhile counts as
// started by the user.
void SetOnUserCommand(bool on);
// Whether the started thread with this number was started on a command of the user's (false for
// thread 1 and for threads started by timers, posted events or the program itself).
bool StartedByUser(int threadNumber);
// Whether a runtime thread with this number is running now.
bool IsRunning(int threadNumber);
// The number of started threads (thread 1 not counted) that are running now.
int StartedThreadCount();

// A further condition for refusing starts (for example: a modal window is open). Pass an empty
// function to remove it.
void SetStartBlocker(std::function<bool()> refuseStart);

// Runs `cleanup` on the calling thread when its runtime procedure returns, in reverse order of
// registration, under the lock, before the thread's thread_local data is destroyed (that too
// happens under the lock, before its number is free again). On a thread the runtime did not
// start, the cleanups run when that thread ends.
void OnThreadEnd(std::function<void()> cleanup);

// The process-wide lock. Runtime threads hold it implicitly; code that is not a runtime thread
// (tests, the desktop view) takes it with LockGuard before touching the program's state.
void AcquireLock();
void ReleaseLock();
bool HoldsLock();  // whether the calling thread holds it

class LockGuard {
 public:
  LockGuard() { AcquireLock(); }
  ~LockGuard() { ReleaseLock(); }
  LockGuard(const LockGuard&) = delete;
  LockGuard& operator=(const LockGuard&) = delete;
};

// Gives the lock up for the lifetime of the object, at a wait point; takes it back after.
class Unlocked {
 public:
  Unlocked() { ReleaseLock(); }
  ~Unlocked() { AcquireLock(); }
  Unlocked(const Unlocked&) = delete;
  Unlocked& operator=(const Unlocked&) = delete;
};

// The yield: lets the runtime handle this thread's pending timer events and gives the lock up
// once, so that every thread already waiting for it runs before this one goes on.
void DispatchPendingTimers();
// Called inside DispatchPendingTimers on the yielding thread (the window engine drops a timer
// event of the thread's window that is already waiting).
void SetPendingTimerHandler(std::function<void()> handler);

// Ends the process at once with exit code 0; started threads are not waited for.
[[noreturn]] void Halt();

}  // namespace platform::runtime
