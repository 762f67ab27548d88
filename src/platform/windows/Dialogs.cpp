/*
 * Turns a program's request for a message box, dialog or popup menu into a call on the installed
 * DialogService. Each Show function fetches the service first, and a missing one raises
 * std::logic_error before anything is shown. It then makes the call through WithLockGivenUp, which
 * marks the calling thread as showing a dialog and releases the runtime lock until the answer is
 * back. The service sits in one mutex-guarded slot shared by the whole process.
 */
#include "platform/windows/Dialogs.h"

#include <mutex>
#include <optional>
#include <stdexcept>

#include "platform/runtime/Runtime.h"
#include "platform/windows/EventRouter.h"

namespace platform::windows {

namespace {

struct ServiceSlot {
  std::mutex mutex;
  std::shared_ptr<DialogService> service;
};

ServiceSlot& TheSlot() {
  // Allocated once and never freed, so a thread that asks for the service while the process exits
  // still finds the mutex alive.
  static auto* slot = new ServiceSlot();
  return *slot;
}

std::shared_ptr<DialogService> RequireService() {
  // The caller gets its own shared_ptr, so a SetDialogService during an open dialog cannot destroy
  // the service in use.
  auto service = CurrentDialogService();
  if (!service) throw std::logic_error("a dialog was to be shown, but no dialog service is set");
  return service;
}

// While a thread shows a dialog, its windows take no input.
class DialogShown {
 public:
  DialogShown() : thread_(runtime::CurrentThread()) {
    if (thread_ != 0) EventRouter::Instance().BeginDialog(thread_);
  }
  ~DialogShown() {
    if (thread_ != 0) EventRouter::Instance().EndDialog(thread_);
  }
  DialogShown(const DialogShown&) = delete;
  DialogShown& operator=(const DialogShown&) = delete;

 private:
  int thread_;
};

// Runs `show` with the runtime lock given up, when the caller holds it.
template <class Show>
auto WithLockGivenUp(Show show) {
  // Declared before `unlocked`, so it is destroyed after it: on return or exception the lock comes
  // back first, and only then does the thread's window take input again.
  DialogShown shown;
  std::optional<runtime::Unlocked> unlocked;
  if (runtime::HoldsLock()) unlocked.emplace();
  return show();
}

// Returns the lowest bit set, testing 1, 2, 4 and so on up to kCancel: a set of 2 + 4 gives 2. A
// set with none of these bits gives kOk.
int FirstButton(int buttonSet) {
  for (int button = 1; button <= buttons::kCancel; button <<= 1) {
    if (buttonSet & button) return button;
  }
  return buttons::kOk;
}

}  // namespace

void SetDialogService(std::shared_ptr<DialogService> service) {
  std::lock_guard guard(TheSlot().mutex);
  TheSlot().service = std::move(service);
}

std::shared_ptr<DialogService> CurrentDialogService() {
  std::lock_guard guard(TheSlot().mutex);
  return TheSlot().service;
}

int ShowMessage(std::string_view text, std::string_view caption, MessageIcon icon, int buttonSet, int defaultButton) {
  // Owned copies of both texts, made while the runtime lock is still held; the service reads only
  // these once other threads run.
  MessageRequest request{std::string(text), std::string(caption), icon, buttonSet,
                         defaultButton != 0 ? defaultButton : FirstButton(buttonSet)};
  auto service = RequireService();
  return WithLockGivenUp([&] { return service->Message(request); });
}

void HaltWithMessage(std::string_view text) {
  ShowMessage(text, "Halt", MessageIcon::Stop, buttons::kOk, buttons::kOk);
  runtime::Halt();
}

PrintDialogAnswer ShowPrintDialog(const PrintDialogRequest& request) {
  auto service = RequireService();
  return WithLockGivenUp([&] { return service->PrintDialog(request); });
}

FontDialogAnswer ShowFontDialog(const FontDialogRequest& request) {
  auto service = RequireService();
  return WithLockGivenUp([&] { return service->FontDialog(request); });
}

std::optional<std::string> ShowFileDialog(const FileDialogRequest& request) {
  auto service = RequireService();
  return WithLockGivenUp([&] { return service->FileDialog(request); });
}

std::optional<std::string> ShowFolderDialog(const FolderDialogRequest& request) {
  auto service = RequireService();
  return WithLockGivenUp([&] { return service->FolderDialog(request); });
}

std::vector<PopupItem> ParsePopupItems(std::string_view items) {
  std::vector<PopupItem> parsed;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = items.find('|', start);
    const std::string_view item = items.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start);
    PopupItem entry;
    // A lone '-' must be tested before the prefixes, or it would become an unchecked item with
    // empty text. "+Bold|-|-Plain" gives a checked Bold, a separator and an unchecked Plain.
    if (item == "-") {
      entry.separator = true;
    } else if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
      entry.checked = item[0] == '+';
      entry.text = std::string(item.substr(1));
    } else {
      entry.text = std::string(item);
    }
    parsed.push_back(std::move(entry));
    // The test follows the push, so the last piece counts too: "A|" gives two entries, and an
    // empty string gives one with empty text.
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return parsed;
}

int ShowPopupMenu(std::string_view items) {
  PopupMenuRequest request{ParsePopupItems(items)};
  auto service = RequireService();
  return WithLockGivenUp([&] { return service->PopupMenu(request); });
}

}  // namespace platform::windows
