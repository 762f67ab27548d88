// A runtime thread's life: fresh per-thread data, cleanups at its end, an escaping exception.
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/RuntimeFixture.h"

namespace rt = platform::runtime;
using runtime_test::RuntimeTest;

namespace {

using ThreadEndTest = RuntimeTest;

thread_local int perThreadCount = 0;
thread_local std::string perThreadText;

TEST_F(ThreadEndTest, PerThreadDataStartsClearedInEveryNewThread) {
  struct Seen {
    int count;
    std::string text;
  };
  std::vector<Seen> seen;  // under the lock
  auto observeThenChange = [&seen](const rt::Parameters&) {
    seen.push_back({perThreadCount, perThreadText});
    perThreadCount = 42;
    perThreadText = "written by thread " + std::to_string(rt::CurrentThread());
  };

  perThreadCount = 7;
  perThreadText = "test thread";
  // The second thread gets the first one's number, and still its own data.
  for (int i = 0; i < 2; ++i) {
    ASSERT_EQ(rt::Start(observeThenChange, 35000), 2);
    rt::WaitForAllThreads();
  }
  // A thread started by a runtime thread that changed its data.
  ASSERT_TRUE(rt::StartMain([&](const rt::Parameters& parameters) {
    observeThenChange(parameters);
    (void)rt::Start(observeThenChange, 35000);
  }));
  rt::WaitForAllThreads();

  ASSERT_EQ(seen.size(), 4u);
  for (const Seen& s : seen) {
    EXPECT_EQ(s.count, 0);
    EXPECT_EQ(s.text, "");
  }
  EXPECT_EQ(perThreadCount, 7);
  EXPECT_EQ(perThreadText, "test thread");
}

struct CleanupRun {
  std::string name;
  bool held;
  int thread;
  bool operator==(const CleanupRun&) const = default;
};

TEST_F(ThreadEndTest, CleanupsRunInReverseOrderUnderTheLockBeforeTheWaitEnds) {
  std::vector<CleanupRun> runs;  // under the lock
  auto record = [&runs](std::string name) {
    runs.push_back({std::move(name), rt::HoldsLock(), rt::CurrentThread()});
  };

  ASSERT_EQ(rt::Start(
                [&](const rt::Parameters&) {
                  for (std::string name : {"first", "second", "third"}) {
                    rt::OnThreadEnd([record, name] { record("cleanup " + name); });
                  }
                  {
                    rt::Unlocked unlocked;  // cleanups wait for the procedure's own return
                  }
                  record("body");
                },
                35000),
            2);
  rt::WaitForAllThreads();

  EXPECT_EQ(runs, (std::vector<CleanupRun>{{"body", true, 2},
                                           {"cleanup third", true, 2},
                                           {"cleanup second", true, 2},
                                           {"cleanup first", true, 2}}));
}

TEST_F(ThreadEndTest, EscapingExceptionEndsOnlyThatThread) {
  bool cleanedUp = false;
  testing::internal::CaptureStderr();
  ASSERT_EQ(rt::Start(
                [&cleanedUp](const rt::Parameters&) {
                  rt::OnThreadEnd([&cleanedUp] { cleanedUp = rt::HoldsLock(); });
                  rt::Unlocked unlocked;  // thrown while the lock is given up
                  throw std::runtime_error("printer on fire");
                },
                35000),
            2);
  rt::WaitForAllThreads();
  const std::string errors = testing::internal::GetCapturedStderr();

  EXPECT_NE(errors.find("printer on fire"), std::string::npos) << "stderr: " << errors;
  EXPECT_TRUE(cleanedUp) << "cleanups still run, under the lock";
  EXPECT_EQ(rt::StartedThreadCount(), 0);
  EXPECT_FALSE(rt::HoldsLock());
  EXPECT_EQ(rt::Start([](const rt::Parameters&) {}, 35000), 2)
      << "the number and the lock are free again";
}

// Per-thread data with a destructor, such as a thread's table of open files.
std::vector<std::string> endEvents;  // under the lock
struct Probe {
  bool used = false;
  ~Probe() {
    if (used)
      endEvents.push_back(rt::HoldsLock() ? "data destroyed under the lock"
                                          : "data destroyed unlocked");
    used = false;
  }
};
thread_local Probe probe;

TEST_F(ThreadEndTest, PerThreadDataOutlivesTheCleanupsAndGoesUnderTheLockBeforeTheWaitEnds) {
  endEvents.clear();
  ASSERT_EQ(rt::Start(
                [](const rt::Parameters&) {
                  // The cleanup list exists before the data, and the cleanup still finds the data.
                  rt::OnThreadEnd(
                      [] { endEvents.push_back(probe.used ? "cleanup saw the data" : "cleanup"); });
                  probe.used = true;
                },
                35000),
            2);
  rt::WaitForAllThreads();
  EXPECT_EQ(endEvents,
            (std::vector<std::string>{"cleanup saw the data", "data destroyed under the lock"}));
}

TEST_F(ThreadEndTest, CleanupsOfAThreadTheRuntimeDidNotStartRunWhenItEnds) {
  std::vector<std::string> events;
  std::thread plain([&events] {
    rt::OnThreadEnd([&events] { events.push_back("first"); });
    rt::OnThreadEnd([&events] { events.push_back("second"); });
    events.push_back("body");
  });
  plain.join();
  EXPECT_EQ(events, (std::vector<std::string>{"body", "second", "first"}));
}

}  // namespace
