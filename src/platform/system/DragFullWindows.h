// The desktop option "show window contents while dragging", kept per user in
// $XDG_CONFIG_HOME/q4spooler/desktop.conf (~/.config when unset). On when never set.
#pragma once

namespace platform::system {

bool DragFullWindows();
// Writes the option to the user's settings (and tells the running desktop view, if any).
void SetDragFullWindows(bool on);

}  // namespace platform::system
