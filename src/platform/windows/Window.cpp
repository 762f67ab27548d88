/*
 * Runs a window's life: builds its controls from a definition, opens it, hands out its events and
 * closes it. Events wait in two places: ready_ holds those made on the window's own thread, the
 * router's queue those posted or sent to it. Accept empties ready_ before it takes one item from
 * the queue, and user input from there goes through Apply, whose events land in ready_ again.
 * Bindings must be made before Open, which refuses a window whose required ones are absent. Open
 * and Shut keep the router, the modal count and the view in step.
 */
#include "platform/windows/Window.h"

#include <algorithm>
#include <atomic>

#include "platform/runtime/Runtime.h"
#include "platform/windows/DefinitionLoader.h"
#include "platform/windows/EventRouter.h"
#include "platform/windows/FieldValues.h"
#include "platform/windows/WindowError.h"
#include "platform/windows/WindowView.h"

namespace platform::windows {

namespace {

std::atomic<int> nextWindowId{1};
// Shared by the windows of all threads. Open raises it and Shut lowers it, and the start blocker
// refuses while it is above 0.
std::atomic<int> modalWindowsOpen{0};

// Called inside runtime::DispatchPendingTimers on the yielding thread.
void DropPendingTimersOfThisThread() {
  // Each window has its own timer, so every window of the thread is asked, not just the topmost.
  for (Window* window : EventRouter::Instance().WindowsOf(runtime::CurrentThread())) window->DropPendingTimer();
}

}  // namespace

Window::Window(const WindowDefinition& definition) {
  // Atomic, because windows may be built on several threads at once; ids start at 1.
  state_.id = nextWindowId++;
  state_.module = definition.module;
  state_.name = definition.name;
  state_.kind = definition.kind;
  state_.caption = definition.caption;
  state_.at = definition.at;
  state_.font = definition.font;
  state_.icon = definition.icon;
  state_.color = definition.color;
  state_.systemMenu = definition.systemMenu;
  state_.minBox = definition.minBox;
  state_.maxBox = definition.maxBox;
  state_.resizable = definition.resizable;
  state_.maximized = definition.maximized;
  state_.modal = definition.modal;
  state_.statusZones = definition.statusZones;
  // One empty text per zone, so that a zone number checked against this size can index it
  // directly.
  state_.statusTexts.assign(definition.statusZones.size(), std::string());
  state_.alertKeys = definition.alertKeys;
  autoRedisplay_ = definition.autoRedisplay;
  timerHundredths_ = definition.timer;
  AddControls(definition.controls, 0);
  // Taken once, before any run-time control can exist; CreateControl accepts only numbers above
  // it.
  for (const auto& control : controls_) highestDefinedNumber_ = std::max(highestDefinedNumber_, control->Number());
}

Window::Window(std::string_view module, std::string_view name) : Window(FindWindowDefinition(module, name)) {}

// A window left open is closed without asking which thread runs the destructor: its owner may
// have ended already, and a destructor must not throw.
Window::~Window() { Shut(); }

// Adds each control before its children, so controls_ lists a holder ahead of what it holds and
// the holder's id is ready to pass down. For a sheet with two tabs, the first holding one entry,
// the ids run sheet 1, first tab 2, entry 3, second tab 4.
void Window::AddControls(const std::vector<ControlDefinition>& definitions, int parentId) {
  for (const ControlDefinition& definition : definitions) {
    const ControlKind* kind = FindControlKind(definition.kind);
    if (kind == nullptr) Refuse(definition.number, "unknown control kind " + definition.kind);
    std::unique_ptr<Control> control = kind->create(definition, *kind);
    const int id = nextControlId_++;
    control->Attach(*this, id, parentId);
    // A control numbered 0 gets no entry here and is found only by its id or by walking controls_.
    if (control->Number() != 0) byNumber_[control->Number()] = control.get();
    controls_.push_back(std::move(control));
    AddControls(definition.children, id);
  }
}

// ---- identity and binding ----

int Window::Field(std::string_view use) const {
  for (const auto& control : controls_) {
    // A match without a number is passed over, because 0 would mean the window itself to Set and
    // Get.
    if (control->State().use == use && control->Number() != 0) return control->Number();
  }
  throw WindowError(state_.name, 0, "no control has the use-name " + std::string(use));
}

bool Window::Has(int field) const { return byNumber_.count(field) != 0; }

Control& Window::At(int field) const {
  const auto found = byNumber_.find(field);
  if (found == byNumber_.end()) Refuse(field, "no such control");
  return *found->second;
}

void Window::Refuse(int field, const std::string& message) const { throw WindowError(state_.name, field, message); }

void Window::RequireOwner(const char* operation) const {
  // No thread owns a window that is not open, so any thread may set up and bind it until then.
  if (!open_) return;
  const int caller = runtime::CurrentThread();
  if (caller != state_.thread) {
    Refuse(0, std::string(operation) + " on thread " + std::to_string(caller) + ", but the window belongs to thread " +
                  std::to_string(state_.thread));
  }
}

void Window::Bind(int field, files::FieldRef ref) {
  RequireOwner("Bind");
  At(field).BindField(ref);
}

void Window::Bind(std::string_view use, files::FieldRef ref) { Bind(Field(use), ref); }

void Window::BindList(int field, ListSource& source) {
  RequireOwner("BindList");
  At(field).BindList(source);
}

// ---- life ----

void Window::Open() {
  const int thread = runtime::CurrentThread();
  if (thread == 0) Refuse(0, "a window opens on a runtime thread");
  if (open_) Refuse(0, "the window is open already");
  // Every binding is checked before any state changes, so a refused window stays closed and can be
  // bound and opened again.
  for (const auto& control : controls_) {
    const BindingKind binding = control->Kind().binding;
    if ((binding == BindingKind::Field || binding == BindingKind::Queue) && !control->IsBound()) {
      Refuse(control->Number(), "the " + control->Kind().name + " " + control->State().use + " is not bound");
    }
  }
  for (const auto& control : controls_) control->Redisplay();  // before the view knows the window
  state_.thread = thread;
  open_ = true;
  closing_ = false;
  runtime::SetPendingTimerHandler(DropPendingTimersOfThisThread);
  if (state_.modal) {
    ++modalWindowsOpen;
    runtime::SetStartBlocker([] { return modalWindowsOpen.load() > 0; });
  }
  // The interval counts from opening, not from construction.
  timer_.Set(timerHundredths_, WindowTimer::Clock::now());
  EventRouter::Instance().Opened(*this, thread, state_.id, state_.kind);
  if (auto view = CurrentView()) view->WindowOpened(Snapshot());
  readyFromUser_ = false;
  ready_.push_back(Event{EventKind::OpenWindow});
}

void Window::Close() {
  if (!open_) return;
  RequireOwner("Close");
  Shut();
}

void Window::Shut() noexcept {
  if (!open_) return;
  // Cleared first, so the destructor after a Close finds nothing to do and the modal count drops
  // only once.
  open_ = false;
  ready_.clear();
  EventRouter& router = EventRouter::Instance();
  router.Closed(state_.thread, state_.id);
  if (state_.modal) --modalWindowsOpen;
  if (state_.kind == WindowKind::AppFrame) {
    // The children are asked, not closed: each gets CloseWindow through the router, and its own
    // loop hands it out.
    for (int child : router.MdiChildrenOutside(state_.thread)) router.PostToWindow(child, Event{EventKind::CloseWindow});
  }
  if (auto view = CurrentView()) view->WindowClosed(state_.id);
}

// Both ways out of Accept with an event pass through here. CloseWindow makes the next Accept
// return nullopt, and the field of a Rejected event is remembered until it is shown again or the
// next Accept answers it.
Event Window::Deliver(Event event) {
  if (event.kind == EventKind::CloseWindow) closing_ = true;
  if (event.kind == EventKind::Rejected) unansweredRejection_ = event.field;
  return event;
}

void Window::AnswerRejection() {
  const int field = unansweredRejection_;
  unansweredRejection_ = 0;
  // The procedure may have destroyed the control since the rejection; Display would then throw.
  if (field == 0 || !Has(field)) return;
  Beep();
  Display(field);
  Select(field);
}

std::optional<Event> Window::Accept() {
  RequireOwner("Accept");
  if (!open_ || closing_) return std::nullopt;
  // Must come before the automatic redisplay: Display without arguments clears
  // unansweredRejection_, and the beep and the selection would be lost.
  AnswerRejection();
  if (autoRedisplay_) Display();
  EventRouter& router = EventRouter::Instance();
  for (;;) {
    if (!open_) return std::nullopt;
    if (!ready_.empty()) {
      Event event = ready_.front();
      ready_.pop_front();
      runtime::SetOnUserCommand(readyFromUser_);
      return Deliver(event);
    }
    std::optional<QueuedItem> item = router.Take(state_.thread, state_.id);
    if (!item) {
      // The timer is asked only when both ready_ and the queue are empty, so a tick never
      // overtakes a waiting event.
      if (timer_.Take(WindowTimer::Clock::now())) {
        runtime::SetOnUserCommand(false);
        return Deliver(Event{EventKind::Timer});
      }
      // Lives only to the end of this block, so the lock is given up just for the wait.
      runtime::Unlocked unlocked;
      item = router.Wait(state_.thread, state_.id, timer_.Due());
    }
    if (!item) continue;  // the timer fell due
    // Ready events are made from one item at a time: they all come from the user's input or
    // none does.
    if (const Event* posted = std::get_if<Event>(&item->what)) {
      readyFromUser_ = false;
      ready_.push_back(*posted);
    } else {
      readyFromUser_ = true;
      // Input may make no event, one or several; the loop goes round to hand out the first or to
      // wait again.
      Apply(std::get<UserInput>(item->what));
    }
  }
}

void Window::Post(EventKind kind, int field) {
  if (!open_) return;
  EventRouter::Instance().PostToWindow(state_.id, Event{kind, field});
}

// Taking the tick and ignoring the result is what drops it.
void Window::DropPendingTimer() { timer_.Take(WindowTimer::Clock::now()); }

// ---- what the controls ask of the window ----

void Window::Emit(const Event& event) { ready_.push_back(event); }

void Window::ControlChanged(const Control& control) {
  // Changes made before opening need no message, since Open gives the view a whole snapshot.
  if (!open_) return;
  if (auto view = CurrentView()) view->ControlChanged(state_.id, control.State());
}

void Window::WindowChanged() {
  if (!open_) return;
  if (auto view = CurrentView()) view->WindowChanged(state_);
}

void Window::RunStandardAction(StandardAction action) {
  if (action == StandardAction::Close) {
    // Queued as an event, so the procedure sees it and the loop ends as with a posted CloseWindow.
    Emit(Event{EventKind::CloseWindow});
  } else if (auto view = CurrentView()) {
    view->RunStandardAction(state_.id, action);
  }
}

std::vector<Control*> Window::ChildrenOf(int id) {
  std::vector<Control*> children;
  for (const auto& control : controls_) {
    if (control->State().parentId == id) children.push_back(control.get());
  }
  return children;
}

Control* Window::ControlById(int id) { return ById(id); }

Control* Window::ById(int id) const {
  // Top-level controls have parent id 0, so a climb through the holders ends here.
  if (id == 0) return nullptr;
  for (const auto& control : controls_) {
    if (control->Id() == id) return control.get();
  }
  return nullptr;
}

WindowSnapshot Window::Snapshot() const {
  WindowSnapshot snapshot;
  snapshot.window = state_;
  for (const auto& control : controls_) snapshot.controls.push_back(control->State());
  return snapshot;
}

bool PostEvent(EventKind kind, int field, int thread) {
  return EventRouter::Instance().PostToThread(thread, Event{kind, field});
}

bool PostEvent(EventKind kind, int field) { return PostEvent(kind, field, runtime::CurrentThread()); }

}  // namespace platform::windows
