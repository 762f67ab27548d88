// How spooler windows end: a deleted definition closes its window, and the close requests of
// close-all reach the windows of the last spooler start only, never a later thread that took
// over the number of a window that had closed.
#include <algorithm>
#include <array>

#include "spooler/SpoolerFixture.h"

namespace {

using namespace spooler_test;

TEST_F(SpoolerTest, ADeletedDefinitionClosesItsWindow) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs / "one", "txt", 10));
  ASSERT_NO_FATAL_FAILURE(AddDefinition(2, jobs / "two", "txt", 10));
  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  ASSERT_NO_FATAL_FAILURE(StartSpooler(2, 2));
  ASSERT_EQ(SpoolerCount(), 2);

  ASSERT_NO_FATAL_FAILURE(DeleteDefinition(1));
  EXPECT_TRUE(Eventually([&] { return !Spooler(1).has_value() && SpoolerCount() == 1; }))
      << "got " << SpoolerCount() << " spoolers counted";
  LetSeveralTicksPass();
  EXPECT_TRUE(Spooler(2).has_value()) << "the other spooler goes on";
  EXPECT_EQ(SpoolerCount(), 1);
}

TEST_F(SpoolerTest, CloseAllReachesOnlyTheWindowsStillOpenFromTheLastStart) {
  auto threads = [&] {
    return Locked<std::vector<int>>([] {
      const auto& list = engine::Shared().SpoolerThreads;
      return std::vector<int>(list.begin(), std::find(list.begin(), list.end(), 0));
    });
  };
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs / "one", "txt", 10));
  ASSERT_NO_FATAL_FAILURE(AddDefinition(2, jobs / "two", "txt", 10));
  {
    platform::runtime::LockGuard guard;
    engine::StartSpoolers();
  }
  ASSERT_TRUE(Eventually([&] { return Spooler(1) && Spooler(2); }));
  const int first = Spooler(1)->window.thread;
  const int second = Spooler(2)->window.thread;
  ASSERT_EQ(threads(), (std::vector<int>{first, second}));

  ASSERT_NO_FATAL_FAILURE(DeleteDefinition(1));
  ASSERT_TRUE(Eventually([&] { return !Spooler(1); }));
  EXPECT_TRUE(Eventually([&] { return threads() == std::vector<int>{second}; }))
      << "got " << testing::PrintToString(threads());

  // A window started later takes over the number the closed one had.
  {
    platform::runtime::LockGuard guard;
    ASSERT_NO_FATAL_FAILURE(AddDefinition(3, jobs / "three", "txt", 10));
  }
  ASSERT_NO_FATAL_FAILURE(StartSpooler(9, 3));
  ASSERT_EQ(Spooler(9)->window.thread, first) << "the freed number was not reused";

  {
    platform::runtime::LockGuard guard;
    engine::CloseAllSpoolers();
    EXPECT_EQ(engine::Shared().SpoolerThreads[0], 0) << "close-all empties the list";
  }
  EXPECT_TRUE(Eventually([&] { return !Spooler(2); }));
  LetSeveralTicksPass();
  EXPECT_TRUE(Spooler(9).has_value()) << "a close request reached a thread not of the last start";
  EXPECT_EQ(SpoolerCount(), 1);
}

}  // namespace
