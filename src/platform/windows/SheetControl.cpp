/*
 * Keeps the number of the tab shown, 0 when the sheet is defined without tabs. User clicks arrive
 * through Input, which emits the events itself; ShowChild finds a tab's position and sets Choice.
 */
#include "platform/windows/SheetControl.h"

namespace platform::windows {

SheetControl::SheetControl(const ControlDefinition& definition, const ControlKind& kind)
    : Control(definition, kind) {
  MutableState().choice = definition.children.empty() ? 0 : 1;
}

void SheetControl::Input(const UserInput& input) {
  if (input.kind != UserInput::Kind::SelectTab) return Control::Input(input);
  const int tabs = static_cast<int>(Host().ChildrenOf(Id()).size());
  // A click on the current tab or outside the range emits nothing.
  if (input.value < 1 || input.value > tabs || input.value == State().choice) return;
  Emit(EventKind::TabChanging);
  MutableState().choice = input.value;
  Changed();
  Emit(EventKind::NewSelection);
}

// A control that is not a child of this sheet matches no position, so Choice stays.
void SheetControl::ShowChild(Control& tab) {
  const std::vector<Control*> tabs = Host().ChildrenOf(Id());
  for (std::size_t i = 0; i < tabs.size(); ++i) {
    if (tabs[i] == &tab) Set(Prop::Choice, static_cast<int>(i) + 1);
  }
}

}  // namespace platform::windows
