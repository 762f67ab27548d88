// Tab sheets. The user's click on another tab raises TabChanging, then the tab changes and
// NewSelection follows; Choice is the tab shown, 1-based.
#pragma once

#include "platform/windows/Control.h"

namespace platform::windows {

class SheetControl : public Control {
 public:
  SheetControl(const ControlDefinition& definition, const ControlKind& kind);
  void Input(const UserInput& input) override;
  void ShowChild(Control& tab) override;
};

}  // namespace platform::windows
