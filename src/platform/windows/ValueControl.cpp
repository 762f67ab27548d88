/*
 * Turns what the user types or steps into a stored field value and keeps the shown text in line
 * with the bound field. Input sends typed text to Type and arrow steps to Step where the control
 * allows them, and leaves the rest to Control. Type checks a number before storing it, so a
 * refused entry leaves the field untouched, while Step clamps to the range instead of refusing.
 */
#include "platform/windows/ValueControl.h"

#include <algorithm>
#include <cctype>

#include "platform/values/DisplayPicture.h"
#include "platform/windows/FieldValues.h"

namespace platform::windows {

using values::Decimal;

ValueControl::ValueControl(const ControlDefinition& definition, const ControlKind& kind, bool typed, bool steps)
    : Control(definition, kind), typed_(typed), steps_(steps) {}

void ValueControl::BindField(files::FieldRef field) { field_ = field; }

void ValueControl::Redisplay() {
  if (!field_) return;
  std::string shown = ShowField(*field_, State().picture);
  // Unchanged text ends here, so repeated redisplays report no change.
  if (shown == State().screenText) return;
  MutableState().screenText = std::move(shown);
  Changed();
}

void ValueControl::Input(const UserInput& input) {
  if (input.kind == UserInput::Kind::Type && typed_) {
    Type(input.text);
  } else if (input.kind == UserInput::Kind::Step && steps_) {
    // Only the sign counts: 5 gives 1, -3 gives -1, and 0 steps up.
    Step(input.value >= 0 ? 1 : -1);
  } else {
    Control::Input(input);
  }
}

void ValueControl::Type(const std::string& typed) {
  std::string text = typed;
  if (State().HasFlag("upper")) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  const auto refuse = [&](int code) {
    MutableState().screenText = text;  // the user's text stays on screen until redisplayed
    Changed();
    Emit(EventKind::Rejected, 0, code);
  };

  const auto info = values::ParseDisplayPicture(State().picture);
  const bool numeric = info && info->kind != values::PictureKind::kText;
  // Without a readable picture the field's type decides; with neither picture nor field the text
  // is taken as typed.
  if (numeric || (!info && field_ && field_->Type() != files::FieldType::String)) {
    std::optional<Decimal> number;
    if (info) {
      number = values::ParseNumber(*info, text);
    } else {
      number = Decimal::Parse(text);
    }
    if (!number) return refuse(kRejectInvalid);
    if (State().rangeHigh && *number > Decimal(*State().rangeHigh)) return refuse(kRejectRangeHigh);
    if (State().rangeLow && *number < Decimal(*State().rangeLow)) return refuse(kRejectRangeLow);
    if (field_) StoreNumber(*field_, *number);
  } else if (field_) {
    StoreText(*field_, text);
  }
  if (field_) {
    MutableState().screenText = ShowField(*field_, State().picture);
  } else {
    MutableState().screenText = text;
  }
  Changed();
  Emit(EventKind::Accepted);
}

void ValueControl::Step(int direction) {
  if (!field_) return;
  Decimal value = FieldNumber(*field_) + Decimal(State().step * direction);
  // With a high limit of 10, stepping 8 by 4 stores 10, not 12.
  if (State().rangeHigh && value > Decimal(*State().rangeHigh)) value = Decimal(*State().rangeHigh);
  if (State().rangeLow && value < Decimal(*State().rangeLow)) value = Decimal(*State().rangeLow);
  StoreNumber(*field_, value);
  Redisplay();
  Emit(EventKind::NewSelection);
}

}  // namespace platform::windows
