// Runtime: runtime threads on pthreads, the process-wide fair lock, the yield and the halt.
#include "platform/runtime/Runtime.h"

#include <pthread.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <utility>

#include "platform/runtime/FairLock.h"
#include "platform/runtime/ThreadCleanups.h"
#include "platform/runtime/ThreadTable.h"

namespace platform::runtime {

namespace {

// SQLite, Qt's painting and CUPS need far more stack than the sizes the program asks for.
constexpr std::size_t kMinimumStack = std::size_t{8} << 20;

// Never destroyed: detached threads may still use them while the process exits.
FairLock& TheLock() {
  static auto* lock = new FairLock();
  return *lock;
}

ThreadTable& Table() {
  static auto* table = new ThreadTable();
  return *table;
}

struct Hooks {
  std::mutex mutex;
  std::function<bool()> startBlocker;
  std::function<void()> pendingTimerHandler;
};

Hooks& TheHooks() {
  static auto* hooks = new Hooks();
  return *hooks;
}

thread_local int currentNumber = 0;
thread_local bool onUserCommand = false;

// Per thread number: whether the thread was started while its starter carried out a command of
// the user's. Written by the starter before the thread runs, read by any thread.
std::array<std::atomic<bool>, kMaxStartedThreads + 2>& StartedByUserTable() {
  static auto* table = new std::array<std::atomic<bool>, kMaxStartedThreads + 2>();
  return *table;
}

// Everything a new thread needs, handed over by the starter.
struct Launch {
  int number = 0;
  FairLock::Ticket ticket = 0;
  Procedure procedure;
  Parameters parameters;
};

// The first thread_local a runtime thread makes, so it is destroyed after every other one: the
// thread's per-thread data is gone, still under the lock, before the number is free again.
struct ThreadEnd {
  int number = 0;
  ~ThreadEnd() {
    if (number == 0) return;
    TheLock().Release();
    Table().Free(number);
  }
};

void RunProcedure(const Launch& launch) noexcept {
  try {
    launch.procedure(launch.parameters);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "q4spooler: thread %d ended by an exception: %s\n", launch.number,
                 error.what());
  } catch (...) {
    std::fprintf(stderr, "q4spooler: thread %d ended by an unknown exception\n", launch.number);
  }
}

void* ThreadMain(void* raw) {
  std::unique_ptr<Launch> launch(static_cast<Launch*>(raw));
  thread_local ThreadEnd end;
  currentNumber = launch->number;
  TheLock().Claim(launch->ticket);
  RunProcedure(*launch);
  if (!TheLock().HeldByCaller()) TheLock().Acquire();  // a procedure that left the lock given up
  ThreadCleanups::OfThisThread().RunAll();
  end.number = launch->number;
  launch.reset();  // the procedure's captured state goes under the lock too
  return nullptr;
}

std::size_t StackSizeFor(std::size_t requested) {
  std::size_t size = std::max(requested, kMinimumStack);
  const long page = sysconf(_SC_PAGESIZE);
  if (page > 0) {
    const auto pageSize = static_cast<std::size_t>(page);
    if (size % pageSize != 0 && size <= SIZE_MAX - pageSize) size += pageSize - size % pageSize;
  }
  return size;
}

// Starts the thread for a claimed number; on failure frees the number and returns false.
bool LaunchThread(int number, Procedure procedure, std::size_t stackSize, Parameters parameters) {
  auto launch = std::make_unique<Launch>();
  launch->number = number;
  launch->procedure = std::move(procedure);
  launch->parameters = std::move(parameters);
  // Queued now, so the new thread runs after the threads already waiting and after the starter
  // gives the lock up, however late the system gets it going.
  launch->ticket = TheLock().Reserve();
  const FairLock::Ticket ticket = launch->ticket;

  pthread_attr_t attributes;
  int error = pthread_attr_init(&attributes);
  if (error == 0) {
    error = pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
    if (error == 0) error = pthread_attr_setstacksize(&attributes, StackSizeFor(stackSize));
    pthread_t thread;
    if (error == 0) error = pthread_create(&thread, &attributes, ThreadMain, launch.get());
    pthread_attr_destroy(&attributes);
  }
  if (error != 0) {
    std::fprintf(stderr, "q4spooler: could not start thread %d: %s\n", number,
                 std::strerror(error));
    TheLock().Abandon(ticket);
    Table().Free(number);
    return false;
  }
  launch.release();  // now owned by the new thread
  return true;
}

bool StartRefused() {
  std::function<bool()> blocker;
  {
    std::lock_guard guard(TheHooks().mutex);
    blocker = TheHooks().startBlocker;
  }
  return blocker && blocker();
}

}  // namespace

int Start(Procedure procedure, std::size_t stackSize, Parameters parameters) {
  if (StartRefused()) return 0;
  const int number = Table().ClaimStarted();
  if (number == 0) return 0;
  StartedByUserTable()[static_cast<std::size_t>(number)].store(onUserCommand);
  if (!LaunchThread(number, std::move(procedure), stackSize, std::move(parameters))) return 0;
  return number;
}

bool StartMain(Procedure procedure) {
  if (!Table().ClaimMain()) return false;
  return LaunchThread(kMainThread, std::move(procedure), kMinimumStack, {});
}

void WaitForAllThreads() {
  if (currentNumber != 0 || TheLock().HeldByCaller()) {
    std::fputs("q4spooler: WaitForAllThreads called on a runtime thread or with the lock held\n",
               stderr);
    std::abort();
  }
  Table().WaitUntilEmpty();
}

int CurrentThread() { return currentNumber; }

void SetOnUserCommand(bool on) { onUserCommand = on; }

bool StartedByUser(int threadNumber) {
  if (threadNumber <= kMainThread || threadNumber > kMaxStartedThreads + 1) return false;
  return StartedByUserTable()[static_cast<std::size_t>(threadNumber)].load();
}

bool IsRunning(int threadNumber) { return Table().InUse(threadNumber); }

int StartedThreadCount() { return Table().StartedInUse(); }

void SetStartBlocker(std::function<bool()> refuseStart) {
  std::lock_guard guard(TheHooks().mutex);
  TheHooks().startBlocker = std::move(refuseStart);
}

void OnThreadEnd(std::function<void()> cleanup) {
  ThreadCleanups::OfThisThread().Add(std::move(cleanup));
}

void AcquireLock() { TheLock().Acquire(); }

void ReleaseLock() { TheLock().Release(); }

bool HoldsLock() { return TheLock().HeldByCaller(); }

void DispatchPendingTimers() {
  std::function<void()> handler;
  {
    std::lock_guard guard(TheHooks().mutex);
    handler = TheHooks().pendingTimerHandler;
  }
  if (handler) handler();
  if (TheLock().HeldByCaller()) TheLock().Requeue();
}

void SetPendingTimerHandler(std::function<void()> handler) {
  std::lock_guard guard(TheHooks().mutex);
  TheHooks().pendingTimerHandler = std::move(handler);
}

void Halt() {
  std::fflush(nullptr);
  std::_Exit(0);
}

}  // namespace platform::runtime
