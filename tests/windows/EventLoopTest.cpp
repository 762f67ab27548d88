// Event loops on runtime threads: posting to another thread's window, to a thread without one,
// the end of the loop at CloseWindow, the frame's close reaching the MDI children, and the lock
// given up while a window waits.
#include <atomic>
#include <chrono>
#include <thread>

#include "windows/RecordingView.h"
#include "windows/WindowTestSupport.h"

namespace {

using namespace windows_test;
using win::Event;
using win::EventKind;

// Builds the smallest window that can take a click: Plain("CHILD", "mdichild") is an MDI child
// with the one button numbered 1. Choosing that button arrives as Accepted with field 1, which the
// handlers below test for.
win::WindowDefinition Plain(const std::string& name, const std::string& kind = "plain") {
  return Definition("Window " + name + " {\n kind: " + kind + "\n Button { use: ?GO number: 1 text: \"Go\" }\n}");
}

using EventLoopTest = WindowTest;

TEST_F(EventLoopTest, AWindowOpensWithOpenWindowAndEndsAtCloseWindow) {
  WindowRun& run = Run(Plain("W"));
  // Waiting for the first event makes sure that the window is open before anything is posted to
  // its thread; a post to a thread without a window is refused.
  ASSERT_TRUE(Eventually([&] { return run.events.size() == 1; }));
  // The window's thread appends to the events while the test runs, so the test reads them through
  // Locked.
  EXPECT_EQ(Locked([&] { return run.events[0]; }), (Event{EventKind::OpenWindow}));
  ASSERT_TRUE(win::PostEvent(EventKind::CloseWindow, 0, run.thread));
  ASSERT_TRUE(Eventually([&] { return run.ended; })) << "the loop did not end at CloseWindow";
  EXPECT_EQ(Locked([&] { return run.events.back().kind; }), EventKind::CloseWindow);
  EXPECT_FALSE(win::SendInput(run.windowId, win::UserInput::Choose(1))) << "the closed window takes no input";
}

TEST_F(EventLoopTest, PostEventReachesTheWindowOfAnotherThread) {
  WindowRun& receiver = Run(Plain("RECEIVER"));
  const int receiverThread = receiver.thread;
  // The thread number is captured by value, so the handler does not hold on to the receiver's run.
  // It runs on the sender's thread, which makes this a post from one window's thread to another's.
  WindowRun& sender = Run(Plain("SENDER"), [receiverThread](win::Window&, const Event& event) {
    if (event.kind == EventKind::Accepted && event.field == 1) {
      if (!win::PostEvent(EventKind::Accepted, 7, receiverThread)) ADD_FAILURE() << "the post found no window";
    }
  });
  // The last argument is the total of events the window should have recorded by then: OpenWindow
  // and the Accepted from the click make 2.
  ASSERT_NO_FATAL_FAILURE(Send(sender, win::UserInput::Choose(1), 2));
  ASSERT_TRUE(Eventually([&] { return receiver.events.size() == 2; }));
  EXPECT_EQ(Locked([&] { return receiver.events[1]; }), (Event{EventKind::Accepted, 7}));
  EXPECT_NE(receiver.thread, sender.thread);
}

TEST_F(EventLoopTest, PostEventToAThreadWithoutAWindowHasNoEffect) {
  // The gate keeps this thread alive without a window, so the refused post can only be due to the
  // missing window. IsRunning at the end confirms it had not simply ended.
  runtime_test::Gate& gate = NewGate();
  const int windowless = rt::Start(WaitingOn(gate), 35000);
  ASSERT_NE(windowless, 0);
  std::atomic<int>& answers = Own<std::atomic<int>>(0);
  // Both results start as true, so a false below was truly returned by PostEvent. They come from
  // Own because the window is still open when the test body ends, and its handler refers to them.
  bool& toWindowless = Own<bool>(true);
  bool& toNobody = Own<bool>(true);
  WindowRun& run = Run(Plain("W"), [&](win::Window&, const Event& event) {
    if (event.kind != EventKind::OpenWindow) return;
    toWindowless = win::PostEvent(EventKind::CloseWindow, 0, windowless);
    toNobody = win::PostEvent(EventKind::CloseWindow, 0, 60);
    ++answers;
  });
  // The counter goes up after both posts, so once it is 1 both results have been stored.
  ASSERT_TRUE(runtime_test::EventuallyTrue([&] { return answers.load() == 1; }));
  EXPECT_FALSE(Locked([&] { return toWindowless; })) << "a thread without a window took a post";
  EXPECT_FALSE(Locked([&] { return toNobody; })) << "a thread that does not run took a post";
  EXPECT_TRUE(rt::IsRunning(windowless));
  EXPECT_FALSE(Locked([&] { return run.ended; }));
}

TEST_F(EventLoopTest, PostedEventsComeInTheOrderPosted) {
  WindowRun& run = Run(Plain("W"), [](win::Window& window, const Event& event) {
    if (event.kind == EventKind::OpenWindow) {
      // Posted from within the handler of the opening, so both wait in the queue until it returns.
      // They follow as events 1 and 2, after OpenWindow at 0.
      window.Post(EventKind::Accepted, 11);
      window.Post(EventKind::Accepted, 12);
    }
  });
  ASSERT_TRUE(Eventually([&] { return run.events.size() == 3; }));
  EXPECT_EQ(Locked([&] { return run.events[1].field; }), 11);
  EXPECT_EQ(Locked([&] { return run.events[2].field; }), 12);
}

TEST_F(EventLoopTest, ClosingTheFrameClosesTheMdiChildrenOfOtherThreads) {
  WindowRun& child = Run(Plain("CHILD", "mdichild"));
  WindowRun& otherChild = Run(Plain("CHILD2", "mdichild"));
  WindowRun& plain = Run(Plain("PLAIN"));
  WindowRun& frame = Run(Plain("FRAME", "appframe"));
  // Only the frame is given the user's close; the two children run on threads of their own and
  // have to be reached from there. Their last event must be CloseWindow, so they end by the
  // regular path.
  ASSERT_NO_FATAL_FAILURE(Send(frame, win::UserInput::Close(), 2));
  ASSERT_TRUE(Eventually([&] { return frame.ended && child.ended && otherChild.ended; }))
      << "an MDI child outlived the frame";
  EXPECT_EQ(Locked([&] { return child.events.back().kind; }), EventKind::CloseWindow);
  // That something does not happen cannot be waited for, so the plain window gets a moment in
  // which a wrong close would show.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_FALSE(Locked([&] { return plain.ended; })) << "a plain window is not the frame's child";
}

// Its owner thread has ended with the window still open; another thread lets the object go.
TEST_F(EventLoopTest, AWindowReleasedOnAnotherThreadClosesWithoutThrowing) {
  auto view = std::make_shared<RecordingView>();
  win::SetWindowView(view);
  // The window is held outside the thread that creates it, so it survives that thread's end and
  // can be destroyed by the test.
  auto& held = Own<std::unique_ptr<win::Window>>();
  ASSERT_NE(rt::Start([&held](const rt::Parameters&) {
              held = std::make_unique<win::Window>(Plain("LEFT"));
              held->Open();
            }, 35000), 0);
  rt::WaitForAllThreads();
  ASSERT_TRUE(held && held->IsOpen());
  // Kept now, because the object is gone when the view's record is compared.
  const int id = held->Id();

  Locked([&] {
    // An explicit Close off the owner thread throws and leaves the window open. The reset that
    // follows destroys it on this same wrong thread, and there the closing has to go through
    // without an exception. The view must see the id exactly once, so the refused Close may not
    // have reported it.
    EXPECT_THROW(held->Close(), win::WindowError) << "only the owner closes a window on purpose";
    held.reset();
    return 0;
  });

  EXPECT_EQ(view->Read([](RecordingView& v) { return v.closed_; }), std::vector<int>{id});
}

TEST_F(EventLoopTest, TheLockIsGivenUpWhileAWindowWaitsForItsNextEvent) {
  WindowRun& run = Run(Plain("W"));
  // Past its first event, and with no handler of its own, the window has nothing left to do but
  // wait. If it kept the lock while waiting, the thread started next could not set its flag.
  ASSERT_TRUE(Eventually([&] { return run.events.size() == 1; }));
  std::atomic<bool>& ran = Own<std::atomic<bool>>(false);
  ASSERT_NE(rt::Start([&ran](const rt::Parameters&) { ran = true; }, 35000), 0);
  EXPECT_TRUE(runtime_test::EventuallyTrue([&] { return ran.load(); }))
      << "another thread could not run while the window waited";
  EXPECT_FALSE(Locked([&] { return run.ended; }));
}

TEST_F(EventLoopTest, NoThreadStartsWhileAModalWindowIsOpen) {
  WindowRun& run = Run(Definition("Window M {\n kind: plain\n attributes: modal\n}"));
  // A start answers 0 when it is refused and the new thread's number otherwise. The window's own
  // thread was started before the modal window opened, so it is not affected.
  EXPECT_EQ(rt::Start([](const rt::Parameters&) {}, 35000), 0) << "a thread started while a modal window was open";
  ASSERT_NO_FATAL_FAILURE(Send(run, win::UserInput::Close(), 2));
  ASSERT_TRUE(Eventually([&] { return run.ended; }));
  // The loop's end is seen before its thread is gone. The count must reach 0 first, so that the
  // start below is tried with no thread left over.
  ASSERT_TRUE(runtime_test::EventuallyTrue([] { return rt::StartedThreadCount() == 0; }));
  EXPECT_NE(rt::Start([](const rt::Parameters&) {}, 35000), 0) << "starts are refused after the modal window closed";
}

TEST_F(EventLoopTest, TheUsersInputBecomesEvents) {
  WindowRun& run = Run(Definition(R"(
    Window W {
      kind: plain
      alert: PgDn
      Sheet {
        number: 1
        Tab { number: 2 text: "One" }
        Tab { number: 3 text: "Two" }
      }
      Button { number: 4 text: "Go" }
      Image { number: 5 alert: MouseLeft }
    }
  )"));
  ASSERT_NO_FATAL_FAILURE(Send(run, win::UserInput::Resize(300, 200), 2));
  ASSERT_NO_FATAL_FAILURE(Send(run, win::UserInput::Key(win::keys::kPageDown), 3));
  ASSERT_NO_FATAL_FAILURE(Send(run, win::UserInput::Click(5, win::keys::kMouseLeft), 4));
  // One choice of a tab makes two events, TabChanging and then NewSelection, so the expected total
  // goes from 4 to 6. The 1 is the number of the sheet; the 2 is the place of the tab, which is
  // the one numbered 3.
  ASSERT_NO_FATAL_FAILURE(Send(run, win::UserInput::SelectTab(1, 2), 6));
  ASSERT_NO_FATAL_FAILURE(Send(run, win::UserInput::Focus(4), 7));
  ASSERT_NO_FATAL_FAILURE(Send(run, win::UserInput::Activate(), 8));
  // For an alert key the field tells where the key was declared: 0 for the window's PgDn, 5 for
  // the image's mouse button. The checks after the list prove that the inputs also changed the
  // window's state, not just its record: choice 2, width 300, focus on 4.
  const std::vector<Event> expected = {
      {EventKind::OpenWindow},
      {EventKind::Sized},
      {EventKind::AlertKey, 0, win::keys::kPageDown},
      {EventKind::AlertKey, 5, win::keys::kMouseLeft},
      {EventKind::TabChanging, 1},
      {EventKind::NewSelection, 1},
      {EventKind::Selected, 4},
      {EventKind::GainFocus},
  };
  EXPECT_EQ(Locked([&] { return run.events; }), expected);
  EXPECT_EQ(Locked([&] { return run.window->Get(1, win::Prop::Choice).Number(); }), 2);
  EXPECT_EQ(Locked([&] { return run.window->Get(0, win::Prop::Width).Number(); }), 300);
  EXPECT_EQ(Locked([&] { return run.window->Focus(); }), 4);
}

}  // namespace

// A thread started while its window handles what the user did counts as started by the user
// (its boxes may take the keyboard); one started on a posted event, a tick or the window's
// opening does not, even when the posted event looks like a click.
TEST_F(EventLoopTest, AThreadStartedOnTheUsersInputCountsAsStartedByTheUser) {
  struct Started {
    EventKind on;
    bool byUser;
  };
  auto& started = Own<std::vector<Started>>();
  // Must be called from a window's handler, since what is under test is the event being handled at
  // the moment of the start. The new threads do nothing; only the answer of StartedByUser matters.
  auto startOne = [&started](const Event& event) {
    const int thread = rt::Start([](const rt::Parameters&) {}, 35000);
    if (thread == 0) ADD_FAILURE() << "the thread did not start";
    started.push_back({event.kind, rt::StartedByUser(thread)});
  };
  WindowRun& run = Run(Plain("STARTER"), [startOne](win::Window& window, const Event& event) {
    if (event.kind == EventKind::OpenWindow) startOne(event);
    if (event.kind == EventKind::Accepted) {
      startOne(event);
      // The field tells the two Accepted events apart: the user's click carries 1 and turns the
      // timer off, the posted one carries 7 and sets it to 5. The tick thus comes last, and its
      // handler turns the timer off again, so there are four starts and no more.
      window.SetTimer(event.field == 7 ? 5 : 0);
    }
    if (event.kind == EventKind::Timer) {
      startOne(event);
      window.SetTimer(0);
    }
  });
  ASSERT_TRUE(Eventually([&] { return started.size() == 1; }));
  // Waits until the click is recorded before the look-alike is posted, which fixes the order of
  // the two Accepted entries.
  Send(run, win::UserInput::Choose(1), 2);
  ASSERT_TRUE(win::PostEvent(EventKind::Accepted, 7, run.thread));
  ASSERT_TRUE(Eventually([&] { return started.size() == 4; })) << "the posted event and the tick started no thread";
  const std::vector<Started> seen = Locked([&] { return started; });
  // The second and third rows have the same event kind and differ only in where it came from, so
  // the kind alone cannot decide the answer.
  const Started expected[] = {{EventKind::OpenWindow, false},
                              {EventKind::Accepted, true},
                              {EventKind::Accepted, false},
                              {EventKind::Timer, false}};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(seen[i].on, expected[i].on) << "start " << i;
    EXPECT_EQ(seen[i].byUser, expected[i].byUser) << "start " << i << " (" << win::EventName(seen[i].on) << ")";
  }
  EXPECT_FALSE(rt::StartedByUser(rt::kMainThread));
}
