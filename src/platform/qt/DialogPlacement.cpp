/*
 * Works out where a dialog goes and moves it there. PlaceOverOnShow leaves an event filter on the
 * dialog, which calls PlaceOver at the first show; that takes the owner's rectangle from
 * ScreenArea and fits the dialog with CentredOver.
 */
#include "platform/qt/DialogPlacement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <algorithm>

namespace platform::qt {

namespace {

// Places its dialog at the first show, before the window system maps it, then goes.
class PlacerOnShow : public QObject {
 public:
  // The dialog is the parent, so a placer whose dialog is never shown is destroyed with it.
  PlacerOnShow(QWidget& dialog, QWidget* owner) : QObject(&dialog), owner_(owner) { dialog.installEventFilter(this); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Show || !watched->isWidgetType()) return false;
    PlaceOver(*static_cast<QWidget*>(watched), owner_.data());
    // Works once only, so a later show keeps the place the user gave the dialog. The filter is
    // still running here, hence deleteLater.
    watched->removeEventFilter(this);
    deleteLater();
    return false;
  }

 private:
  QPointer<QWidget> owner_;
};

QRect AvailableScreen(const QWidget* window) {
  QScreen* screen = window != nullptr ? window->screen() : nullptr;
  if (screen == nullptr) screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

}  // namespace

QRect ScreenArea(const QWidget* window) {
  if (window == nullptr) return AvailableScreen(nullptr);
  if (window->isWindow()) return window->frameGeometry();
  const QWidget* parent = window->parentWidget();
  // A child's pos() is relative to its parent, so the parent maps it to the screen.
  return QRect(parent != nullptr ? parent->mapToGlobal(window->pos()) : window->pos(), window->size());
}

QRect CentredOver(QSize size, const QRect& over, const QRect& screen) {
  QRect placed(QPoint(0, 0), size);
  placed.moveCenter(over.center());
  // QRect::right() is the last column inside, hence the + 1. On a screen 0 to 1919, a 400 wide
  // dialog centred on 1850 would start at 1651 and is moved to 1520. The outer max wins for a
  // dialog wider than the screen, which keeps its left edge visible.
  const int x = std::max(screen.left(), std::min(placed.x(), screen.right() + 1 - size.width()));
  const int y = std::max(screen.top(), std::min(placed.y(), screen.bottom() + 1 - size.height()));
  placed.moveTopLeft(QPoint(x, y));
  return placed;
}

void PlaceOverOnShow(QWidget& dialog, QWidget* owner) { new PlacerOnShow(dialog, owner); }

void PlaceOver(QWidget& window, const QWidget* owner) {
  const QRect over = owner != nullptr ? ScreenArea(owner) : AvailableScreen(&window);
  window.move(CentredOver(window.size(), over, AvailableScreen(owner != nullptr ? owner : &window)).topLeft());
}

}  // namespace platform::qt
