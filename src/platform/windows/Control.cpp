/*
 * Holds the behaviour that controls share: state copied from a definition, properties read and
 * written by Prop, and plain reactions to user input. A control is built first and joined to its
 * window by Attach, which supplies the host that events and change notices go through. Set alters
 * the state and notifies the host when a value really differs, while Input leaves the state alone
 * and turns a choice or an alert key into an event or a standard action. Operations that a kind
 * does not support end in Refuse, which throws.
 */
#include "platform/windows/Control.h"

#include <algorithm>
#include <stdexcept>

#include "platform/windows/WindowError.h"

namespace platform::windows {

namespace {

// Reports whether the value differed, which lets Set skip the notice to the view when nothing
// changed.
template <class T>
bool Assign(T& target, const T& value) {
  if (target == value) return false;
  target = value;
  return true;
}

}  // namespace

// The kind is kept by address, so it must outlive the control. Text and screen text start out
// equal; they can part once a field is bound.
Control::Control(const ControlDefinition& definition, const ControlKind& kind) : kind_(&kind) {
  ControlState& s = state_;
  s.number = definition.number;
  s.kind = kind.name;
  s.use = definition.use;
  s.at = definition.at;
  s.font = definition.font;
  s.justify = definition.justify;
  s.text = definition.text;
  s.screenText = definition.text;
  s.msg = definition.msg;
  s.tip = definition.tip;
  s.picture = definition.picture;
  s.icon = definition.icon;
  s.color = definition.color;
  s.fill = definition.fill;
  s.disabled = definition.disabled;
  s.hidden = definition.hidden;
  s.transparent = definition.transparent;
  s.rangeLow = definition.rangeLow;
  s.rangeHigh = definition.rangeHigh;
  s.step = definition.step;
  s.alertKeys = definition.alertKeys;
  s.flags = definition.flags;
  s.chooseKey = definition.key;
  s.checkItem = definition.checkItem;
  s.action = definition.action;
  s.columns = definition.columns;
}

// The host is kept as a plain pointer and not owned, so it must stay alive while the control uses
// it.
void Control::Attach(ControlHost& host, int id, int parentId) {
  host_ = &host;
  state_.id = id;
  state_.parentId = parentId;
}

ControlHost& Control::Host() const {
  if (host_ == nullptr) throw std::logic_error("control used before its window took it in");
  return *host_;
}

void Control::Emit(EventKind kind, int keycode, int rejectCode) {
  Host().Emit(Event{kind, state_.number, keycode, rejectCode});
}

// Does nothing before Attach, so properties can be set on a control that has no window yet; Emit,
// in contrast, throws then.
void Control::Changed() {
  if (host_ != nullptr) host_->ControlChanged(*this);
}

// Also works before Attach, with "?" in place of the window's name.
void Control::Refuse(const std::string& message) const {
  throw WindowError(host_ != nullptr ? host_->WindowName() : std::string("?"), state_.number,
                    "a " + kind_->name + " control " + message);
}

void Control::BindField(files::FieldRef) { Refuse("cannot be bound to a field"); }

void Control::BindList(ListSource&) { Refuse("cannot be bound to a queue"); }

void Control::Set(Prop prop, const PropertyValue& value) {
  ControlState& s = state_;
  bool changed = false;
  const auto flag = [&](bool& target) { changed = Assign(target, value.Number() != 0); };
  const auto text = [&](std::string& target) { changed = Assign(target, value.Text()); };
  // An unset coordinate differs from one set to 0, so storing 0 in it counts as a change.
  const auto coordinate = [&](std::optional<int>& target) {
    changed = Assign(target, std::optional<int>(static_cast<int>(value.Number())));
  };
  switch (prop) {
    case Prop::Text:
      changed = Assign(s.text, value.Text());
      // Assign stands left of || so that it runs even when `changed` is already true; the other
      // way round, the screen text would keep its old value. A bound control's screen text is not
      // touched here.
      if (!IsBound()) changed = Assign(s.screenText, value.Text()) || changed;
      break;
    case Prop::Xpos: coordinate(s.at.x); break;
    case Prop::Ypos: coordinate(s.at.y); break;
    case Prop::Width: coordinate(s.at.width); break;
    case Prop::Height: coordinate(s.at.height); break;
    case Prop::Color: changed = Assign(s.color, value.Number()); break;
    case Prop::Fill: changed = Assign(s.fill, value.Number()); break;
    case Prop::Disable: flag(s.disabled); break;
    case Prop::Hide: flag(s.hidden); break;
    case Prop::Trn: flag(s.transparent); break;
    case Prop::Checked: flag(s.checked); break;
    case Prop::HScroll: flag(s.hscroll); break;
    case Prop::VScroll: flag(s.vscroll); break;
    case Prop::Full: flag(s.full); break;
    case Prop::Choice: changed = Assign(s.choice, static_cast<int>(value.Number())); break;
    case Prop::RangeLow: changed = Assign(s.rangeLow, std::optional<std::int64_t>(value.Number())); break;
    case Prop::RangeHigh: changed = Assign(s.rangeHigh, std::optional<std::int64_t>(value.Number())); break;
    case Prop::Step: changed = Assign(s.step, value.Number()); break;
    case Prop::Picture: text(s.picture); break;
    case Prop::Msg: text(s.msg); break;
    case Prop::Tip: text(s.tip); break;
    case Prop::Icon: text(s.icon); break;
    case Prop::Cursor: text(s.cursor); break;
    case Prop::MaxWidth: changed = Assign(s.maxWidth, static_cast<int>(value.Number())); break;
    case Prop::MaxHeight: changed = Assign(s.maxHeight, static_cast<int>(value.Number())); break;
    // Alert keys add up over several calls: a new code is appended, a repeated one is ignored, and
    // 0 empties the list.
    case Prop::Alrt: {
      const int code = static_cast<int>(value.Number());
      if (code == 0) {
        changed = !s.alertKeys.empty();
        s.alertKeys.clear();
      } else if (std::find(s.alertKeys.begin(), s.alertKeys.end(), code) == s.alertKeys.end()) {
        s.alertKeys.push_back(code);
        changed = true;
      }
      break;
    }
    case Prop::ScreenText:
      // Refuse does not return, so control cannot run on into the next case.
      Refuse("shows its field; ScreenText cannot be set");
    default:
      Refuse("has no property " + std::string(PropName(prop)));
  }
  if (changed) Changed();
}

// Unset coordinates and range limits read as 0, so a caller cannot tell them from a stored 0.
PropertyValue Control::Get(Prop prop) const {
  const ControlState& s = state_;
  const auto coordinate = [](const std::optional<int>& part) { return PropertyValue(part.value_or(0)); };
  switch (prop) {
    case Prop::Text: return s.text;
    case Prop::ScreenText: return s.screenText;
    case Prop::Xpos: return coordinate(s.at.x);
    case Prop::Ypos: return coordinate(s.at.y);
    case Prop::Width: return coordinate(s.at.width);
    case Prop::Height: return coordinate(s.at.height);
    case Prop::Color: return s.color;
    case Prop::Fill: return s.fill;
    case Prop::Disable: return s.disabled ? 1 : 0;
    case Prop::Hide: return s.hidden ? 1 : 0;
    case Prop::Trn: return s.transparent ? 1 : 0;
    case Prop::Checked: return s.checked ? 1 : 0;
    case Prop::HScroll: return s.hscroll ? 1 : 0;
    case Prop::VScroll: return s.vscroll ? 1 : 0;
    case Prop::Full: return s.full ? 1 : 0;
    case Prop::Choice: return s.choice;
    case Prop::RangeLow: return s.rangeLow.value_or(0);
    case Prop::RangeHigh: return s.rangeHigh.value_or(0);
    case Prop::Step: return s.step;
    case Prop::Picture: return s.picture;
    case Prop::Msg: return s.msg;
    case Prop::Tip: return s.tip;
    case Prop::Icon: return s.icon;
    case Prop::Cursor: return s.cursor;
    case Prop::MaxWidth: return s.maxWidth;
    case Prop::MaxHeight: return s.maxHeight;
    // Gives the first key of the list, or 0 when there is none, though Set may have stored
    // several.
    case Prop::Alrt: return s.alertKeys.empty() ? 0 : s.alertKeys.front();
    default:
      Refuse("has no property " + std::string(PropName(prop)));
  }
}

void Control::Input(const UserInput& input) {
  switch (input.kind) {
    case UserInput::Kind::Choose:
      if (!kind_->choosable) return;
      // A standard action takes the place of the Accepted event; the window's procedure gets no
      // Accepted from here for such a control.
      if (state_.action != StandardAction::None) {
        Host().RunStandardAction(state_.action);
      } else {
        Emit(EventKind::Accepted);
      }
      return;
    case UserInput::Kind::Click:
      // The input value is compared with the alert keys as a key code; a click that matches none
      // is dropped without an event.
      if (std::find(state_.alertKeys.begin(), state_.alertKeys.end(), input.value) != state_.alertKeys.end()) {
        Emit(EventKind::AlertKey, input.value);
      }
      return;
    default:
      return;  // input this kind does not take
  }
}

}  // namespace platform::windows
