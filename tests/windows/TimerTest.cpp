// Window timers: ticks one interval apart, restart on every setting, 0 stops, a tick that is due
// is never queued twice, and the yield drops one that is waiting. Timers never fire early, so
// the assertions on time are lower bounds only; everything else counts events.
#include <chrono>
#include <thread>

#include "platform/windows/WindowTimer.h"
#include "windows/WindowTestSupport.h"

namespace {

using namespace windows_test;
using std::chrono::milliseconds;
using Clock = std::chrono::steady_clock;
using win::EventKind;

TEST(WindowTimer, FallsDueOneIntervalAfterSettingAndMergesMissedTicks) {
  win::WindowTimer timer;
  const Clock::time_point t0{};
  EXPECT_FALSE(timer.Due()) << "a new timer is stopped";
  timer.Set(10, t0);
  ASSERT_TRUE(timer.Due());
  EXPECT_EQ(*timer.Due(), t0 + milliseconds(100));
  EXPECT_FALSE(timer.Pending(t0 + milliseconds(99)));
  EXPECT_TRUE(timer.Pending(t0 + milliseconds(100)));

  EXPECT_TRUE(timer.Take(t0 + milliseconds(350))) << "three ticks missed are one pending tick";
  EXPECT_FALSE(timer.Take(t0 + milliseconds(350))) << "and it is taken once";
  EXPECT_EQ(*timer.Due(), t0 + milliseconds(400)) << "the next falls on the interval after now";

  timer.Set(10, t0 + milliseconds(390));
  EXPECT_EQ(*timer.Due(), t0 + milliseconds(490)) << "setting restarts the interval";
  timer.Set(0, t0 + milliseconds(500));
  EXPECT_FALSE(timer.Due());
  EXPECT_FALSE(timer.Take(t0 + milliseconds(10000))) << "a stopped timer never ticks";
}

win::WindowDefinition Timed(int hundredths) {
  return Definition("Window T {\n kind: plain\n timer: " + std::to_string(hundredths) + "\n}");
}

// Busy work that keeps the runtime lock, as a long handler does.
void BusyFor(milliseconds span) {
  const auto until = Clock::now() + span;
  while (Clock::now() < until) {
  }
}

using TimerTest = WindowTest;

// Ticks fall due on interval boundaries counted from the setting at Open, so the fifth tick
// comes five intervals after it at the earliest, however late each tick is taken.
TEST_F(TimerTest, TicksComeOneIntervalApart) {
  auto& beforeOpen = Own<Clock::time_point>();
  auto& ticks = Own<std::vector<Clock::time_point>>();
  WindowRun& run = Run(
      Timed(3),
      [&](win::Window& window, const win::Event& event) {
        if (event.kind == EventKind::Timer) ticks.push_back(Clock::now());
        if (window.Timer() != 3) ADD_FAILURE() << "got timer " << window.Timer() << ", expected the design value 3";
      },
      [&](win::Window&) { beforeOpen = Clock::now(); });
  ASSERT_TRUE(Eventually([&] { return ticks.size() >= 5; }))
      << "got " << Locked([&] { return ticks.size(); }) << " ticks, expected 5";
  const auto elapsed = Locked([&] { return ticks[4] - beforeOpen; });
  EXPECT_GE(elapsed, milliseconds(5 * 30)) << "five ticks came faster than five intervals";
  EXPECT_EQ(Locked([&] { return run.Count(EventKind::OpenWindow); }), 1u);
}

TEST_F(TimerTest, SettingTheTimerRestartsItsInterval) {
  // The test keeps restarting a one-second timer every 50 ms: every tick, if one comes at all on
  // a loaded machine, comes a whole second after the restart before it.
  auto& restarts = Own<std::vector<Clock::time_point>>();
  auto& ticks = Own<std::vector<Clock::time_point>>();
  WindowRun& run = Run(Timed(100), [&](win::Window& window, const win::Event& event) {
    if (event.kind == EventKind::Accepted) {
      restarts.push_back(Clock::now());  // before the setting, so the bound below is strict
      window.SetTimer(100);
    } else if (event.kind == EventKind::Timer) {
      ticks.push_back(Clock::now());
    }
  }, [&](win::Window&) { restarts.push_back(Clock::now()); });  // Open sets it first
  const auto until = Clock::now() + milliseconds(1600);
  while (Clock::now() < until) {
    ASSERT_TRUE(win::PostEvent(EventKind::Accepted, 0, run.thread));
    std::this_thread::sleep_for(milliseconds(50));
  }
  ASSERT_TRUE(Eventually([&] { return !ticks.empty() && ticks.back() > restarts.back(); }))
      << "once left alone it ticks";
  Locked([&] {
    for (const Clock::time_point tick : ticks) {
      auto restart = restarts.begin();
      for (auto r = restarts.begin(); r != restarts.end() && *r < tick; ++r) restart = r;
      EXPECT_GE(tick - *restart, milliseconds(1000)) << "a tick came before a whole interval after the restart";
    }
    return 0;
  });
}

TEST_F(TimerTest, ZeroStopsTheTimer) {
  WindowRun& run = Run(Timed(2), [](win::Window& window, const win::Event& event) {
    if (event.kind == EventKind::Timer) window.SetTimer(0);
  });
  ASSERT_TRUE(Eventually([&] { return run.Count(EventKind::Timer) == 1; }));
  std::this_thread::sleep_for(milliseconds(200));  // ten intervals
  EXPECT_EQ(Locked([&] { return run.Count(EventKind::Timer); }), 1u) << "ticks came after the timer was set to 0";
  ASSERT_NO_FATAL_FAILURE(Send(run, win::UserInput::Activate(), Locked([&] { return run.events.size(); }) + 1));
  EXPECT_EQ(Locked([&] { return run.events.back().kind; }), EventKind::GainFocus) << "the loop goes on";
}

TEST_F(TimerTest, TicksMissedWhileBusyArriveAsOne) {
  bool& busyDone = Own<bool>(false);
  std::size_t& ticksAfterBusy = Own<std::size_t>(0);
  WindowRun& run = Run(Timed(0), [&](win::Window& window, const win::Event& event) {
    if (event.kind == EventKind::OpenWindow) {
      window.SetTimer(10);
      BusyFor(milliseconds(350));  // the ticks due at 100, 200 and 300 ms are missed
      busyDone = true;
    } else if (event.kind == EventKind::Timer && busyDone) {
      ++ticksAfterBusy;
      window.SetTimer(0);
    }
  });
  ASSERT_TRUE(Eventually([&] { return ticksAfterBusy >= 1; }));
  std::this_thread::sleep_for(milliseconds(250));
  EXPECT_EQ(Locked([&] { return ticksAfterBusy; }), 1u) << "missed ticks were queued more than once";
  EXPECT_EQ(Locked([&] { return run.Count(EventKind::Timer); }), 1u);
}

TEST_F(TimerTest, TheYieldDropsATickThatIsWaiting) {
  Clock::time_point& restarted = Own<Clock::time_point>();
  Clock::time_point& nextTick = Own<Clock::time_point>();
  bool& yielded = Own<bool>(false);
  WindowRun& run = Run(Timed(0), [&](win::Window& window, const win::Event& event) {
    if (event.kind == EventKind::OpenWindow) {
      restarted = Clock::now();  // before the setting, so the bound below is strict
      window.SetTimer(10);
      BusyFor(milliseconds(150));  // the tick due at 100 ms waits
      rt::DispatchPendingTimers();
      yielded = true;
    } else if (event.kind == EventKind::Timer && yielded && nextTick == Clock::time_point{}) {
      nextTick = Clock::now();
      window.SetTimer(0);
    }
  });
  ASSERT_TRUE(Eventually([&] { return nextTick != Clock::time_point{}; }));
  const auto delay = Locked([&] { return nextTick - restarted; });
  EXPECT_GE(delay, milliseconds(200)) << "the waiting tick was handed out after the yield instead of dropped";
  EXPECT_EQ(Locked([&] { return run.Count(EventKind::Timer); }), 1u);
}

}  // namespace
