// The application frame on the model: its title, status zones and menu, and the spooler start
// with its close-all and reset-all, with the real spooler windows on their threads.
#include <gtest/gtest.h>

#include <ctime>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/SpoolerWindow.h"
#include "engine/StartSpoolers.h"
#include "support/ProgramFixture.h"

namespace {

using testing_support::DesktopMirror;
using testing_support::Eventually;

// With no spooler open the title ends in the singular "Spooler"; the other two end in the plural.
// The tests compare whole titles, so any change of wording in the frame has to be made here too.
constexpr const char* kInActive = "(InActive) Quorvant Q4.xx1 Print Spooler";
constexpr const char* kActive = "(Active) Quorvant Q4.xx1 Print Spoolers";
constexpr const char* kPaused = "(Paused) Quorvant Q4.xx1 Print Spoolers";

// Spooler windows run on their own threads, so the tests poll with Eventually instead of expecting
// a result right after an action. The wrapped spooler procedure notes each start before its window
// opens, which lets a test check the order and parameters of starts as well as the windows left
// standing.
class MainFrameTest : public testing_support::ProgramFixture {
 protected:
  void SetUp() override {
    ProgramFixture::SetUp();
    // Every spooler window started records its two parameters, then runs as usual.
    engine::SetSpoolerProcedureForTesting([this](const platform::runtime::Parameters& p) {
      {
        // The inner block releases the lock before SpoolerWindow runs. Held any longer, it would
        // last as long as the window, and the next spooler and Starts() would wait for it.
        std::lock_guard guard(startsMutex_);
        starts_.emplace_back(p.at(0), p.at(1));
      }
      engine::SpoolerWindow(p);
    });
  }
  // The recording procedure captures this fixture's address, so it must be replaced by an empty
  // function before the object is destroyed. Clearing the start blocker keeps one test's refusals
  // out of the next.
  void TearDown() override {
    ProgramFixture::TearDown();
    engine::SetSpoolerProcedureForTesting({});
    platform::runtime::SetStartBlocker({});
  }

  // Returns a copy made under the lock, so a test can compare it while spooler threads may still
  // be appending.
  std::vector<std::pair<std::string, std::string>> Starts() {
    std::lock_guard guard(startsMutex_);
    return starts_;
  }
  // A start is recorded before its window opens. Once this count has reached 3 after a first
  // start, Starts() therefore holds all three entries and needs no polling.
  std::size_t SpoolerWindowsOpen() { return mirror->Windows("P1$WINDOW").size(); }
  std::int32_t SpoolerCount() {
    return Locked<std::int32_t>([] { return engine::Shared().SpoolerCount; });
  }

  // Three definitions, each watching its own folder.
  void AddThreeDefinitions() {
    // The third id differs from its position on purpose: its running number is 3 and its
    // definition id 1234, so swapped parameters would show. The folders become in1, in2 and
    // in1234.
    for (int id : {1, 2, 1234}) AddDefinition(id, settings / ("in" + std::to_string(id)), "TXT");
  }

