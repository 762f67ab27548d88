// The desktop's dialog service: message boxes, the print, font, file and folder dialogs and
// popup menus, shown by Qt.
//
// A runtime thread calls it with the runtime lock given up. The dialog is made and opened on the
// desktop's thread without blocking Qt's event loop (QDialog::open, QMenu::popup), and the
// calling thread waits until the user has answered; so several threads can show dialogs at
// once and the other windows keep working. A dialog is modal to the calling thread's own
// top-level window; the dialogs of MDI children and of threads without a window stand above
// the frame without blocking it. Either way a dialog opens centred over the window that asked
// for it (an MDI child included), and a message box is wide enough for its caption. A box takes
// the keyboard only when the user is at its thread's work (Desktop::UserIsAt); a box of
// background work waits to be clicked.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

#include "platform/windows/DialogService.h"

namespace platform::qt {

class Desktop;

class DesktopDialogs : public windows::DialogService {
 public:
  // `desktop` lives on the desktop's thread for as long as the service is in use.
  explicit DesktopDialogs(Desktop& desktop);

  int Message(const windows::MessageRequest& request) override;
  windows::PrintDialogAnswer PrintDialog(const windows::PrintDialogRequest& request) override;
  windows::FontDialogAnswer FontDialog(const windows::FontDialogRequest& request) override;
  std::optional<std::string> FileDialog(const windows::FileDialogRequest& request) override;
  std::optional<std::string> FolderDialog(const windows::FolderDialogRequest& request) override;
  int PopupMenu(const windows::PopupMenuRequest& request) override;

  // On the desktop's thread: closes every open dialog as its Cancel (or close box) would, so
  // that the threads waiting for them go on (the program is asked to end).
  void DismissAll();

 private:
  // The owner of the calling thread's dialogs; runs on the desktop's thread.
  QWidget* Owner(int thread, bool* modal) const;
  // Keeps an opened dialog for DismissAll and marks it with the thread it answers (0: none).
  void Opened(QWidget* dialog, int thread);

  Desktop& desktop_;
  std::vector<QPointer<QWidget>> open_;  // desktop's thread only
};

// The width a message box needs for its caption to show whole in the title bar.
int CaptionWidth(const QString& caption);

// The escape answer of a box: Cancel, else No, else OK, else its default button; what a box
// closed without a button (its close box, Escape, DismissAll) answers.
int EscapeAnswer(const windows::MessageRequest& request);

}  // namespace platform::qt
