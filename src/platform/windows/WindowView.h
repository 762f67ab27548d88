// The view: an observer of the window models that shows them on a desktop (the Qt view) and
// reports the user's input back. Without a view (tests) the models run alone.
//
// The model calls the view from runtime threads while they hold the runtime lock, with copies
// of its state. A view copies what it needs, queues it to its own thread and returns at once; it
// never calls into the model. What the user does goes back with SendInput, to the queue of the
// window's own thread, where the window applies it under the lock.
#pragma once

#include <memory>

#include "platform/windows/Snapshot.h"
#include "platform/windows/UserInput.h"

namespace platform::windows {

enum class Sound {
  Standard,     // the simple beep
  Exclamation,  // the system's exclamation sound
};

class WindowView {
 public:
  virtual ~WindowView() = default;
  virtual void WindowOpened(const WindowSnapshot& snapshot) = 0;
  virtual void WindowChanged(const WindowState& state) = 0;
  virtual void ControlChanged(int windowId, const ControlState& state) = 0;
  virtual void ControlCreated(int windowId, const ControlState& state) = 0;
  virtual void ControlDestroyed(int windowId, int controlId) = 0;
  virtual void WindowClosed(int windowId) = 0;
  // Tile, cascade, arrange and the help actions of the window's menu.
  virtual void RunStandardAction(int windowId, StandardAction action) = 0;
  virtual void Play(Sound sound) = 0;
};

// The process's view; nullptr (the default) for none.
void SetWindowView(std::shared_ptr<WindowView> view);
std::shared_ptr<WindowView> CurrentView();

// The user's input to a window, from any thread; false when the window is no longer open or
// takes no input now (see EventRouter::SendInput).
bool SendInput(int windowId, const UserInput& input);
// The program asks a window to close, as its close box would, even while a dialog covers it
// (the program is to end); false when the window is no longer open.
bool AskToClose(int windowId);

// The standard beep or the exclamation sound, on the view; nothing without one.
void Beep(Sound sound = Sound::Standard);

}  // namespace platform::windows
