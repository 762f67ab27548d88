// Starting runtime threads: numbers, the 63-thread limit, the start blocker, parameters and
// stack sizes.
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <numeric>
#include <string>
#include <vector>

#include "runtime/RuntimeFixture.h"

namespace rt = platform::runtime;
using runtime_test::Gate;
using runtime_test::RuntimeTest;

namespace {

using ThreadStartTest = RuntimeTest;

// Each thread waits on a gate of its own, so the test decides which number falls free. Ending
// thread 3 leaves 1, 2 and 4 in use, so the next start gets 3 and the one after it 5.
TEST_F(ThreadStartTest, MainIsOneAndStartedThreadsTakeTheLowestFreeNumber) {
  EXPECT_EQ(rt::CurrentThread(), 0) << "the test's own thread is not a runtime thread";

  std::vector<int> seen;  // numbers as the threads see them, written under the lock
  // The returned procedure keeps a reference to the gate, so the gate must outlive the thread. The
  // number is recorded before the wait, which makes it visible even for threads that are still
  // parked.
  auto recordThenWait = [&seen](Gate& gate) {
    return [&seen, &gate](const rt::Parameters&) {
      seen.push_back(rt::CurrentThread());
      gate.WaitUnlocked();
    };
  };

  Gate& mainGate = NewGate();
  ASSERT_TRUE(rt::StartMain(recordThenWait(mainGate)));
  EXPECT_FALSE(rt::StartMain(recordThenWait(mainGate))) << "thread 1 already runs";
  EXPECT_TRUE(rt::IsRunning(1));

  Gate& gate2 = NewGate();
  Gate& gate3 = NewGate();
  Gate& gate4 = NewGate();
  EXPECT_EQ(rt::Start(recordThenWait(gate2), 35000), 2);
  EXPECT_EQ(rt::Start(recordThenWait(gate3), 35000), 3);
  EXPECT_EQ(rt::Start(recordThenWait(gate4), 35000), 4);

  gate3.Open();
  ASSERT_TRUE(runtime_test::EventuallyTrue([] { return !rt::IsRunning(3); }));
  // Threads 2 and 4 are left. Thread 1 still runs too, but the count leaves it out, since it
  // covers threads made by Start and not the one made by StartMain.
  EXPECT_EQ(rt::StartedThreadCount(), 2);

  Gate& gateAgain3 = NewGate();
  Gate& gate5 = NewGate();
  EXPECT_EQ(rt::Start(recordThenWait(gateAgain3), 25000), 3) << "a freed number is given again";
  EXPECT_EQ(rt::Start(recordThenWait(gate5), 25000), 5);
  EXPECT_EQ(rt::StartedThreadCount(), 4);
  for (int number : {1, 2, 3, 4, 5}) EXPECT_TRUE(rt::IsRunning(number)) << "thread " << number;
  // Numbers outside the range (-1, 0, 65) and valid ones that are idle (6, 64) both answer false.
  for (int number : {-1, 0, 6, 64, 65}) EXPECT_FALSE(rt::IsRunning(number)) << "thread " << number;

  // gate3 was opened earlier. The other five must open before the wait, which would otherwise
  // never return.
  for (Gate* gate : {&mainGate, &gate2, &gate4, &gateAgain3, &gate5}) gate->Open();
  rt::WaitForAllThreads();
  EXPECT_FALSE(rt::IsRunning(1));
  EXPECT_EQ(rt::StartedThreadCount(), 0);
  // The threads may record in a different order from their starts, so the list is sorted first. 3
  // appears twice because two threads had that number, one after the other.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 3, 4, 5}));

  // Thread 1 can run again once it has ended.
  ASSERT_TRUE(rt::StartMain([](const rt::Parameters&) {}));
  rt::WaitForAllThreads();
}

TEST_F(ThreadStartTest, SixtyFourthStartedThreadIsRefused) {
  Gate& gate = NewGate();
  std::vector<int> numbers;
  {
    rt::LockGuard lock;  // started threads queue behind the test until it lets go
    for (int i = 0; i < rt::kMaxStartedThreads; ++i)
      numbers.push_back(rt::Start(WaitingOn(gate), 35000));
    EXPECT_EQ(rt::StartedThreadCount(), 63);
    std::atomic<bool> ran{false};
    // With 2 to 64 taken, the start returns 0, which is no started thread's number, and the
    // unchanged count shows that the refused call kept no place.
    EXPECT_EQ(rt::Start([&ran](const rt::Parameters&) { ran = true; }, 35000), 0);
    EXPECT_EQ(rt::StartedThreadCount(), 63);
    EXPECT_FALSE(ran);
  }
  std::vector<int> expected(63);
  std::iota(expected.begin(), expected.end(), 2);
  EXPECT_EQ(numbers, expected) << "numbers 2 to 64 in start order";

  gate.Open();
  rt::WaitForAllThreads();
  EXPECT_EQ(rt::StartedThreadCount(), 0);
  EXPECT_EQ(rt::Start([](const rt::Parameters&) {}, 35000), 2) << "all numbers are free again";
}

TEST_F(ThreadStartTest, StartBlockerRefusesStartsWhileItSaysSo) {
  bool modalOpen = true;
  // The blocker reads modalOpen by reference, so changing the local variable changes the answer
  // for the next start without registering again.
  rt::SetStartBlocker([&modalOpen] { return modalOpen; });
  std::atomic<int> runs{0};
  auto count = [&runs](const rt::Parameters&) { ++runs; };

  EXPECT_EQ(rt::Start(count, 25000), 0);
  EXPECT_EQ(rt::StartedThreadCount(), 0);
  modalOpen = false;
  EXPECT_EQ(rt::Start(count, 25000), 2);
  rt::WaitForAllThreads();
  // Set back to true before the blocker is removed: were the old one still asked, the next start
  // would give 0 instead of 2.
  modalOpen = true;
  rt::SetStartBlocker({});
  EXPECT_EQ(rt::Start(count, 25000), 2) << "an empty blocker refuses nothing";
  rt::WaitForAllThreads();
  EXPECT_EQ(runs, 2);
}

TEST_F(ThreadStartTest, ParametersAreCopiedAtTheStart) {
  rt::Parameters received;
  {
    // The lock keeps the new thread from running its procedure until this block ends, so the list
    // is changed and emptied first. A thread that only referred to the caller's list would receive
    // an empty one.
    rt::LockGuard lock;
    rt::Parameters parameters{"7", "1234", ""};
    ASSERT_EQ(rt::Start([&received](const rt::Parameters& p) { received = p; }, 35000, parameters),
              2);
    parameters[0] = "changed";
    parameters.clear();
  }
  rt::WaitForAllThreads();
  EXPECT_EQ(received, (rt::Parameters{"7", "1234", ""}));
}

// Measures the calling thread, so it has to run inside the thread under test. A failed query gives
// 0, which fails every at-least check.
std::size_t OwnStackSize() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0) return 0;
  std::size_t size = 0;
  pthread_attr_getstacksize(&attributes, &size);
  pthread_attr_destroy(&attributes);
  return size;
}

