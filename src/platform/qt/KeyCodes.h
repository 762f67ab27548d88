// Keys and mouse buttons as the window engine numbers them (Windows virtual keys and mouse
// button numbers), from Qt's.
#pragma once

#include <Qt>

namespace platform::qt {

// The virtual-key code of a Qt key; 0 for keys without one here.
int VirtualKey(int qtKey);
// The engine's number of a mouse button; 0 for others.
int MouseButtonCode(Qt::MouseButton button);

}  // namespace platform::qt
