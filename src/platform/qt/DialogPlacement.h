// Where a dialog opens: centred over the window it belongs to (an MDI child counts with its
// place on the screen), kept on the screen that window is on.
#pragma once

#include <QRect>
#include <QWidget>

namespace platform::qt {

// The rectangle a window covers on the screen: a top-level window's frame, an MDI child's
// sub-window; the available screen when there is no window.
QRect ScreenArea(const QWidget* window);

// A rectangle of `size` centred over `over`, moved onto `screen` where it would leave it (its
// top left corner first).
QRect CentredOver(QSize size, const QRect& over, const QRect& screen);

// Places the dialog over `owner` as it is shown, once its size is known: a dialog opened from
// an MDI child opens over that child, not over the middle of the frame.
void PlaceOverOnShow(QWidget& dialog, QWidget* owner);

// Moves the top-level `window`, at its present size, to the centre of `owner` (of the screen
// when there is none), before it is shown; the window system then takes the place as given.
void PlaceOver(QWidget& window, const QWidget* owner);

}  // namespace platform::qt
