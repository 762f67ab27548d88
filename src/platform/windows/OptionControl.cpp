/*
 * Lets a group of radio buttons set one bound field. A chosen radio reports to its parent option,
 * which stores the radio's value, works out the choice again from the field and emits Accepted.
 */
#include "platform/windows/OptionControl.h"

#include "platform/windows/FieldValues.h"

namespace platform::windows {

void RadioControl::Input(const UserInput& input) {
  if (input.kind != UserInput::Kind::Choose) return Control::Input(input);
  if (Control* option = Host().ControlById(State().parentId)) option->ChildChosen(*this);
}

std::vector<RadioControl*> OptionControl::Radios() {
  std::vector<RadioControl*> radios;
  for (Control* child : Host().ChildrenOf(Id())) {
    // Children of other kinds are skipped, so they do not count in the choice number.
    if (auto* radio = dynamic_cast<RadioControl*>(child)) radios.push_back(radio);
  }
  return radios;
}

void OptionControl::Redisplay() {
  if (!field_) return;
  int choice = 0;
  const std::vector<RadioControl*> radios = Radios();
  for (std::size_t i = 0; i < radios.size(); ++i) {
    if (FieldHolds(*field_, radios[i]->Value())) {
      // Counted from 1; 0 remains when no radio matches. If two radios have equal values, the
      // first is shown as chosen.
      choice = static_cast<int>(i) + 1;
      break;
    }
  }
  if (choice == State().choice) return;
  MutableState().choice = choice;
  Changed();
}

void OptionControl::ChildChosen(Control& child) {
  auto* radio = dynamic_cast<RadioControl*>(&child);
  if (radio == nullptr || !field_) return;
  StoreText(*field_, radio->Value());
  // Runs before Emit, so whoever handles Accepted finds both field and choice up to date.
  Redisplay();
  Emit(EventKind::Accepted);
}

}  // namespace platform::windows
