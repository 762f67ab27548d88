/*
 * Translates Qt key and mouse button values into the engine's numbers with two stateless lookups,
 * contiguous key ranges by offset and the rest case by case.
 */
#include "platform/qt/KeyCodes.h"

#include "platform/windows/Event.h"

namespace platform::qt {

namespace keys = windows::keys;

int VirtualKey(int qtKey) {
  // Works by offset because Qt and Windows both number the letters consecutively: Key_C gives 'A'
  // + 2, 0x43, whether or not Shift is held.
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  // F5 gives 0x70 + 4 = 0x74.
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return 0x70 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return 0x08;
    case Qt::Key_Tab: return 0x09;
    // The main and keypad Enter keys become indistinguishable here.
    case Qt::Key_Return:
    case Qt::Key_Enter: return keys::kEnter;
    case Qt::Key_Escape: return keys::kEscape;
    case Qt::Key_Space: return 0x20;
    case Qt::Key_PageUp: return keys::kPageUp;
    case Qt::Key_PageDown: return keys::kPageDown;
    case Qt::Key_End: return 0x23;
    case Qt::Key_Home: return 0x24;
    case Qt::Key_Left: return 0x25;
    case Qt::Key_Up: return 0x26;
    case Qt::Key_Right: return 0x27;
    case Qt::Key_Down: return 0x28;
    case Qt::Key_Insert: return 0x2D;
    case Qt::Key_Delete: return 0x2E;
    // Shift, Control, Alt and punctuation keys end here.
    default: return 0;
  }
}

int MouseButtonCode(Qt::MouseButton button) {
  switch (button) {
    case Qt::LeftButton: return keys::kMouseLeft;
    case Qt::RightButton: return keys::kMouseRight;
    case Qt::MiddleButton: return 0x04;
    // Also takes Qt::NoButton and the extra side buttons.
    default: return 0;
  }
}

}  // namespace platform::qt
