#include "platform/qt/WindowWidgets.h"

#include <QCloseEvent>
#include <QKeyEvent>

#include "platform/qt/KeyCodes.h"

namespace platform::qt {

void WindowBody::closeEvent(QCloseEvent* event) {
  if (closeAllowed_) return event->accept();
  event->ignore();
  listener_.UserClose();
}

void WindowBody::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()) listener_.UserActivated();
}

void WindowBody::keyPressEvent(QKeyEvent* event) {
  const int key = VirtualKey(event->key());
  if (key == 0) return QMainWindow::keyPressEvent(event);
  listener_.UserKey(key);
}

void MdiChild::closeEvent(QCloseEvent* event) {
  if (closeAllowed_) return QMdiSubWindow::closeEvent(event);
  event->ignore();
  listener_.UserClose();
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  listener_.ClientResized();
}

}  // namespace platform::qt
