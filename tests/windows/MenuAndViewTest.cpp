// Menus of the application frame as defined (check item, greyed items, standard actions) and
// the view's side: snapshots of what changed, and the desktop actions that only a view does.
#include "windows/RecordingView.h"
#include "windows/WindowTestSupport.h"

namespace {

using namespace windows_test;
using win::Event;
using win::EventKind;
using win::UserInput;

// Runs the application frame on its own runtime thread while the test plays the user, choosing
// menu items by their negative numbers. Results are read back from the window's event log and, in
// two tests, from a recording view as well. The log starts with OpenWindow, so the first choice
// that makes an event brings the count to 2. A choice that makes no event is followed by one that
// does, whose arrival shows that the loop has got past it.
class MenuTest : public WindowTest {
 protected:
  static const win::WindowDefinition& Frame() {
    return win::FindWindowDefinition("q4spooler$q4spo001", "P1$APPFRAME");
  }
};

TEST_F(MenuTest, TheCheckItemTogglesItsMarkEachTimeItIsChosen) {
  WindowRun& run = Run(Frame());
  // The window object belongs to the other thread, so even a plain read of it goes through the
  // runtime lock.
  EXPECT_FALSE(Locked([&] { return run.window->Checked(-2); })) << "the pause item starts unchecked";
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-2), 2));
  EXPECT_EQ(Locked([&] { return run.events.back(); }), (Event{EventKind::Accepted, -2}));
  EXPECT_TRUE(Locked([&] { return run.window->Checked(-2); }));
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-2), 3));
  EXPECT_FALSE(Locked([&] { return run.window->Checked(-2); }));
  EXPECT_EQ(Locked([&] { return run.window->Field("?MNUFILEPAUSESPOOLERS"); }), -2);
}

TEST_F(MenuTest, AGreyedItemCannotBeChosen) {
  WindowRun& run = Run(Frame(), [](win::Window& window, const Event& event) {
    // The range runs upward from the lower number and takes in both -8 and -7. The later Enable
    // names -7 alone, so -8 is still greyed at the final check.
    if (event.kind == EventKind::OpenWindow) window.Disable(-8, -7);
    if (event.kind == EventKind::Accepted && event.field == -4) window.Enable(-7);
  });
  // The opening event already satisfies a count of 1, so these two waits prove nothing alone. An
  // accepted greyed choice would take the second place in the log, where -3 is expected.
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-7), 1));
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-8), 1));
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-3), 2));  // comes after the two greyed choices, which left nothing
  EXPECT_EQ(Locked([&] { return run.events.back(); }), (Event{EventKind::Accepted, -3}));
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-4), 3));
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-7), 4));
  EXPECT_EQ(Locked([&] { return run.events.back(); }), (Event{EventKind::Accepted, -7}));
  EXPECT_EQ(Locked([&] { return run.window->Get(-8, win::Prop::Disable).Number(); }), 1);
}

TEST_F(MenuTest, ExitClosesTheFrameAndDesktopActionsGoToTheView) {
  auto view = std::make_shared<RecordingView>();
  // The view is set before the window runs, so that it is there for everything the window reports.
  win::SetWindowView(view);
  WindowRun& run = Run(Frame());
  // These choices leave no event to wait for, so they are only sent. The event of -3, queued
  // behind them, shows that all six were handled: -9 gave Tile, and so on down to -14 for
  // HelpOnHelp.
  for (int item : {-9, -10, -11, -12, -13, -14}) ASSERT_TRUE(win::SendInput(run.windowId, UserInput::Choose(item)));
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-3), 2));
  using A = win::StandardAction;
  EXPECT_EQ(view->Read([](RecordingView& v) { return v.actions_; }),
            (std::vector<A>{A::Tile, A::Cascade, A::Arrange, A::HelpContents, A::HelpSearch, A::HelpOnHelp}));
  EXPECT_EQ(Locked([&] { return run.events.size(); }), 2u) << "standard actions are no events of the frame";

  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-5), 3));
  EXPECT_EQ(Locked([&] { return run.events.back(); }), (Event{EventKind::CloseWindow}));
  // CloseWindow is logged while the loop still runs; the closed windows are compared only after
  // the loop has ended.
  ASSERT_TRUE(Eventually([&] { return run.ended; }));
  EXPECT_EQ(view->Read([](RecordingView& v) { return v.closed_; }), (std::vector<int>{run.windowId.load()}));
}

TEST_F(MenuTest, WithoutAViewDesktopActionsDoNothing) {
  WindowRun& run = Run(Frame());
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-9), 1));
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-3), 2));
  EXPECT_EQ(Locked([&] { return run.events.back(); }), (Event{EventKind::Accepted, -3}));
}

TEST_F(MenuTest, TheViewGetsSnapshotsOfWhatChanged) {
  auto view = std::make_shared<RecordingView>();
  win::SetWindowView(view);
  WindowRun& run = Run(Frame(), [](win::Window& window, const Event& event) {
    if (event.kind != EventKind::Accepted || event.field != -3) return;
    window.SetText(0, "(Active) Quorvant Q4.xx1 Print Spoolers");
    window.SetStatusText(3, " 2:05:09PM");
    window.Disable(-7);
    win::Beep();
  });
  // Run returns once the window has its id, which can be before the first event is logged.
  ASSERT_TRUE(Eventually([&] { return run.events.size() == 1; }));
  const win::WindowSnapshot opened = view->Read([](RecordingView& v) { return v.opened_.at(0); });
  EXPECT_EQ(opened.window.caption, "Quorvant Q4.xx1 Print Spooler");
  EXPECT_EQ(opened.window.kind, win::WindowKind::AppFrame);
  EXPECT_EQ(opened.window.statusZones, (std::vector<int>{0, 120, 45}));
  EXPECT_EQ(opened.controls.size(), 17u) << "4 menus, 12 items and the separator";

  // The event is logged before the handler runs, but under the same hold of the runtime lock, so
  // the wait normally ends with the handler's changes made.
  ASSERT_NO_FATAL_FAILURE(Send(run, UserInput::Choose(-3), 2));
  const auto windowChanges = view->Read([](RecordingView& v) { return v.windowChanges_; });
  ASSERT_FALSE(windowChanges.empty());
  EXPECT_EQ(windowChanges.back().caption, "(Active) Quorvant Q4.xx1 Print Spoolers");
  // Status zones count from 1: text set in zone 3 is the third entry, and the two untouched zones
  // stay empty.
  EXPECT_EQ(windowChanges.back().statusTexts, (std::vector<std::string>{"", "", " 2:05:09PM"}));
  const auto controlChanges = view->Read([](RecordingView& v) { return v.controlChanges_; });
  ASSERT_EQ(controlChanges.size(), 1u);
  EXPECT_EQ(controlChanges[0].number, -7);
  EXPECT_TRUE(controlChanges[0].disabled);
  EXPECT_EQ(view->Read([](RecordingView& v) { return v.sounds_; }), (std::vector<win::Sound>{win::Sound::Standard}));
}

}  // namespace
