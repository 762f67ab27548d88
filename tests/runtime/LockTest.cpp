// The process-wide lock: one thread runs program code at a time, a started thread waits for its
// starter, the yield lets every waiting thread in first, misuse aborts.
#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "runtime/RuntimeFixture.h"

namespace rt = platform::runtime;
using runtime_test::RuntimeTest;

namespace {

using LockTest = RuntimeTest;

// Exercises the runtime's process-wide lock from threads begun with Start and StartMain, from the
// test's own thread and from a plain std::thread. Procedures record what they see in local
// variables captured by reference, so each test calls WaitForAllThreads before it reads the
// results or lets the locals go. That call must be made without the lock, which is why guards sit
// in inner blocks. DispatchPendingTimers is the yield: it lets waiting threads in and calls the
// pending timer handler.
TEST_F(LockTest, OnlyOneThreadRunsProgramCodeAtATime) {
  constexpr int kThreads = 16;
  constexpr int kRounds = 1000;
  // Plain data, touched only under the lock.
  long counter = 0;
  // True while a thread is between its entry and exit marks; a thread that finds it already set
  // has met another one inside.
  bool inside = false;
  int overlaps = 0;
  int handOvers = 0;
  int lastThread = 0;

  auto work = [&](const rt::Parameters&) {
    for (int round = 0; round < kRounds; ++round) {
      if (inside) ++overlaps;
      inside = true;
      if (lastThread != rt::CurrentThread()) ++handOvers;
      lastThread = rt::CurrentThread();
      // Reading and writing are split around the yield on purpose: if two threads got in together,
      // both would store the same value and the final count would fall short.
      const long before = counter;
      std::this_thread::yield();  // widen the window a missing lock would leave open
      counter = before + 1;
      inside = false;
      // Both ways of letting others in are used: of 1000 rounds, 100 give the lock up through
      // Unlocked and 900 go through the yield.
      if (round % 10 == 0) {
        rt::Unlocked unlocked;  // a wait point, like a message box
        std::this_thread::yield();
      } else {
        rt::DispatchPendingTimers();
      }
    }
  };
  for (int i = 0; i < kThreads; ++i) ASSERT_NE(rt::Start(work, 35000), 0);
  rt::WaitForAllThreads();

  // 16 threads * 1000 rounds = 16000, reached only if no increment was lost.
  EXPECT_EQ(counter, long{kThreads} * kRounds);
  EXPECT_EQ(overlaps, 0);
  // Threads that ran one after another to their end would give exactly 16 changes, counting the
  // first from 0, so only more than 16 proves that they alternated.
  EXPECT_GT(handOvers, kThreads) << "the threads should have taken turns";
}

TEST_F(LockTest, StartedThreadWaitsUntilTheStarterGivesTheLockUp) {
  std::atomic<bool> ran{false};
  std::atomic<bool> heldInside{false};
  {
    rt::LockGuard lock;
    // Start returns the new thread's number, or 0 on failure. The first thread begun this way gets
    // 2 even though no main thread was started.
    ASSERT_EQ(rt::Start(
                  [&](const rt::Parameters&) {
                    heldInside = rt::HoldsLock();
                    ran = true;
                  },
                  35000),
              2);
    // Gives the new thread ample time to run wrongly; without the pause the check below could pass
    // merely because it had not got going.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(ran) << "the new thread ran while the starter held the lock";
  }
  rt::WaitForAllThreads();
  EXPECT_TRUE(ran);
  EXPECT_TRUE(heldInside) << "a runtime thread runs its procedure holding the lock";
}

TEST_F(LockTest, YieldLetsEveryWaitingThreadRunFirstInTheOrderTheyAsked) {
  std::vector<std::string> order;  // under the lock
  int yields = 0;
  // Starts as true so that a main procedure that returns early, after a failed Start, fails the
  // test.
  bool ranBeforeFirstYield = true;

  ASSERT_TRUE(rt::StartMain([&](const rt::Parameters&) {
    for (const char* name : {"B", "C", "D"}) {
      const std::string text = name;
      // The text is captured by value because the procedure runs only after this loop pass, and
      // its local string, are over.
      if (rt::Start([&order, text](const rt::Parameters&) { order.push_back(text); }, 35000) == 0)
        return;
    }
    std::this_thread::sleep_for(
        std::chrono::milliseconds(20));  // give the threads time to get going
    ranBeforeFirstYield = !order.empty();
    // The limit turns a yield that lets nobody in into a failed check instead of an endless loop.
    while (order.size() < 3 && yields < 1000) {
      rt::DispatchPendingTimers();
      ++yields;
    }
  }));
  rt::WaitForAllThreads();

  EXPECT_FALSE(ranBeforeFirstYield);
  EXPECT_EQ(yields, 1) << "got " << yields
                       << " yields, expected every waiting thread to run at the first";
  EXPECT_EQ(order, (std::vector<std::string>{"B", "C", "D"}));
}

TEST_F(LockTest, YieldCallsThePendingTimerHandlerWithOrWithoutTheLock) {
  int calls = 0;
  std::vector<bool> heldDuringCall;
  // The handler refers to this test's locals, so it is taken out again below before they go away.
  rt::SetPendingTimerHandler([&] {
    ++calls;
    heldDuringCall.push_back(rt::HoldsLock());
  });

  ASSERT_TRUE(rt::StartMain([](const rt::Parameters&) {
    rt::DispatchPendingTimers();
    rt::DispatchPendingTimers();
  }));
  rt::WaitForAllThreads();
  // Called without the lock, the yield runs the handler in that state and, as the next line
  // checks, does not leave the lock taken.
  rt::DispatchPendingTimers();  // on the test's thread, which does not hold the lock
  EXPECT_FALSE(rt::HoldsLock());

  rt::SetPendingTimerHandler({});
  rt::DispatchPendingTimers();
  // Two calls from the main procedure and one from the test's thread; the yield after the handler
  // was removed adds none.
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(heldDuringCall, (std::vector<bool>{true, true, false}));
}

TEST_F(LockTest, HoldsLockTellsWhetherTheCallerHoldsIt) {
  EXPECT_FALSE(rt::HoldsLock());
  {
    rt::LockGuard lock;
    EXPECT_TRUE(rt::HoldsLock());
    {
      rt::Unlocked unlocked;
      EXPECT_FALSE(rt::HoldsLock());
    }
    EXPECT_TRUE(rt::HoldsLock());
    // Starts as true so that the false expected below can only have come from the other thread.
    bool heldByOther = true;
    // The lock is held at this moment, but by the test's thread; HoldsLock answers for the caller,
    // not for the process.
    std::thread other([&] { heldByOther = rt::HoldsLock(); });
    other.join();
    EXPECT_FALSE(heldByOther);
  }
  EXPECT_FALSE(rt::HoldsLock());

  std::vector<bool> inThread;
  ASSERT_NE(rt::Start(
                [&inThread](const rt::Parameters&) {
                  inThread.push_back(rt::HoldsLock());
                  {
                    rt::Unlocked unlocked;
                    inThread.push_back(rt::HoldsLock());
                  }
                  inThread.push_back(rt::HoldsLock());
                },
                35000),
            0);
  rt::WaitForAllThreads();
  EXPECT_EQ(inThread, (std::vector<bool>{true, false, true}));
}

TEST_F(LockTest, MisuseAbortsWithAMessage) {
  // In this style the child runs the test binary afresh instead of going on from a bare fork,
  // which matters in a process that has had other threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The statement runs in a child process, so the lock it takes never affects this one, and the
  // text is matched against the child's error output.
  EXPECT_DEATH(
      {
        rt::AcquireLock();
        rt::AcquireLock();
      },
      "already holds the lock");
  EXPECT_DEATH(rt::ReleaseLock(), "does not hold the lock");
  EXPECT_DEATH(
      {
        rt::LockGuard lock;
        rt::WaitForAllThreads();
      },
      "WaitForAllThreads called");
}

}  // namespace
