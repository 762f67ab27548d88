// FairLock: a first-come, first-served lock that knows which thread holds it.
//
// Threads get the lock in the order they asked for it: a ticket lock on a mutex, where each
// waiting thread sleeps on a condition variable of its own, so a hand-off wakes only the next
// one. A place in the queue can be taken on behalf of a thread that does not exist yet (Reserve)
// and claimed by it later (Claim), so a thread being started is queued from the moment its start
// is asked for. The lock is not recursive: taking it twice on one thread aborts.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace platform::runtime {

class FairLock {
 public:
  using Ticket = std::uint64_t;

  // Takes the lock after every thread that asked for it before. Aborts when the calling thread
  // already holds it.
  void Acquire();
  // Hands the lock to the next thread in the queue. Aborts when the caller does not hold it.
  void Release();
  // Whether the calling thread holds the lock.
  bool HeldByCaller();

  // Releases the lock and asks for it again at the back of the queue, in one step: every thread
  // waiting now gets the lock before the caller has it back.
  void Requeue();

  // Takes a place in the queue now for a thread that claims it later.
  [[nodiscard]] Ticket Reserve();
  // Waits on the calling thread until the reserved place comes up; the caller then holds the lock.
  void Claim(Ticket ticket);
  // Gives up a reserved place that no thread will claim.
  void Abandon(Ticket ticket);

 private:
  void WaitForTurn(std::unique_lock<std::mutex>& guard, Ticket ticket);
  void PassOn();  // with mutex_ held: moves the turn to the next place still wanted

  std::mutex mutex_;
  std::map<Ticket, std::condition_variable*> sleepers_;  // waiting threads by their place
  Ticket nextTicket_ = 0;
  Ticket nowServing_ = 0;
  std::set<Ticket> abandoned_;
  std::thread::id holder_;
};

}  // namespace platform::runtime
