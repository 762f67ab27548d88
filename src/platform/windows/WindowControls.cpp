// Window: properties, ranges of controls, focus, and controls made at run time.
#include <algorithm>

#include "platform/windows/FieldValues.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowError.h"
#include "platform/windows/WindowView.h"

namespace platform::windows {

// Changes need the owning thread once the window is open; Get makes no such check.
void Window::Set(int field, Prop prop, PropertyValue value) {
  RequireOwner("Set");
  if (field == 0) return SetWindowProperty(prop, value);
  At(field).Set(prop, value);
}

PropertyValue Window::Get(int field, Prop prop) const {
  if (field == 0) return WindowProperty(prop);
  return At(field).Get(prop);
}

void Window::SetWindowProperty(Prop prop, const PropertyValue& value) {
  // Kept for the comparison at the end, so the view hears only of real changes. AcceptAll and
  // Timer lie outside state_ and return early.
  const WindowState before = state_;
  const auto coordinate = [&](std::optional<int>& part) { part = static_cast<int>(value.Number()); };
  switch (prop) {
    case Prop::Text: state_.caption = value.Text(); break;
    case Prop::Xpos: coordinate(state_.at.x); break;
    case Prop::Ypos: coordinate(state_.at.y); break;
    case Prop::Width: coordinate(state_.at.width); break;
    case Prop::Height: coordinate(state_.at.height); break;
    case Prop::Color: state_.color = value.Number(); break;
    case Prop::Icon: state_.icon = value.Text(); break;
    case Prop::MinWidth: state_.minWidth = static_cast<int>(value.Number()); break;
    case Prop::MinHeight: state_.minHeight = static_cast<int>(value.Number()); break;
    case Prop::Maximized: state_.maximized = value.Number() != 0; break;
    case Prop::AcceptAll: acceptAll_ = value.Number() != 0; return;
    case Prop::Timer:
      // Negative values count as 0, which stops the timer. On a closed window the value is only
      // kept, and Open starts the timer with it.
      timerHundredths_ = std::max<int>(0, static_cast<int>(value.Number()));
      if (open_) timer_.Set(timerHundredths_, WindowTimer::Clock::now());
      return;
    default:
      Refuse(0, "a window has no property " + std::string(PropName(prop)));
  }
  if (!(state_ == before)) WindowChanged();
}

PropertyValue Window::WindowProperty(Prop prop) const {
  // A coordinate that was never set reads as 0, just like one set to 0.
  const auto coordinate = [](const std::optional<int>& part) { return PropertyValue(part.value_or(0)); };
  switch (prop) {
    case Prop::Text: return state_.caption;
    case Prop::Xpos: return coordinate(state_.at.x);
    case Prop::Ypos: return coordinate(state_.at.y);
    case Prop::Width: return coordinate(state_.at.width);
    case Prop::Height: return coordinate(state_.at.height);
    case Prop::Color: return state_.color;
    case Prop::Icon: return state_.icon;
    case Prop::MinWidth: return state_.minWidth;
    case Prop::MinHeight: return state_.minHeight;
    case Prop::Maximized: return state_.maximized ? 1 : 0;
    case Prop::AcceptAll: return acceptAll_ ? 1 : 0;
    case Prop::Timer: return timerHundredths_;
    default:
      Refuse(0, "a window has no property " + std::string(PropName(prop)));
  }
}

void Window::SetStatusText(int zone, std::string_view text) {
  RequireOwner("SetStatusText");
  // Zones count from 1: with three zones, 1 to 3 pass and zone 3 uses index 2.
  if (zone < 1 || zone > static_cast<int>(state_.statusTexts.size())) {
    Refuse(0, "status zone " + std::to_string(zone) + " does not exist; the window has " +
                  std::to_string(state_.statusTexts.size()));
  }
  std::string& slot = state_.statusTexts[static_cast<std::size_t>(zone - 1)];
  if (slot == text) return;
  slot = std::string(text);
  WindowChanged();
}

std::string Window::StatusText(int zone) const {
  if (zone < 1 || zone > static_cast<int>(state_.statusTexts.size())) {
    Refuse(0, "status zone " + std::to_string(zone) + " does not exist");
  }
  return state_.statusTexts[static_cast<std::size_t>(zone - 1)];
}

const std::vector<std::vector<std::string>>& Window::ListRows(int field) const { return At(field).State().rows; }

// A single number must exist, or At throws; a real range skips the gaps and may come back empty.
// With controls 2, 5 and 9, the range 3 to 9 gives 5 and 9, while 3 alone is refused. The order is
// by number, not by definition.
std::vector<Control*> Window::InRange(int first, int last) const {
  if (last == 0) last = first;
  if (first == last) return {&At(first)};
  std::vector<Control*> range;
  for (const auto& [number, control] : byNumber_) {
    if (number >= first && number <= last) range.push_back(control);
  }
  return range;
}

void Window::Disable(int first, int last) {
  RequireOwner("Disable");
  for (Control* control : InRange(first, last)) control->Set(Prop::Disable, 1);
}

void Window::Enable(int first, int last) {
  RequireOwner("Enable");
  for (Control* control : InRange(first, last)) control->Set(Prop::Disable, 0);
}

void Window::Hide(int first, int last) {
  RequireOwner("Hide");
  for (Control* control : InRange(first, last)) control->Set(Prop::Hide, 1);
}

void Window::Unhide(int first, int last) {
  RequireOwner("Unhide");
  for (Control* control : InRange(first, last)) control->Set(Prop::Hide, 0);
}

void Window::Display(int first, int last) {
  RequireOwner("Display");
  // Walks controls_ rather than a range, so controls without a number are shown too, and any
  // pending rejection counts as answered.
  if (first == 0 && last == 0) {
    for (const auto& control : controls_) control->Redisplay();
    unansweredRejection_ = 0;
    return;
  }
  for (Control* control : InRange(first, last)) {
    control->Redisplay();
    // Showing the refused control is an answer, so the next Accept neither beeps nor selects it.
    if (control->Number() == unansweredRejection_) unansweredRejection_ = 0;
  }
}

void Window::Change(int field, std::string_view value) {
  RequireOwner("Change");
  Control& control = At(field);
  files::FieldRef* bound = control.BoundField();
  if (bound == nullptr) Refuse(field, "is not bound to a field");
  // The value goes into the field first and Redisplay shows it from there, so the screen follows
  // what was stored.
  StoreText(*bound, value);
  control.Redisplay();
  if (field == unansweredRejection_) unansweredRejection_ = 0;
}

void Window::SetPosition(int field, int x, int y, int width, int height) {
  RequireOwner("SetPosition");
  const Prop props[] = {Prop::Xpos, Prop::Ypos, Prop::Width, Prop::Height};
  const int values[] = {x, y, width, height};
  for (int i = 0; i < 4; ++i) {
    // Each kept part goes through Set on its own: with x 10, width 80 and kKeep for the rest, only
    // Xpos and Width are set.
    if (values[i] != kKeep) Set(field, props[i], values[i]);
  }
}

void Window::Select(int field) {
  RequireOwner("Select");
  const Control& start = At(field);
  auto from = std::find_if(controls_.begin(), controls_.end(),
                           [&](const std::unique_ptr<Control>& control) { return control.get() == &start; });
  // Searches forward from the given control and does not wrap round. When nothing from there on
  // can take the focus, the present focus stays and the view is told nothing.
  auto found = std::find_if(from, controls_.end(),
                            [&](const std::unique_ptr<Control>& control) { return Usable(*control) && control->TakesFocus(); });
  if (found == controls_.end()) return;
  Control& target = **found;
  // Every holder shows the part the control lies in (a sheet brings its tab to the front).
  Control* child = &target;
  for (Control* holder = ControlById(child->State().parentId); holder != nullptr;
       holder = ControlById(holder->State().parentId)) {
    // Each holder is given its direct child, not the target: for an entry on a tab of a sheet, the
    // tab is shown the entry, then the sheet is shown the tab.
    holder->ShowChild(*child);
    child = holder;
  }
  // Told to the view even when the focus stays, so that it selects the control again (the user
  // may have moved away from it meanwhile).
  state_.focus = target.Id();
  // The count makes the state differ from the last one even when the same control is selected
  // again.
  ++state_.selections;
  WindowChanged();
}

int Window::Focus() const {
  for (const auto& control : controls_) {
    // The focus is kept as an id, not a field number. Ids start at 1, so a focus of 0 matches no
    // control, and a focused control without a number also yields 0.
    if (control->Id() == state_.focus) return control->Number();
  }
  return 0;
}

void Window::CreateControl(int number, std::string_view kindName, int parent) {
  RequireOwner("CreateControl");
  const ControlKind* kind = FindControlKind(kindName);
  if (kind == nullptr) Refuse(number, "unknown control kind " + std::string(kindName));
  // If the definition's highest number is 40, the first one allowed is 41. The highest is at least
  // 0, so 0 and negative numbers are refused as well.
  if (number <= highestDefinedNumber_) {
    Refuse(number, "controls made at run time are numbered above " + std::to_string(highestDefinedNumber_));
  }
  if (Has(number)) Refuse(number, "a control with this number exists already");
  int parentId = 0;
  if (parent != 0) {
    Control& holder = At(parent);
    // Inside a holder, the holder's kind decides what may lie in it; without one, the new kind
    // must be allowed at the top level.
    if (!holder.Kind().MayHold(kind->name, kind->topLevel)) {
      Refuse(number, "a " + holder.Kind().name + " cannot hold a " + kind->name);
    }
    parentId = holder.Id();
  } else if (!kind->topLevel) {
    Refuse(number, "a " + kind->name + " cannot stand directly in a window");
  }
  ControlDefinition definition;
  definition.kind = kind->name;
  definition.number = number;
  // Starts hidden, so the procedure can place and fill it before Unhide shows it.
  definition.hidden = true;
  std::unique_ptr<Control> control = kind->create(definition, *kind);
  control->Attach(*this, nextControlId_++, parentId);
  Control& made = *control;
  byNumber_[number] = control.get();
  controls_.push_back(std::move(control));
  // Before opening there is nothing to report, as the snapshot sent by Open includes the new
  // control.
  if (!open_) return;
  if (auto view = CurrentView()) view->ControlCreated(state_.id, made.State());
}

void Window::Destroy(int first, int last) {
  RequireOwner("Destroy");
  if (last == 0) last = first;
  std::vector<int> doomed;  // ids, with everything they hold
  // Unlike InRange, a single number without a control is no error here and simply adds nothing.
  for (const auto& [number, control] : byNumber_) {
    if (number >= first && number <= last) doomed.push_back(control->Id());
  }
  // The list grows while it is walked, hence the index instead of an iterator. For a sheet with id
  // 1 holding tab 2 holding entry 3, it goes from 1 to 1, 2 and then 1, 2, 3, so every depth is
  // reached.
  for (std::size_t i = 0; i < doomed.size(); ++i) {
    for (Control* child : ChildrenOf(doomed[i])) doomed.push_back(child->Id());
  }
  auto view = open_ ? CurrentView() : nullptr;
  for (int id : doomed) {
    const auto found = std::find_if(controls_.begin(), controls_.end(),
                                    [id](const std::unique_ptr<Control>& control) { return control->Id() == id; });
    // An id can be listed twice, once by its number and once as a child of another doomed control;
    // the second time it is gone already.
    if (found == controls_.end()) continue;
    // Must come before the erase below, which destroys the control: its number is still needed,
    // and byNumber_ would keep a dangling pointer.
    if ((*found)->Number() != 0) byNumber_.erase((*found)->Number());
    if (state_.focus == id) state_.focus = 0;
    controls_.erase(found);
    if (view) view->ControlDestroyed(state_.id, id);
  }
}

}  // namespace platform::windows
