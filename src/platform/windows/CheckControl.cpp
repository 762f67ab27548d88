/*
 * Keeps a check mark and an optional bound field in step. Redisplay carries the field's value into
 * the mark, while Input and Set carry the mark back into the field through Store. Without a field,
 * the mark lives in the control's state alone.
 */
#include "platform/windows/CheckControl.h"

#include "platform/windows/FieldValues.h"

namespace platform::windows {

CheckControl::CheckControl(const ControlDefinition& definition, const ControlKind& kind)
    : Control(definition, kind), trueValue_(definition.trueValue), falseValue_(definition.falseValue) {}

void CheckControl::BindField(files::FieldRef field) { field_ = field; }

void CheckControl::Redisplay() {
  if (!field_) return;
  // Any value other than the true value clears the mark; the field itself is left as it is.
  const bool checked = FieldHolds(*field_, trueValue_);
  if (checked == State().checked) return;
  MutableState().checked = checked;
  Changed();
}

void CheckControl::Set(Prop prop, const PropertyValue& value) {
  // The base class updates the mark first; the field is then written even if the mark was already
  // so.
  Control::Set(prop, value);
  if (prop == Prop::Checked) Store(value.Number() != 0);
}

void CheckControl::Input(const UserInput& input) {
  if (input.kind != UserInput::Kind::Choose) return Control::Input(input);
  const bool checked = !State().checked;
  MutableState().checked = checked;
  // The field is written before Accepted is emitted, so that it already holds the new value when
  // the event is handled.
  Store(checked);
  Changed();
  Emit(EventKind::Accepted);
}

void CheckControl::Store(bool checked) {
  if (field_) StoreText(*field_, checked ? trueValue_ : falseValue_);
}

}  // namespace platform::windows
