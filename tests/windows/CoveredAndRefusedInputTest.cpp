// The user's input where the window cannot or will not take it: a window whose dialog window or
// message box is open takes none, and nothing of it comes later; refused text that the procedure
// leaves unanswered is answered by the engine (the beep, the field shown again, the control
// selected); text typed before the focus moved on carries that move, which counts only once the
// text is taken.
#include <atomic>

#include "platform/windows/ScriptedDialogs.h"
#include "windows/RecordingView.h"
#include "windows/WindowTestSupport.h"

namespace {

using namespace windows_test;
using win::Event;
using win::EventKind;
using win::UserInput;

// The two buttons make the procedure open a dialog window or a message box. The two entries give
// the focus somewhere to move from and to.
const char* const kOwner = R"(
  Window OWNER {
    kind: plain
    Entry { use: ?COUNT  number: 1  picture: n3 }
    Button { use: ?DIALOG  number: 2  text: "Dialog" }
    Button { use: ?BOX  number: 3  text: "Box" }
    Entry { use: ?NEXT  number: 4  picture: n3 }
  }
)";

const char* const kDialog = R"(
  Window DIALOG {
    kind: plain
    Button { use: ?OK  number: 1  text: "OK" }
  }
)";

// The count starts at 7 and not 0, so a refused entry that shows "  7" proves the field was
// displayed again, not merely cleared.
struct OwnerData {
  std::int32_t count = 7;
  std::int32_t next = 0;
};

class CoveredAndRefusedInputTest : public WindowTest {
 protected:
  // Puts in a view that records what the engine tells it and dialogs answered by the test, before
  // any window is opened.
  void SetUp() override {
    view_ = std::make_shared<RecordingView>();
    win::SetWindowView(view_);
    dialogs_ = std::make_shared<win::ScriptedDialogs>();
    win::SetDialogService(dialogs_);
  }

  // Binds both entries, since a window with an unbound entry does not open. The bindings refer to
  // data, so it has to outlive the window; the tests obtain it from Own for that reason.
  WindowRun& RunOwner(OwnerData& data, Handler handle = {}) {
    return Run(Definition(kOwner), std::move(handle), [&data](win::Window& window) {
      window.Bind(1, data.count);
      window.Bind(4, data.next);
    });
  }
  // The total since the test began, so a test must compare it with an earlier reading.
  std::size_t Sounds() {
    return view_->Read([](RecordingView& v) { return v.sounds_.size(); });
  }
  std::vector<Event> EventsOf(WindowRun& run) {
    return Locked([&] { return run.events; });
  }

  std::shared_ptr<RecordingView> view_;
  std::shared_ptr<win::ScriptedDialogs> dialogs_;
};

// The handler does not return while the dialog or box is up, so the owner cannot ask for its next
// event. The closing list of events is the real proof: it holds the inputs that were taken and
// nothing for the refused ones.
TEST_F(CoveredAndRefusedInputTest, AWindowTakesNoInputWhileItsDialogOrBoxIsOpenAndNothingComesLater) {
  auto& data = Own<OwnerData>();
  // Atomic because the procedure sets it while the test polls it without the lock. Nonzero means
  // the dialog is open and gives its id; 0 means there is none.
  auto& dialogId = Own<std::atomic<int>>(0);
  auto& refusedWhileBoxOpen = Own<std::atomic<int>>(0);
  WindowRun& run = RunOwner(data, [&dialogId](win::Window&, const Event& event) {
    if (event.kind != EventKind::Accepted) return;
    if (event.field == 2) {
      // A dialog on the owner's thread, with its own loop, as the preview opens its jump dialog.
      win::Window dialog(Definition(kDialog));
      dialog.Open();
      dialogId = dialog.Id();
      // The dialog's own opening event comes through this loop first and is passed over; only a
      // press of its button ends it.
      while (auto next = dialog.Accept()) {
        if (next->kind == EventKind::Accepted) break;
      }
      dialog.Close();
      dialogId = 0;
    } else if (event.field == 3) {
      (void)win::ShowMessage("Shown", "Box");
    }
  });
  const int owner = run.windowId;
  Send(run, UserInput::Choose(2), 2);
  ASSERT_TRUE(runtime_test::EventuallyTrue([&] { return dialogId.load() != 0; }));

  EXPECT_FALSE(win::SendInput(owner, UserInput::Choose(3))) << "a click on the covered window";
  EXPECT_FALSE(win::SendInput(owner, UserInput::Type(1, "42"))) << "text typed into the covered window";
  EXPECT_FALSE(win::SendInput(owner, UserInput::Close())) << "the covered window's close box";
  // Taken now but delivered only when the owner asks again, which is why Sized comes after the
  // dialog button's event and the next Send expects 4 events, not 3.
  EXPECT_TRUE(win::SendInput(owner, UserInput::Resize(300, 200))) << "its size still goes through";
  ASSERT_TRUE(win::SendInput(dialogId, UserInput::Choose(1)));
  ASSERT_TRUE(runtime_test::EventuallyTrue([&] { return dialogId.load() == 0; }));

  // Runs while the box is waiting for its answer, the one moment when input to the owner can be
  // tried. The result is 1 for taken and 2 for refused, so 0 would show that the box never opened.
  dialogs_->AnswerMessage([&refusedWhileBoxOpen, owner](const win::MessageRequest&) {
    refusedWhileBoxOpen = win::SendInput(owner, UserInput::Choose(2)) ? 1 : 2;
    return win::buttons::kOk;
  });
  Send(run, UserInput::Choose(3), 4);
  EXPECT_EQ(refusedWhileBoxOpen.load(), 2) << "a click on the window while its box is open";

  // Whatever was refused is not replayed: the next event is the next input's.
  Send(run, UserInput::Type(1, "5"), 5);
  EXPECT_EQ(EventsOf(run), (std::vector<Event>{{EventKind::OpenWindow},
                                               {EventKind::Accepted, 2},
                                               {EventKind::Sized},
                                               {EventKind::Accepted, 3},
                                               {EventKind::Accepted, 1}}));
  EXPECT_EQ(Locked([&] { return data.count; }), 5);
}