TEST_F(ThreadStartTest, StackIsAtLeastEightMegabytesAndAtLeastTheRequest) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  struct Case {
    std::size_t requested;
    std::size_t atLeast;
  };
  // The first three requests lie below the floor, so 8 MiB (8,388,608 bytes) is expected. The last
  // is one byte above 16 MiB, so a size rounded down to 16 MiB would fail.
  for (const Case& c : {Case{0, 8 * kMiB}, Case{25000, 8 * kMiB}, Case{35000, 8 * kMiB},
                        Case{16 * kMiB + 1, 16 * kMiB + 1}}) {
    std::size_t got = 0;
    ASSERT_EQ(rt::Start([&got](const rt::Parameters&) { got = OwnStackSize(); }, c.requested), 2);
    rt::WaitForAllThreads();
    EXPECT_GE(got, c.atLeast) << "requested " << c.requested << ": got " << got
                              << ", expected at least " << c.atLeast;
  }
}

TEST_F(ThreadStartTest, StartThatTheSystemCannotMakeLeavesNoTrace) {
  // 2^62 bytes is more than a process can map, so creating the thread fails after the runtime has
  // already picked a number for it.
  constexpr std::size_t kImpossibleStack = std::size_t{1} << 62;
  std::atomic<int> runs{0};
  auto count = [&runs](const rt::Parameters&) { ++runs; };

  testing::internal::CaptureStderr();
  // Once with the lock free (its place in the queue was already its turn), once behind the test.
  EXPECT_EQ(rt::Start(count, kImpossibleStack), 0);
  // Getting 2 shows that the failed start gave its number back.
  EXPECT_EQ(rt::Start(count, 35000), 2);
  rt::WaitForAllThreads();
  {
    rt::LockGuard lock;
    EXPECT_EQ(rt::Start(count, kImpossibleStack), 0);
    EXPECT_EQ(rt::Start(count, 35000), 2);
  }
  rt::WaitForAllThreads();
  const std::string errors = testing::internal::GetCapturedStderr();

  EXPECT_EQ(runs, 2) << "the lock must pass on beyond the abandoned places";
  EXPECT_EQ(rt::StartedThreadCount(), 0);
  EXPECT_NE(errors.find("could not start thread 2"), std::string::npos) << "stderr: " << errors;
}

}  // namespace
