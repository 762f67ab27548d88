/*
 * Keeps one queue per runtime thread and a map from window id to thread, both in a single State
 * under one mutex. Opened enters a window in both; posting and SendInput find the thread through
 * the map, append an item and wake the waiters; Take and Wait remove the first item addressed to
 * their window. Closed undoes the entry and discards what was still queued. The count kept by
 * BeginDialog and EndDialog, together with the opening order, decides whether SendInput accepts a
 * click or key.
 */
#include "platform/windows/EventRouter.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>

namespace platform::windows {

namespace {

struct OpenWindow {
  Window* window = nullptr;
  int id = 0;
  WindowKind kind = WindowKind::Plain;
};

struct ThreadQueue {
  std::condition_variable arrived;
  std::deque<QueuedItem> items;
  std::vector<OpenWindow> windows;  // in opening order
  int dialogsShown = 0;
};

struct State {
  std::mutex mutex;
  std::map<int, ThreadQueue> threads;  // by thread number
  std::map<int, int> threadOfWindow;   // window id to thread number
};

// Never destroyed: runtime threads may still use it while the process exits.
State& TheState() {
  static auto* state = new State();
  return *state;
}

// With the mutex held.
bool Push(State& state, int windowId, QueuedItem item) {
  const auto owner = state.threadOfWindow.find(windowId);
  if (owner == state.threadOfWindow.end()) return false;
  ThreadQueue& queue = state.threads[owner->second];
  queue.items.push_back(std::move(item));
  // Wakes all waiters because the condition belongs to the thread's queue, not to one window; each
  // waiter looks for its own item again.
  queue.arrived.notify_all();
  return true;
}

// With the mutex held.
std::optional<QueuedItem> PopFor(ThreadQueue& queue, int windowId) {
  const auto found = std::find_if(queue.items.begin(), queue.items.end(),
                                  [windowId](const QueuedItem& item) { return item.windowId == windowId; });
  if (found == queue.items.end()) return std::nullopt;
  QueuedItem item = std::move(*found);
  queue.items.erase(found);
  return item;
}

// Input that a window covered by its dialog does not take: a command, text, a key or a click.
bool IsBlockable(const QueuedItem& item) {
  // Null when the item holds an Event, so posted events are not blockable.
  const UserInput* input = std::get_if<UserInput>(&item.what);
  return input != nullptr && input->kind != UserInput::Kind::Resize && input->kind != UserInput::Kind::Activate;
}

}  // namespace

EventRouter& EventRouter::Instance() {
  static EventRouter router;
  return router;
}

void EventRouter::Opened(Window& window, int thread, int windowId, WindowKind kind) {
  State& state = TheState();
  std::lock_guard guard(state.mutex);
  ThreadQueue& queue = state.threads[thread];
  queue.windows.push_back({&window, windowId, kind});
  state.threadOfWindow[windowId] = thread;
}

void EventRouter::Closed(int thread, int windowId) {
  State& state = TheState();
  std::lock_guard guard(state.mutex);
  state.threadOfWindow.erase(windowId);
  const auto found = state.threads.find(thread);
  if (found == state.threads.end()) return;
  ThreadQueue& queue = found->second;
  std::erase_if(queue.windows, [windowId](const OpenWindow& open) { return open.id == windowId; });
  std::erase_if(queue.items, [windowId](const QueuedItem& item) { return item.windowId == windowId; });
  // The entry goes only when nothing needs it. While a dialog is counted it stays, so that the
  // matching EndDialog still finds its count.
  if (queue.windows.empty() && queue.items.empty() && queue.dialogsShown == 0) state.threads.erase(found);
}

bool EventRouter::PostToThread(int thread, const Event& event) {
  State& state = TheState();
  std::lock_guard guard(state.mutex);
  const auto found = state.threads.find(thread);
  if (found == state.threads.end() || found->second.windows.empty()) return false;
  // The window opened last is at the back of the list, because Opened appends.
  const int windowId = found->second.windows.back().id;
  return Push(state, windowId, {windowId, event});
}

bool EventRouter::PostToWindow(int windowId, const Event& event) {
  State& state = TheState();
  std::lock_guard guard(state.mutex);
  return Push(state, windowId, {windowId, event});
}

bool EventRouter::SendInput(int windowId, const UserInput& input) {
  State& state = TheState();
  std::lock_guard guard(state.mutex);
  QueuedItem item{windowId, input};
  const auto owner = state.threadOfWindow.find(windowId);
  if (owner == state.threadOfWindow.end()) return false;
  const ThreadQueue& queue = state.threads[owner->second];
  // Covered means a dialog is showing or a later window is open on the same thread. With windows 3
  // and 5 opened in that order, a click for 3 is refused while a resize for 3 is queued.
  const bool covered = queue.dialogsShown > 0 || (!queue.windows.empty() && queue.windows.back().id != windowId);
  if (covered && IsBlockable(item)) return false;
  return Push(state, windowId, std::move(item));
}

void EventRouter::BeginDialog(int thread) {
  State& state = TheState();
  std::lock_guard guard(state.mutex);
  const auto found = state.threads.find(thread);
  // A thread without an entry has no window to block, so nothing is counted; EndDialog in turn
  // ignores a missing entry or a zero count.
  if (found == state.threads.end()) return;
  // A count rather than a flag, so nested dialogs keep the windows blocked until the outermost one
  // ends.
  ++found->second.dialogsShown;
}

void EventRouter::EndDialog(int thread) {
  State& state = TheState();
  std::lock_guard guard(state.mutex);
  const auto found = state.threads.find(thread);
  if (found == state.threads.end() || found->second.dialogsShown == 0) return;
  --found->second.dialogsShown;
}

std::optional<QueuedItem> EventRouter::Take(int thread, int windowId) {
  State& state = TheState();
  std::lock_guard guard(state.mutex);
  const auto found = state.threads.find(thread);
  if (found == state.threads.end()) return std::nullopt;
  return PopFor(found->second, windowId);
}

std::optional<QueuedItem> EventRouter::Wait(int thread, int windowId,
                                            std::optional<std::chrono::steady_clock::time_point> until) {
  State& state = TheState();
  std::unique_lock guard(state.mutex);
  for (;;) {
    // Looked up afresh each round, since the mutex was released during the wait and the map may
    // have changed.
    ThreadQueue& queue = state.threads[thread];  // stays while its window is open
    // Checked before waiting, so an item queued earlier is returned at once, even when `until` has
    // already passed.
    if (auto item = PopFor(queue, windowId)) return item;
    if (until) {
      if (queue.arrived.wait_until(guard, *until) == std::cv_status::timeout) {
        // An item may have been queued just as the time ran out, so the queue is checked once
        // more; nullopt means the time passed with nothing for this window.
        return PopFor(state.threads[thread], windowId);
      }
    } else {
      // May wake without cause or for another window's item; the loop then checks and waits again.
      queue.arrived.wait(guard);
    }
  }
}

std::vector<Window*> EventRouter::WindowsOf(int thread) {
  State& state = TheState();
  std::lock_guard guard(state.mutex);
  // A copy, so the caller can walk it after the mutex is released, even while windows open or
  // close. The pointers do not own the windows.
  std::vector<Window*> windows;
  const auto found = state.threads.find(thread);
  if (found == state.threads.end()) return windows;
  for (const OpenWindow& open : found->second.windows) windows.push_back(open.window);
  return windows;
}

std::vector<int> EventRouter::MdiChildrenOutside(int thread) {
  State& state = TheState();
  std::lock_guard guard(state.mutex);
  std::vector<int> ids;
  for (const auto& [number, queue] : state.threads) {
    if (number == thread) continue;
    for (const OpenWindow& open : queue.windows) {
      // Ids stay usable after the mutex is released: PostToWindow returns false for a window
      // closed in the meantime.
      if (open.kind == WindowKind::MdiChild) ids.push_back(open.id);
    }
  }
  return ids;
}

}  // namespace platform::windows