// Covers three procedures. The one that gives the standard answer itself must still cause a single
// beep, so the engine may not add its own. The one that corrects the value counts as having
// answered, so there is no beep at all and the entry shows 99.
TEST_F(CoveredAndRefusedInputTest, ARefusalIsAnsweredOnceByTheProcedureOrElseByTheEngine) {
  struct Case {
    const char* procedure;
    std::function<void(win::Window&, int)> answer;  // what the procedure does with Rejected
    std::size_t beeps;
    const char* shown;
  };
  const Case cases[] = {
      {"leaves it", [](win::Window&, int) {}, 1, "  7"},
      {"answers it the standard way",
       [](win::Window& window, int field) {
         win::Beep();
         window.Display(field);
         window.Select(field);
       },
       1, "  7"},
      {"corrects the value", [](win::Window& window, int field) { window.Change(field, "99"); }, 0, " 99"},
  };
  for (const Case& c : cases) {
    auto& data = Own<OwnerData>();
    WindowRun& run = RunOwner(data, [&c](win::Window& window, const Event& event) {
      if (event.kind == EventKind::Rejected) c.answer(window, event.field);
    });
    // Moves the focus away from the entry first, so that finding it on control 1 afterwards shows
    // that the refusal selected it.
    Send(run, UserInput::Focus(4), 2);
    const std::size_t before = Sounds();
    Send(run, UserInput::Type(1, "abc"), 3);
    // The engine can tell that a refusal was left unanswered only when the procedure asks for
    // another event. This click makes sure that has happened before the sounds and the screen are
    // checked.
    Send(run, UserInput::Choose(2), 4);  // the procedure asks for its next event after the refusal
    EXPECT_EQ(Sounds() - before, c.beeps) << "the procedure " << c.procedure;
    EXPECT_EQ(Locked([&] { return run.window->ScreenText(1); }), c.shown) << "the procedure " << c.procedure;
    if (c.beeps != 0) {
      EXPECT_EQ(Locked([&] { return run.window->Focus(); }), 1) << "the procedure " << c.procedure;
    }
    // Each case opens its own window, so this one must have ended before the next begins.
    ASSERT_TRUE(win::SendInput(run.windowId, UserInput::Close()));
    ASSERT_TRUE(Eventually([&] { return run.ended; }));
  }
}

// The third argument of Type names the control the focus is moving to. Accepted text yields two
// events, Accepted for 1 and then Selected for 4, so the count goes from 2 to 4. Refused text
// yields only Rejected, and the move is dropped.
TEST_F(CoveredAndRefusedInputTest, TextTypedAsTheFocusMovesOnCarriesTheMoveOnlyWhenTaken) {
  auto& data = Own<OwnerData>();
  WindowRun& run = RunOwner(data);
  Send(run, UserInput::Focus(1), 2);

  Send(run, UserInput::Type(1, "42", 4), 4);
  EXPECT_EQ(EventsOf(run).at(2), (Event{EventKind::Accepted, 1}));
  EXPECT_EQ(EventsOf(run).at(3), (Event{EventKind::Selected, 4}));
  EXPECT_EQ(Locked([&] { return run.window->Focus(); }), 4);

  Send(run, UserInput::Focus(1), 5);
  // Remembered because the engine's focus is on control 1 both before and after the refusal; only
  // a higher count shows that the view was told to select it again.
  const int selections = view_->Read([](RecordingView& v) { return v.windowChanges_.back().selections; });
  Send(run, UserInput::Type(1, "4x", 4), 6);
  EXPECT_EQ(EventsOf(run).back().kind, EventKind::Rejected);
  ASSERT_TRUE(Eventually([&] { return run.window->Focus() == 1; })) << "refused text keeps the focus";
  EXPECT_TRUE(runtime_test::EventuallyTrue([&] {
    return view_->Read([](RecordingView& v) { return v.windowChanges_.back().selections; }) > selections;
  })) << "the view, which has moved on, is told to select the control again";
  EXPECT_EQ(Locked([&] { return data.count; }), 42);
}

}  // namespace
