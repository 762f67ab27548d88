// The widgets that hold a mirrored window: its body (a QMainWindow with the menu bar, toolbar,
// client area and status bar), the MDI sub-window around the body of an MDI child, and the
// client area in which the controls are placed. They report what the user does to the window
// itself (closing it, activating it, resizing it, a key no control took) to their listener,
// and leave it to the model: a close box asks the model, which closes the window in its time.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QWidget>

namespace platform::qt {

class WindowListener {
 public:
  virtual ~WindowListener() = default;
  virtual void UserClose() = 0;
  virtual void UserActivated() = 0;
  virtual void ClientResized() = 0;
  virtual void UserKey(int virtualKey) = 0;
};

class WindowBody : public QMainWindow {
 public:
  explicit WindowBody(WindowListener& listener) : listener_(listener) {}
  // The model closes the window: the close goes through.
  void AllowClose() { closeAllowed_ = true; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  WindowListener& listener_;
  bool closeAllowed_ = false;
};

// An MDI child. One without a sizing border offers no resizing: no resize cursor or outline
// at its edges, no Size in its system menu. Qt's extra "Stay on Top" is never offered.
class MdiChild : public QMdiSubWindow {
 public:
  explicit MdiChild(WindowListener& listener);
  void AllowClose() { closeAllowed_ = true; }
  void SetResizable(bool resizable) { resizable_ = resizable; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  // On the border, where Qt would start resizing.
  bool OnSizingBorder(QPointF at) const;
  void TrimSystemMenu();

  WindowListener& listener_;
  bool closeAllowed_ = false;
  bool resizable_ = true;
};

// The client area: it asks for the size the window's definition gives it.
class ClientArea : public QWidget {
 public:
  explicit ClientArea(WindowListener& listener) : listener_(listener) {}
  void SetWanted(QSize size) {
    wanted_ = size;
    updateGeometry();
  }
  QSize sizeHint() const override { return wanted_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  WindowListener& listener_;
  QSize wanted_{320, 200};
};

}  // namespace platform::qt
