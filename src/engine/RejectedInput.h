// What the program's windows do with input that a control's picture refused: the simple beep,
// then the control shows its field again and takes the focus back.
#pragma once

#include "platform/windows/Window.h"
#include "platform/windows/WindowView.h"

namespace engine {

inline void AnswerRejectedInput(platform::windows::Window& window, int field) {
  platform::windows::Beep();
  window.Display(field);
  window.Select(field);
}

}  // namespace engine
