// A window: the model of one window built from its definition, its controls by field number,
// their bindings, its timer and its event loop.
//
// A window is built on any thread and belongs, from Open on, to the runtime thread that opened
// it: only that thread changes it, and only while it holds the runtime lock. Other threads reach
// it through PostEvent, the view through SendInput. Accept hands out its events one at a time and
// gives the runtime lock up while it waits for the next one. See WindowEngine.h for the whole
// contract.
#pragma once

#include <climits>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FieldRef.h"
#include "platform/windows/Control.h"
#include "platform/windows/Definition.h"
#include "platform/windows/Event.h"
#include "platform/windows/ListSource.h"
#include "platform/windows/Property.h"
#include "platform/windows/Snapshot.h"
#include "platform/windows/WindowTimer.h"

namespace platform::windows {

// SetPosition: leaves that coordinate as it is.
inline constexpr int kKeep = INT_MIN;

class Window : private ControlHost {
 public:
  explicit Window(const WindowDefinition& definition);
  // From a compiled-in module ("q4spooler$q4spo002", "P1$WINDOW").
  Window(std::string_view module, std::string_view name);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  int Id() const { return state_.id; }
  const std::string& Name() const { return state_.name; }
  const std::string& Module() const { return state_.module; }
  WindowKind Kind() const { return state_.kind; }
  int Thread() const { return state_.thread; }  // 0 until opened
  bool IsOpen() const { return open_; }

  // The field number of a use-name ("?LIST1"). Throws WindowError when there is none.
  int Field(std::string_view use) const;
  bool Has(int field) const;

  // Bindings, made once before the window opens. Throw WindowError for a control that does not
  // exist or cannot take the binding (a list's columns must name fields of the queue).
  void Bind(int field, files::FieldRef ref);
  void Bind(std::string_view use, files::FieldRef ref);
  void BindList(int field, ListSource& source);
  template <files::RecordBuffer Record>
  void BindQueue(int field, std::vector<Record>& queue) {
    queueSources_.push_back(std::make_unique<QueueSource<Record>>(queue));
    BindList(field, *queueSources_.back());
  }

  // Opens the window on the calling runtime thread: checks that every control that must be
  // bound is, shows every control from its field, starts the timer and queues OpenWindow.
  void Open();
  // Closes it; its remaining events are dropped. Closing the application frame asks every MDI
  // child window of the other threads to close. Throws WindowError on a thread other than the
  // owner's. The destructor closes an open window on whatever thread it runs, and never throws.
  void Close();

  // The next event, waiting for it with the runtime lock given up; nullopt once the window is
  // closed or has handed out CloseWindow (the loop ends). With automatic redisplay, every
  // control is shown again from its field first. A Rejected event that the procedure left
  // unanswered (it showed the control neither with Display nor with Change) is answered here
  // the standard way first: the simple beep, the control shows its field again and is selected.
  std::optional<Event> Accept();
  // Queues an event for this window (handed out after those already waiting).
  void Post(EventKind kind, int field = 0);

  // Properties by number; field 0 is the window itself. Throw WindowError for a control that
  // does not exist or a property it cannot take.
  void Set(int field, Prop prop, PropertyValue value);
  PropertyValue Get(int field, Prop prop) const;

  void SetText(int field, std::string_view text) { Set(field, Prop::Text, std::string(text)); }
  std::string Text(int field) const { return Get(field, Prop::Text).Text(); }
  std::string ScreenText(int field) const { return Get(field, Prop::ScreenText).Text(); }
  void SetTimer(int hundredths) { Set(0, Prop::Timer, hundredths); }
  int Timer() const { return static_cast<int>(Get(0, Prop::Timer).Number()); }
  bool Checked(int field) const { return Get(field, Prop::Checked).Number() != 0; }
  // Status-bar zones, 1-based.
  void SetStatusText(int zone, std::string_view text);
  std::string StatusText(int zone) const;
  // Rows of a list as shown, each cell through its column's picture.
  const std::vector<std::vector<std::string>>& ListRows(int field) const;

  // Ranges of controls by number, first to last inclusive; last 0 means first alone.
  void Disable(int first, int last = 0);
  void Enable(int first, int last = 0);
  void Hide(int first, int last = 0);
  void Unhide(int first, int last = 0);
  // Shows the controls again from their fields; no arguments: every control.
  void Display(int first = 0, int last = 0);
  // Stores a value into the control's field and shows it.
  void Change(int field, std::string_view value);
  // Moves and sizes a control (field 0: the window); kKeep leaves a coordinate as it is.
  void SetPosition(int field, int x, int y, int width, int height);

  // Gives the focus to the first control from `field` on, in definition order, that can take it
  // (its sheet shows the tab it lies on).
  void Select(int field);
  int Focus() const;  // the field number of the control with the focus; 0 for none

  // Controls made at run time, numbered above the definition's controls; hidden until shown.
  void CreateControl(int number, std::string_view kind, int parent = 0);
  // Removes the controls in the range with what they hold; numbers without a control are skipped.
  void Destroy(int first, int last = 0);

  WindowSnapshot Snapshot() const;

  // The window engine's: drops a timer tick that is due and not yet handed out.
  void DropPendingTimer();

 private:
  // ControlHost
  void Emit(const Event& event) override;
  void ControlChanged(const Control& control) override;
  void RunStandardAction(StandardAction action) override;
  std::vector<Control*> ChildrenOf(int id) override;
  Control* ControlById(int id) override;
  const std::string& WindowName() const override { return state_.name; }
  const FontSpec& WindowFont() const override { return state_.font; }

  void AddControls(const std::vector<ControlDefinition>& definitions, int parentId);
  Control& At(int field) const;
  Control* ById(int id) const;
  std::vector<Control*> InRange(int first, int last) const;
  void RequireOwner(const char* operation) const;
  void Shut() noexcept;  // the closing itself, on any thread
  [[noreturn]] void Refuse(int field, const std::string& message) const;
  void WindowChanged();
  void SetWindowProperty(Prop prop, const PropertyValue& value);
  PropertyValue WindowProperty(Prop prop) const;
  void Apply(const UserInput& input);
  void ApplyTyped(Control& control, const UserInput& input);
  void AnswerRejection();
  bool Usable(const Control& control) const;
  Event Deliver(Event event);

  WindowState state_;
  bool autoRedisplay_ = false;
  std::vector<std::unique_ptr<Control>> controls_;  // definition order, run-time controls appended
  std::map<int, Control*> byNumber_;
  int nextControlId_ = 1;
  int highestDefinedNumber_ = 0;
  std::vector<std::unique_ptr<ListSource>> queueSources_;
  WindowTimer timer_;
  int timerHundredths_ = 0;
  bool acceptAll_ = false;
  bool open_ = false;
  bool closing_ = false;  // CloseWindow handed out: the loop ends
  int unansweredRejection_ = 0;  // the field of a Rejected event not yet shown again
  std::deque<Event> ready_;  // events made on this thread, before the queue's
  // Whether ready_ holds what the user's input made: a thread started while such an event is
  // handled counts as started by the user.
  bool readyFromUser_ = false;
};

// Posts an event to the window opened last on a runtime thread; false (and no effect) when
// that thread has no window open. Without a thread: the calling thread.
bool PostEvent(EventKind kind, int field, int thread);
bool PostEvent(EventKind kind, int field = 0);

}  // namespace platform::windows
