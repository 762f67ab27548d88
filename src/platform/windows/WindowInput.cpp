// Window: what the user's input does, applied on the window's thread under the lock.
#include <algorithm>

#include "platform/windows/Window.h"

namespace platform::windows {

// Enabled and shown, and so is everything that holds it (a disabled menu's items are not).
bool Window::Usable(const Control& control) const {
  for (const Control* at = &control; at != nullptr; at = ById(at->State().parentId)) {
    if (at->State().disabled || at->State().hidden) return false;
  }
  return true;
}

void Window::Apply(const UserInput& input) {
  using Kind = UserInput::Kind;
  switch (input.kind) {
    case Kind::Close:
      Emit(Event{EventKind::CloseWindow});
      return;
    case Kind::Activate:
      Emit(Event{EventKind::GainFocus});
      return;
    case Kind::Resize: {
      const Placement before = state_.at;
      state_.at.width = input.width;
      state_.at.height = input.height;
      if (!(before == state_.at)) WindowChanged();
      Emit(Event{EventKind::Sized});
      return;
    }
    case Kind::Key: {
      if (std::find(state_.alertKeys.begin(), state_.alertKeys.end(), input.value) != state_.alertKeys.end()) {
        Emit(Event{EventKind::AlertKey, input.field, input.value});
        return;
      }
      // A key that chooses a control: Enter for the default button.
      for (const auto& control : controls_) {
        const bool chosenByKey = control->State().chooseKey == input.value ||
                                 (input.value == keys::kEnter && control->State().HasFlag("default"));
        if (chosenByKey && Usable(*control)) return control->Input(UserInput::Choose(control->Number()));
      }
      return;
    }
    case Kind::Focus: {
      if (!Has(input.field)) return;
      Control& control = *byNumber_.at(input.field);
      if (!Usable(control) || !control.TakesFocus()) return;
      if (state_.focus != control.Id()) {
        state_.focus = control.Id();
        WindowChanged();
      }
      Emit(Event{EventKind::Selected, input.field});
      return;
    }
    default: {
      // Input for a control that is gone, disabled or hidden is dropped: the view may lag
      // behind the model.
      if (!Has(input.field)) return;
      Control& control = *byNumber_.at(input.field);
      if (!Usable(control)) return;
      if (input.kind == Kind::Type) return ApplyTyped(control, input);
      control.Input(input);
      return;
    }
  }
}

// Text typed into a control whose focus then moved on (Tab, a click elsewhere) carries that
// move: it counts once the text is taken. Refused text keeps the focus where it was, as if the
// focus had never left.
void Window::ApplyTyped(Control& control, const UserInput& input) {
  const std::size_t before = ready_.size();
  control.Input(input);
  const bool refused = std::any_of(ready_.begin() + static_cast<std::ptrdiff_t>(before), ready_.end(),
                                   [](const Event& event) { return event.kind == EventKind::Rejected; });
  if (input.value == 0 || input.value == input.field) return;
  if (refused) {
    // The view has moved on already; it is told where the focus is.
    ++state_.selections;
    WindowChanged();
    return;
  }
  Apply(UserInput::Focus(input.value));
}

}  // namespace platform::windows
