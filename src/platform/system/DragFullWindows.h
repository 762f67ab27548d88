// The desktop option "show window contents while dragging", kept per user in
// $XDG_CONFIG_HOME/q4spooler/desktop.conf (~/.config when unset) as a line "DragFullWindows=1"
// or "DragFullWindows=0". On when never set.
#pragma once

#include <functional>

namespace platform::system {

bool DragFullWindows();
// Writes the option to the user's settings (and tells the running desktop view, if any).
// The file is replaced atomically and its other lines are kept. The listener hears of the new
// value even when the file cannot be written: the running desktop follows the request.
void SetDragFullWindows(bool on);

// The desktop view's hook: called on the thread that calls SetDragFullWindows, after the file
// has been written, with the new value. An empty function removes it.
void SetDragFullWindowsListener(std::function<void(bool)> listener);

}  // namespace platform::system
