// The desktop: every open window of the model as a WindowMirror, on the desktop's (Qt's)
// thread. DesktopView queues the model's changes to it; it places MDI children inside the
// frame's client area as they open, carries out the standard actions of the frame's menus
// (tile and cascade that keep fixed-size children whole, arrange icons, help), lists the MDI
// child windows in a window-list menu, tells the model which MDI child became active, and
// keeps the drag-full-windows option for the MDI children.
#pragma once

#include <QMdiArea>
#include <QMenu>
#include <QObject>
#include <map>
#include <memory>
#include <optional>

#include "platform/qt/WindowMirror.h"
#include "platform/windows/Definition.h"
#include "platform/windows/Snapshot.h"

namespace platform::qt {

class Desktop : public QObject {
 public:
  Desktop();
  ~Desktop() override;

  void OpenWindow(const windows::WindowSnapshot& snapshot);
  void ChangeWindow(const windows::WindowState& state);
  void ChangeControl(int windowId, const windows::ControlState& state);
  void CreateControl(int windowId, const windows::ControlState& state);
  void DestroyControl(int windowId, int controlId);
  void CloseWindow(int windowId);
  void RunStandardAction(int windowId, windows::StandardAction action);

  void SetDragFullWindows(bool on);
  bool DragFullWindows() const { return dragFullWindows_; }

  // Asks the program to end as closing the frame does; before the frame has opened, the frame
  // is asked as soon as it opens. Without a frame every open window is asked to close.
  void RequestClose();

  WindowMirror* Mirror(int windowId) const;
  WindowMirror* FrameMirror() const;
  QMdiArea* MdiArea() const;
  // The desktop window of a window (top-level window or MDI sub-window); nullptr when none.
  QWidget* WindowWidget(int windowId) const;
  // The top-level window of a runtime thread opened last; nullptr when it has none.
  QWidget* TopLevelOf(int thread) const;
  // The window whose place the dialogs of a runtime thread open over: its window opened last
  // (an MDI child too), else the frame; nullptr when neither is open.
  QWidget* DialogPlaceOf(int thread) const;
  // The window that dialogs of a runtime thread belong to, and whether they are modal to it (a
  // top-level window of that thread); otherwise the frame, without modality.
  QWidget* DialogOwner(int thread, bool* modal) const;

  // Dialogs and boxes are marked with the runtime thread they answer, in the order they open.
  void MarkDialog(QWidget& dialog, int thread);
  // The runtime thread of the window the user is at: the active window's (a box's or dialog's
  // own thread, the frame's active MDI child's), or while none is active the one that was last;
  // 0 for a window not of the program's.
  int ThreadInUse() const;
  // Whether a box of this thread is work the user is doing, and so may take the keyboard: the
  // thread's window (or box) is the one in use, or the user started the thread and its window
  // has not opened yet.
  bool UserIsAt(int thread) const;
  // What takes the activation of a window that takes no input: the topmost box or dialog of its
  // thread, else the thread's top-level window opened on top of it; nullptr when nothing covers it.
  QWidget* CoverOf(const WindowMirror& window) const;

  void FillWindowList(QMenu* menu);

  // Places an MDI child that opens: at `wanted` (pixels of the client area) moved inside the
  // area, or else at the next step of a cascade over the children already open.
  void PlaceChild(QMdiSubWindow& sub, std::optional<QPoint> wanted) const;

 private:
  void Tile(QMdiArea& area);
  void Cascade(QMdiArea& area);
  void SubWindowActivated(QMdiSubWindow* sub);
  void TrackFocus();
  int ThreadOf(QWidget* window) const;
  WindowMirror* LastOf(int thread) const;
  void ArrangeIcons();
  void ShowHelp(windows::StandardAction action);

  std::map<int, std::unique_ptr<WindowMirror>> mirrors_;  // by window id
  int frameId_ = 0;
  int lastActivated_ = 0;
  int threadLastInUse_ = 0;
  int dialogsOpened_ = 0;
  bool dragFullWindows_ = true;
  bool closeRequested_ = false;
};

// What the help items show: the program has no help file.
QString HelpText(windows::StandardAction action);

}  // namespace platform::qt