  std::mutex startsMutex_;
  std::vector<std::pair<std::string, std::string>> starts_;
};

TEST_F(MainFrameTest, WithoutDefinitionsNoSpoolerStartsAndTheFrameIsInActive) {
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  EXPECT_TRUE(Eventually([&] { return FrameTitle() == kInActive; })) << "got " << FrameTitle();
  EXPECT_TRUE(Starts().empty());
  EXPECT_FALSE(std::filesystem::exists(settings / "spr-def.tps")) << "the start creates no file";
}

TEST_F(MainFrameTest, StartsOneSpoolerPerDefinitionInIdOrder) {
  AddThreeDefinitions();
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  ASSERT_TRUE(Eventually([&] { return SpoolerWindowsOpen() == 3; }));
  using Pair = std::pair<std::string, std::string>;
  // Each pair is the running number, counted from 1, and the definition's id. Comparing vectors
  // checks the order of the starts too.
  EXPECT_EQ(Starts(), (std::vector<Pair>{{"1", "1"}, {"2", "2"}, {"3", "1234"}}));
  EXPECT_TRUE(Eventually([&] { return FrameTitle() == kActive; })) << "got " << FrameTitle();
  EXPECT_EQ(SpoolerCount(), 3);
  std::vector<std::string> captions;
  EXPECT_TRUE(Eventually([&] {
    // Eventually may call this several times, so each attempt starts from an empty list. The sort
    // makes the order in which the mirror lists the windows irrelevant.
    captions.clear();
    for (const auto& w : mirror->Windows("P1$WINDOW")) captions.push_back(w.window.caption);
    std::sort(captions.begin(), captions.end());
    return captions == std::vector<std::string>{"Spooler 1", "Spooler 2", "Spooler 3"};
  }));
}

// The setup window steps to ids below 1 too; each such definition gets its spooler, first.
TEST_F(MainFrameTest, ANegativeIdStartsItsSpooler) {
  AddDefinition(-7, settings / "in-7", "TXT");
  AddDefinition(2, settings / "in2", "TXT");
  StartFrame();
  ASSERT_TRUE(Eventually([&] { return SpoolerWindowsOpen() == 2; }));
  using Pair = std::pair<std::string, std::string>;
  // Ids are taken in ascending order, so -7 comes before 2 and gets running number 1.
  EXPECT_EQ(Starts(), (std::vector<Pair>{{"1", "-7"}, {"2", "2"}}));
  EXPECT_TRUE(Eventually([&] {
    for (const auto& w : mirror->Windows("P1$WINDOW"))
      if (w.window.caption == "Spooler 1") {
        // Control 5 shows the watched folder. A control that is not there yet yields false, and
        // the polling goes on.
        const auto* folder = DesktopMirror::Control(w, 5);
        return folder != nullptr && folder->screenText == settings / "in-7";
      }
    return false;
  })) << "the window shows its definition";
  EXPECT_TRUE(Eventually([&] { return FrameTitle() == kActive; })) << "got " << FrameTitle();
  EXPECT_EQ(SpoolerCount(), 2) << "no window closed itself for want of its definition";
}

TEST_F(MainFrameTest, PauseCloseAllAndResetAll) {
  AddThreeDefinitions();
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  ASSERT_TRUE(Eventually([&] { return SpoolerWindowsOpen() == 3; }));

  // Item -2 is a toggle: the first choice pauses, the second resumes.
  ASSERT_NO_FATAL_FAILURE(ChooseMenu(-2));
  EXPECT_TRUE(Eventually([&] { return FrameTitle() == kPaused; })) << "got " << FrameTitle();
  ASSERT_NO_FATAL_FAILURE(ChooseMenu(-2));
  EXPECT_TRUE(Eventually([&] { return FrameTitle() == kActive; })) << "got " << FrameTitle();

  ASSERT_NO_FATAL_FAILURE(ChooseMenu(-3));
  EXPECT_TRUE(Eventually([&] { return SpoolerWindowsOpen() == 0; }));
  EXPECT_TRUE(Eventually([&] { return FrameTitle() == kInActive; })) << "got " << FrameTitle();
  EXPECT_EQ(SpoolerCount(), 0);

  ASSERT_NO_FATAL_FAILURE(ChooseMenu(-4));
  EXPECT_TRUE(Eventually([&] { return SpoolerWindowsOpen() == 3; }));
  // Starts_ is never emptied, so the three starts of the frame and the three of this reset add up
  // to 6. The next reset brings it to 9.
  EXPECT_EQ(Starts().size(), 6u);
  ASSERT_NO_FATAL_FAILURE(ChooseMenu(-4));  // the old windows close while the new ones start
  // Three open windows alone would prove nothing, since three were open before the reset. The nine
  // recorded starts show that the new ones have come.
  EXPECT_TRUE(Eventually([&] { return Starts().size() == 9 && SpoolerWindowsOpen() == 3; }));
  EXPECT_TRUE(Eventually([&] { return SpoolerCount() == 3; })) << "got " << SpoolerCount();
}

TEST_F(MainFrameTest, PausedWithNoSpoolerOpenIsInActive) {
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  ASSERT_NO_FATAL_FAILURE(ChooseMenu(-2));
  // The title is InActive from the start, so the test first waits until the pause has taken
  // effect. Otherwise the title check could pass before the menu choice was handled.
  ASSERT_TRUE(Eventually([&] {
    return Locked<bool>([] { return engine::Shared().PauseState == engine::kPaused; });
  }));
  EXPECT_TRUE(Eventually([&] { return FrameTitle() == kInActive; })) << "got " << FrameTitle();
}

TEST_F(MainFrameTest, ARefusedStartIsSkippedAndItsRunningNumberStaysUsed) {
  AddThreeDefinitions();
  int startsSeen = 0;
  // Refuses only the second start. Definition 2 loses its spooler, but number 2 is not handed on,
  // so definition 1234 still gets 3.
  platform::runtime::SetStartBlocker([&startsSeen] { return ++startsSeen == 2; });
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  ASSERT_TRUE(Eventually([&] { return SpoolerWindowsOpen() == 2; }));
  using Pair = std::pair<std::string, std::string>;
  EXPECT_EQ(Starts(), (std::vector<Pair>{{"1", "1"}, {"3", "1234"}}));
  EXPECT_EQ(SpoolerCount(), 2);
}

TEST_F(MainFrameTest, SetupItemsGreyWhileASetupWindowIsOpen) {
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  // A missing frame or control counts as not disabled, so the wait for the grey items can end only
  // once both have been found.
  auto disabled = [&](int item) {
    auto frame = mirror->Window("P1$APPFRAME");
    const auto* control = frame ? DesktopMirror::Control(*frame, item) : nullptr;
    return control != nullptr && control->disabled;
  };
  // The flag is set directly in the shared state, without a setup window; the frame must pick up
  // the change by itself.
  Locked<int>([] { return engine::Shared().SetupOpen = 1; });
  EXPECT_TRUE(Eventually([&] { return disabled(-7) && disabled(-8); }));
  Locked<int>([] { return engine::Shared().SetupOpen = 0; });
  EXPECT_TRUE(Eventually([&] { return !disabled(-7) && !disabled(-8); }));
}

// The C library counts years from 1900 and months from 0, so April 2001 goes in as 101 and 3.
// Building from local time gives the same zone texts in whatever time zone the test runs.
std::chrono::system_clock::time_point LocalTime(int year, int month, int day, int h, int m, int s) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = h;
  parts.tm_min = m;
  parts.tm_sec = s;
  // A negative value leaves it to mktime to find out whether daylight saving time applies on that
  // date.
  parts.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

TEST_F(MainFrameTest, StatusZonesShowTheDayTheDateAndTheTime) {
  struct Case {
    std::chrono::system_clock::time_point now;
    const char* date;
    const char* time;
  };
  // The cases cover the padding and the two twelves: hour 21 becomes 9 with a leading blank, day 3
  // is padded the same way, 0:30 is 12:30 AM and noon is 12:00 PM.
  const Case cases[] = {
      {LocalTime(2001, 4, 13, 21, 5, 0), "Friday, April 13, 2001", " 9:05:00PM"},
      {LocalTime(2001, 10, 3, 0, 30, 0), "Wednesday, October  3, 2001", "12:30:00AM"},
      {LocalTime(2001, 10, 3, 12, 0, 0), "Wednesday, October  3, 2001", "12:00:00PM"},
  };
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  for (const Case& c : cases) {
    platform::values::SetClockForTesting(c.now);
    std::vector<std::string> zones;
    EXPECT_TRUE(Eventually([&] {
      auto frame = mirror->Window("P1$APPFRAME");
      // The size is compared before zones 1 and 2 are read, so a frame that is absent or has no
      // zones yet only causes another attempt.
      zones = frame ? frame->window.statusTexts : std::vector<std::string>{};
      return zones.size() == 3 && zones[1] == c.date && zones[2] == c.time;
    })) << "got '" << (zones.size() == 3 ? zones[1] + "' '" + zones[2] : "no zones")
        << "', expected '" << c.date << "' '" << c.time << "'";
  }
}

TEST_F(MainFrameTest, ClosingTheFrameClosesTheSpoolersAndEveryThreadEnds) {
  AddThreeDefinitions();
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  ASSERT_TRUE(Eventually([&] { return SpoolerWindowsOpen() == 3; }));
  CloseFrame();
  platform::runtime::WaitForAllThreads();
  // Read without Locked, because no program thread is left after the wait.
  EXPECT_EQ(engine::Shared().SpoolerCount, 0);
  EXPECT_EQ(platform::runtime::StartedThreadCount(), 0);
}

}  // namespace
