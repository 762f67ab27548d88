/*
 * Turns Qt's close, activation, key and resize events into WindowListener calls. A close is
 * refused and only reported until AllowClose has been called, so the listener decides when the
 * window goes. The sub-window also swallows mouse events on its border when it isn't resizable,
 * before Qt can act on them.
 */
#include "platform/qt/WindowWidgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <algorithm>

#include "platform/qt/KeyCodes.h"

namespace platform::qt {

void WindowBody::closeEvent(QCloseEvent* event) {
  if (closeAllowed_) return event->accept();
  event->ignore();
  listener_.UserClose();
}

void WindowBody::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  // ActivationChange also comes when activation is lost, and a body inside a sub-window is no
  // window of its own; both are filtered out.
  if (event->type() == QEvent::ActivationChange && isWindow() && isActiveWindow()) listener_.UserActivated();
}

void WindowBody::keyPressEvent(QKeyEvent* event) {
  const int key = VirtualKey(event->key());
  // Zero means the key has no code to report, so Qt handles it.
  if (key == 0) return QMainWindow::keyPressEvent(event);
  listener_.UserKey(key);
}

MdiChild::MdiChild(WindowListener& listener) : listener_(listener) {
  // Qt sets the menu's items up as it opens it; they are trimmed after that.
  if (QMenu* menu = systemMenu()) QObject::connect(menu, &QMenu::aboutToShow, this, [this] { TrimSystemMenu(); });
}

void MdiChild::TrimSystemMenu() {
  QMenu* menu = systemMenu();
  if (menu == nullptr) return;
  const QString size = QMdiSubWindow::tr("&Size");
  const QString stayOnTop = QMdiSubWindow::tr("Stay on &Top");
  for (QAction* action : menu->actions()) {
    // Both texts are looked up in Qt's own translation context, so they match in a translated menu
    // too.
    if (action->text() == stayOnTop || (!resizable_ && action->text() == size)) action->setVisible(false);
  }
}

bool MdiChild::OnSizingBorder(QPointF at) const {
  if (isMaximized() || isMinimized()) return false;
  // At least one pixel counts as border, even if the style reports 0. With a border of 4, a 200 by
  // 100 window has its inside from 4 to 196 and 4 to 96, so (2, 50) is on the border.
  const int border = std::max(1, style()->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, this));
  const QRectF inner = QRectF(rect()).adjusted(border, border, -border, -border);
  return !inner.contains(at);
}

void MdiChild::mousePressEvent(QMouseEvent* event) {
  if (!resizable_ && OnSizingBorder(event->position())) return event->accept();
  QMdiSubWindow::mousePressEvent(event);
}

void MdiChild::mouseMoveEvent(QMouseEvent* event) {
  // Only hovering is stopped here; moves with a button held reach Qt, so a drag under way goes on
  // across the border.
  if (!resizable_ && event->buttons() == Qt::NoButton && OnSizingBorder(event->position())) {
    unsetCursor();
    return event->accept();
  }
  QMdiSubWindow::mouseMoveEvent(event);
}

void MdiChild::mouseDoubleClickEvent(QMouseEvent* event) {
  if (!resizable_ && OnSizingBorder(event->position())) return event->accept();
  QMdiSubWindow::mouseDoubleClickEvent(event);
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
