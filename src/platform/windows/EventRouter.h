// The event queues of the runtime threads and the table of open windows.
//
// Each runtime thread that has a window open has one queue. Posted events and the view's input
// wait in it, each addressed to one window, until that window's Accept takes them. The table and
// the queues have a mutex of their own, so the view (not a runtime thread) can send input
// without the runtime lock, and a waiting thread gives the runtime lock up and waits on its
// queue alone. Window pointers are read only by runtime threads under the runtime lock.
#pragma once

#include <chrono>
#include <optional>
#include <variant>
#include <vector>

#include "platform/windows/Definition.h"
#include "platform/windows/Event.h"
#include "platform/windows/UserInput.h"

namespace platform::windows {

class Window;

struct QueuedItem {
  int windowId = 0;
  std::variant<Event, UserInput> what;
};

class EventRouter {
 public:
  static EventRouter& Instance();

  void Opened(Window& window, int thread, int windowId, WindowKind kind);
  // Drops the window and everything still queued for it.
  void Closed(int thread, int windowId);

  // Queues for the window opened last on `thread`; false when the thread has no window open.
  bool PostToThread(int thread, const Event& event);
  // Queues for one window; false when it is not open.
  bool PostToWindow(int windowId, const Event& event);
  // The user's input for one window; false when it is not open or takes no input now. A window
  // takes none while its thread shows a message box or dialog, or has opened a window after it
  // (its dialog): such input is dropped, never kept for later. Its size and its activation
  // still go through.
  bool SendInput(int windowId, const UserInput& input);

  // A runtime thread shows a message box, dialog or popup menu from BeginDialog to EndDialog.
  // Input queued before it opened was made while the window could take it, and stays.
  void BeginDialog(int thread);
  void EndDialog(int thread);

  // The first item queued for the window, without waiting.
  std::optional<QueuedItem> Take(int thread, int windowId);
  // Waits for the first item queued for the window, until `until` at the latest. Called with the
  // runtime lock given up.
  std::optional<QueuedItem> Wait(int thread, int windowId,
                                 std::optional<std::chrono::steady_clock::time_point> until);

  // The windows open on `thread`, in opening order (runtime threads, under the lock).
  std::vector<Window*> WindowsOf(int thread);
  // The MDI child windows open on threads other than `thread`, by id.
  std::vector<int> MdiChildrenOutside(int thread);
};

}  // namespace platform::windows
