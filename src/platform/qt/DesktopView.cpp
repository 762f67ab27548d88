/*
 * Carries window changes to the Desktop, which lives on the thread that made the view. Each
 * override copies its arguments into a lambda, and Queue posts it as an event. Qt runs events that
 * one thread posts to one receiver in posting order, so an opening runs before the changes queued
 * after it.
 */
#include "platform/qt/DesktopView.h"

#include <QApplication>
#include <QThread>
#include <stdexcept>

#include "platform/qt/ImageMeasure.h"
#include "platform/system/DragFullWindows.h"
#include "platform/windows/ImageControl.h"

namespace platform::qt {

namespace win = platform::windows;

DesktopView::DesktopView() {
  if (QApplication::instance() == nullptr || QThread::currentThread() != QApplication::instance()->thread()) {
    throw std::logic_error("the desktop view is made on the desktop's thread, after the QApplication");
  }
  desktop_ = new Desktop();
  RememberScreen();
  win::SetImageMeasure(MeasureImage);
  Desktop* desktop = desktop_;
  system::SetDragFullWindowsListener([desktop](bool on) {
    QMetaObject::invokeMethod(desktop, [desktop, on] { desktop->SetDragFullWindows(on); }, Qt::QueuedConnection);
  });
}

DesktopView::~DesktopView() {
  // The hooks go first: the listener holds a bare pointer to the Desktop that is deleted below.
  system::SetDragFullWindowsListener({});
  win::SetImageMeasure(nullptr);
  // A QObject may not be deleted directly from a foreign thread; deleteLater leaves it to the
  // Desktop's own event loop, behind the changes already posted.
  if (QApplication::instance() != nullptr && QThread::currentThread() == desktop_->thread()) delete desktop_;
  else desktop_->deleteLater();
}

template <class Change>
void DesktopView::Queue(Change change) {
  // The lambda keeps the Desktop pointer instead of `this`, so a change still waiting in the queue
  // does not reach into a destroyed view.
  Desktop* desktop = desktop_;
  QMetaObject::invokeMethod(desktop, [desktop, change = std::move(change)] { change(*desktop); },
                            Qt::QueuedConnection);
}

void DesktopView::WindowOpened(const win::WindowSnapshot& snapshot) {
  Queue([snapshot](Desktop& desktop) { desktop.OpenWindow(snapshot); });
}

void DesktopView::WindowChanged(const win::WindowState& state) {
  Queue([state](Desktop& desktop) { desktop.ChangeWindow(state); });
}

void DesktopView::ControlChanged(int windowId, const win::ControlState& state) {
  Queue([windowId, state](Desktop& desktop) { desktop.ChangeControl(windowId, state); });
}

void DesktopView::ControlCreated(int windowId, const win::ControlState& state) {
  Queue([windowId, state](Desktop& desktop) { desktop.CreateControl(windowId, state); });
}

void DesktopView::ControlDestroyed(int windowId, int controlId) {
  Queue([windowId, controlId](Desktop& desktop) { desktop.DestroyControl(windowId, controlId); });
}

void DesktopView::WindowClosed(int windowId) {
  Queue([windowId](Desktop& desktop) { desktop.CloseWindow(windowId); });
}

void DesktopView::RunStandardAction(int windowId, win::StandardAction action) {
  Queue([windowId, action](Desktop& desktop) { desktop.RunStandardAction(windowId, action); });
}

// The kind of sound is ignored: each one becomes the same beep, made on the desktop's thread.
void DesktopView::Play(win::Sound) {
  Queue([](Desktop&) { QApplication::beep(); });
}

}  // namespace platform::qt
