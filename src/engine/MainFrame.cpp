/*
 * Runs the application frame's event loop: MainFrame() builds a Frame, whose Run() opens the
 * window, handles events until Accept() yields none, and closes it. Each event goes to HandleEvent
 * first, and an accepted one then goes to HandleMenu as well. Menu commands change the shared
 * spooler state or start tool threads; the timer tick reads that state back into the menu, title
 * and status zones, so changes made by other windows show up here too.
 */
#include "engine/MainFrame.h"

#include <string>

#include "engine/RejectedInput.h"
#include "engine/SpoolerState.h"
#include "engine/StartSpoolers.h"
#include "engine/Tools.h"
#include "platform/runtime/Runtime.h"
#include "platform/values/Clock.h"
#include "platform/values/FixedString.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowView.h"

namespace engine {

namespace {

namespace windows = platform::windows;
namespace values = platform::values;
using windows::EventKind;
using windows::Prop;

// Menu items of the frame, as its definition numbers them.
enum FrameMenu : int {
  kPauseSpoolers = -2,
  kCloseAllSpoolers = -3,
  kResetAllSpoolers = -4,
  kSpoolerSetup = -7,
  kDeleteAllSpoolers = -8,
};

inline constexpr std::size_t kToolStack = 25000;

// Seven names of nine characters each, without separators; "Wednesday" fills its slot, so the
// padding of the others must stay exact.
const values::FixedString<63> kDayNames(
    "Sunday   Monday   Tuesday  WednesdayThursday Friday   Saturday ");

// The count is tested first: with no spooler running the title says inactive even during a pause.
std::string TitleFor(const SpoolerState& state) {
  if (state.SpoolerCount < 1) return "(InActive) Quorvant Q4.xx1 Print Spooler";
  if (state.PauseState == kPaused) return "(Paused) Quorvant Q4.xx1 Print Spoolers";
  return "(Active) Quorvant Q4.xx1 Print Spoolers";
}

class Frame {
 public:
  Frame() : window_("q4spooler$q4spo001", "P1$APPFRAME") {}

  void Run() {
    window_.Open();
    const int timer = window_.Timer();
    // A timer value outside 1 to 100 is replaced by 100, because the title, menu marks and clock
    // are only brought up to date by timer events.
    if (timer < 1 || timer > 100) window_.SetTimer(100);
    FillStatusZones();
    while (auto event = window_.Accept()) {
      HandleEvent(*event);
      if (event->kind == EventKind::Accepted) HandleMenu(event->field);
    }
    window_.Close();
  }

 private:
  void HandleEvent(const windows::Event& event) {
    switch (event.kind) {
      case EventKind::OpenWindow:
        // Focus may arrive before the open event and have drawn the window already; the flag
        // avoids a second drawing.
        if (!firstRefreshDone_) Refresh();
        StartSpoolers();
        break;
      case EventKind::GainFocus:
        Refresh();
        break;
      case EventKind::Timer:
        Tick();
        break;
      case EventKind::Rejected:
        AnswerRejectedInput(window_, event.field);
        break;
      default:
        break;
    }
  }

  void HandleMenu(int item) {
    SpoolerState& state = Shared();
    switch (item) {
      case kPauseSpoolers:
        // Swaps 0 and kPaused, which holds only while PauseState is one of these two.
        state.PauseState = static_cast<std::uint8_t>(kPaused - state.PauseState);
        break;
      case kCloseAllSpoolers:
        CloseAllSpoolers();
        break;
      case kResetAllSpoolers:
        CloseAllSpoolers();
        StartSpoolers();
        break;
      case kSpoolerSetup:
        (void)platform::runtime::Start(SpoolerSetupProcedure(), kToolStack);
        break;
      case kDeleteAllSpoolers:
        (void)platform::runtime::Start(DeleteAllSpoolersProcedure(), kToolStack);
        break;
      default:
        break;
    }
  }

  void Refresh() {
    firstRefreshDone_ = true;
    // The window is not redisplayed while AcceptAll is on, yet the first refresh counts as done.
    if (window_.Get(0, Prop::AcceptAll).Number() != 0) return;
    window_.Display();
  }

  void Tick() {
    const SpoolerState& state = Shared();
    // Worked out anew at each tick, so both items come back by themselves once SetupOpen is no
    // longer 1.
    const int greyed = state.SetupOpen == 1 ? 1 : 0;
    window_.Set(kSpoolerSetup, Prop::Disable, greyed);
    window_.Set(kDeleteAllSpoolers, Prop::Disable, greyed);
    // The mark follows the state: the delete-all window ends a pause without a selection here.
    window_.Set(kPauseSpoolers, Prop::Checked, state.PauseState == kPaused ? 1 : 0);
    window_.SetText(0, TitleFor(state));
    FillStatusZones();
  }

  void FillStatusZones() {
    const values::LocalDayAndTime now = values::CurrentDayAndTime();
    // Weekday 0 is Sunday: day 3 gives slot 27, "Wednesday", and day 1 gives slot 9, "Monday" with
    // three spaces.
    const std::size_t slot = static_cast<std::size_t>(values::Weekday(now.day)) * 9;
    const std::string dayName(values::Clip(kDayNames.View().substr(slot, 9)));
    window_.SetStatusText(2, dayName + ", " + values::FormatLongDate(now.day));
    window_.SetStatusText(3, values::FormatTime12(now.time));
  }

  windows::Window window_;
  bool firstRefreshDone_ = false;
};

}  // namespace

void MainFrame() {
  Frame frame;
  ProcedureExchange& exchange = ThisThread();
  exchange.ProcedureRequest = 0;
  exchange.ProcedureResponse = 0;
  const std::int32_t response = kCancelled;
  frame.Run();
  // Written after the loop, so the caller gets kCancelled whatever the frame's handlers left in
  // the exchange.
  exchange.ProcedureResponse = response;
}

}  // namespace engine
