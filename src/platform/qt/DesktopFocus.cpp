// Where the user is: which runtime thread's window has the keyboard, whether a box of a thread
// may take it, and where the activation of a window that takes no input goes.
#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWindow>

#include "platform/qt/Desktop.h"
#include "platform/runtime/Runtime.h"

namespace platform::qt {

namespace {

constexpr const char* kDialogThread = "q4thread";
constexpr const char* kDialogOrder = "q4dialogorder";

}  // namespace

void Desktop::MarkDialog(QWidget& dialog, int thread) {
  dialog.setProperty(kDialogThread, thread);
  dialog.setProperty(kDialogOrder, ++dialogsOpened_);
}

int Desktop::ThreadOf(QWidget* window) const {
  if (window == nullptr) return 0;
  const QVariant dialogThread = window->property(kDialogThread);
  if (dialogThread.isValid()) return dialogThread.toInt();
  if (auto* frame = qobject_cast<QMainWindow*>(window); frame != nullptr) {
    if (auto* area = qobject_cast<QMdiArea*>(frame->centralWidget()); area != nullptr && area->activeSubWindow()) {
      window = area->activeSubWindow()->widget();
    }
  }
  const QVariant id = window != nullptr ? window->property("q4window") : QVariant();
  const WindowMirror* mirror = id.isValid() ? Mirror(id.toInt()) : nullptr;
  return mirror != nullptr ? mirror->State().thread : 0;
}

void Desktop::TrackFocus() {
  auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
  if (app == nullptr) return;
  // While no window has the focus (a box has just closed and the window system has not yet
  // given its window the focus back), the thread whose window had it last is still in use.
  QObject::connect(app, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focused) {
    if (focused == nullptr) return;
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->windowHandle() == focused) {
        threadLastInUse_ = ThreadOf(window);
        return;
      }
    }
  });
}

int Desktop::ThreadInUse() const {
  QWidget* active = QApplication::activeWindow();
  return active != nullptr ? ThreadOf(active) : threadLastInUse_;
}

bool Desktop::UserIsAt(int thread) const {
  if (thread != 0 && thread == ThreadInUse()) return true;
  // A thread the user has just started from a menu or a button, before its window opens.
  return LastOf(thread) == nullptr && runtime::StartedByUser(thread);
}

QWidget* Desktop::CoverOf(const WindowMirror& window) const {
  const int thread = window.State().thread;
  QWidget* topmost = nullptr;
  int order = 0;
  for (QWidget* dialog : QApplication::topLevelWidgets()) {
    if (!dialog->isVisible() || dialog->property(kDialogThread).toInt() != thread) continue;
    const int opened = dialog->property(kDialogOrder).toInt();
    if (opened > order) {
      order = opened;
      topmost = dialog;
    }
  }
  if (topmost != nullptr) return topmost;
  // An MDI child of the thread opened later lies inside the frame and blocks nothing.
  WindowMirror* last = LastOf(thread);
  return last != nullptr && last != &window && last->IsTopLevel() ? last->Outer() : nullptr;
}

}  // namespace platform::qt
