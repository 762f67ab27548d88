// FairLock: ticket lock with reserved places and an owner check.
#include "platform/runtime/FairLock.h"

#include <cstdio>
#include <cstdlib>

namespace platform::runtime {

namespace {

[[noreturn]] void Misuse(const char* message) {
  std::fprintf(stderr, "q4spooler: runtime lock misused: %s\n", message);
  std::abort();
}

}  // namespace

void FairLock::Acquire() {
  std::unique_lock guard(mutex_);
  if (holder_ == std::this_thread::get_id()) {
    Misuse("AcquireLock on a thread that already holds the lock (the lock is not recursive)");
  }
  WaitForTurn(guard, nextTicket_++);
}

void FairLock::Release() {
  std::lock_guard guard(mutex_);
  if (holder_ != std::this_thread::get_id()) {
    Misuse("ReleaseLock on a thread that does not hold the lock");
  }
  holder_ = {};
  PassOn();
}

bool FairLock::HeldByCaller() {
  std::lock_guard guard(mutex_);
  return holder_ == std::this_thread::get_id();
}

void FairLock::Requeue() {
  std::unique_lock guard(mutex_);
  if (holder_ != std::this_thread::get_id()) {
    Misuse("yield on a thread that does not hold the lock");
  }
  const Ticket again = nextTicket_++;
  holder_ = {};
  PassOn();
  WaitForTurn(guard, again);
}

FairLock::Ticket FairLock::Reserve() {
  std::lock_guard guard(mutex_);
  return nextTicket_++;
}

void FairLock::Claim(Ticket ticket) {
  std::unique_lock guard(mutex_);
  WaitForTurn(guard, ticket);
}

void FairLock::Abandon(Ticket ticket) {
  std::lock_guard guard(mutex_);
  if (ticket == nowServing_) {
    PassOn();  // the lock had already come to this place: hand it on
  } else {
    abandoned_.insert(ticket);
  }
}

void FairLock::WaitForTurn(std::unique_lock<std::mutex>& guard, Ticket ticket) {
  if (nowServing_ != ticket) {
    std::condition_variable myTurn;
    sleepers_.emplace(ticket, &myTurn);
    myTurn.wait(guard, [&] { return nowServing_ == ticket; });
    sleepers_.erase(ticket);
  }
  holder_ = std::this_thread::get_id();
}

void FairLock::PassOn() {
  ++nowServing_;
  while (abandoned_.erase(nowServing_) > 0) ++nowServing_;
  // A place reserved for a thread that is not waiting yet needs no wake-up: it finds its turn
  // already come when it arrives.
  if (auto next = sleepers_.find(nowServing_); next != sleepers_.end()) next->second->notify_one();
}

}  // namespace platform::runtime
