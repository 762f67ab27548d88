/*
 * Holds the process's one view behind a mutex and forwards input and close requests to the
 * EventRouter.
 */
#include "platform/windows/WindowView.h"

#include <mutex>

#include "platform/windows/EventRouter.h"

namespace platform::windows {

namespace {

struct ViewSlot {
  std::mutex mutex;
  std::shared_ptr<WindowView> view;
};

ViewSlot& TheSlot() {
  // Never deleted, so a thread still running at exit finds a live mutex.
  static auto* slot = new ViewSlot();
  return *slot;
}

}  // namespace

void SetWindowView(std::shared_ptr<WindowView> view) {
  std::lock_guard guard(TheSlot().mutex);
  TheSlot().view = std::move(view);
}

std::shared_ptr<WindowView> CurrentView() {
  std::lock_guard guard(TheSlot().mutex);
  return TheSlot().view;
}

bool SendInput(int windowId, const UserInput& input) { return EventRouter::Instance().SendInput(windowId, input); }

bool AskToClose(int windowId) { return EventRouter::Instance().PostToWindow(windowId, Event{EventKind::CloseWindow}); }

void Beep(Sound sound) {
  // The copied shared_ptr keeps the view alive while Play runs outside the lock, even if
  // SetWindowView replaces it.
  if (auto view = CurrentView()) view->Play(sound);
}

}  // namespace platform::windows
