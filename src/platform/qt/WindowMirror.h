// One window of the model as it shows on the desktop: the application frame (a QMainWindow
// around a QMdiArea), an MDI child (a QMdiSubWindow in the frame's area; a top-level window
// while no frame is open) or a plain window (top-level, maximised when its definition says so).
//
// The mirror lives on the desktop's thread and follows the states the model sends it; what the
// user does goes back as UserInput through SendInput. Positions and sizes are dialog units of
// the window's font.
#pragma once

#include <QLabel>
#include <QMdiArea>
#include <QObject>
#include <QPointer>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/qt/ControlView.h"
#include "platform/qt/DialogUnits.h"
#include "platform/qt/WindowWidgets.h"
#include "platform/windows/Snapshot.h"

namespace platform::qt {

class Desktop;

class WindowMirror : public QObject, private ControlContext, private WindowListener {
 public:
  WindowMirror(Desktop& desktop, const windows::WindowSnapshot& snapshot);
  ~WindowMirror() override;

  int Id() const { return state_.id; }
  const windows::WindowState& State() const { return state_; }
  // The desktop window: the top-level window, or the MDI sub-window; nullptr once it is gone
  // (an MDI child goes with the frame that held it).
  QWidget* Outer() const;
  QMdiSubWindow* SubWindow() const { return sub_; }
  QMainWindow* Body() const { return body_; }
  // The frame's MDI area; nullptr for other windows.
  QMdiArea* MdiArea() const { return mdiArea_; }
  bool IsTopLevel() const { return sub_ == nullptr; }

  void Show();
  void ApplyWindow(const windows::WindowState& state);
  void ApplyControl(const windows::ControlState& state);
  void AddControl(const windows::ControlState& state);
  void RemoveControl(int controlId);
  // MDI children: moved and sized as outlines while full-window dragging is off.
  void SetDragFullWindows(bool on);
  // Status zone 1 shows, over the model's text, the message of the highlighted menu item or,
  // failing that, of the control with the focus; nullopt ends one. False for a window without
  // a status bar (its messages go to the frame's).
  enum class Message { Menu, Focus };
  bool SetMessage(Message layer, std::optional<QString> message);
  // The model's first answer to the window's activation.
  void Activated() { UserActivated(); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // ControlContext
  QWidget* HolderFor(const windows::ControlState& state) override;
  DialogBase Base() const override { return base_; }
  const QFont& WindowFont() const override { return font_; }
  QRect ClientRect() const override;
  void Send(const windows::UserInput& input) override;
  ControlView* ViewById(int id) override;
  QMenuBar* MenuBar() override;
  QToolBar* AddToolBar() override;
  void ShowMenuMessage(const QString& message) override;
  void EndMenuMessage() override;
  void RouteMessage(Message layer, std::optional<QString> message);
  void FillWindowList(QMenu* menu) override;
  void Watch(QWidget* widget, int controlId) override;
  // WindowListener
  void UserClose() override;
  void UserActivated() override;
  void ClientResized() override;
  void UserKey(int virtualKey) override;

  void BuildShell();
  void BuildStatusBar();
  void ShowZoneOne();
  ControlView& MakeView(const windows::ControlState& state);
  void ApplyUsable(ControlView& view);
  void ApplyUsableBelow(ControlView& view);
  void LinkBuddies();
  void ApplyFocus(bool selectText = false);
  void ApplyGeometry(bool first);
  void ApplyLook();
  QSize WantedClientSize() const;
  int ToolbarUnits() const;
  QSize ClientUnits() const;
  bool EchoOfReport(QSize units);
  bool KeyForModel(int key, int field);
  void KeepOpenDialogs();
  void CommitFocusedInput();
  int CarryFocusMove(int field);

  Desktop& desktop_;
  windows::WindowState state_;
  QFont font_;
  DialogBase base_;
  QPointer<WindowBody> body_;
  QPointer<MdiChild> sub_;
  QPointer<QMdiArea> mdiArea_;
  QPointer<QWidget> owner_;  // the window a top-level window is a dialog of
  QPointer<ClientArea> client_;
  std::vector<QPointer<QLabel>> zones_;
  std::optional<QString> menuMessage_;
  std::optional<QString> focusMessage_;
  std::map<int, std::unique_ptr<ControlView>> views_;  // by control id
  std::vector<int> order_;                             // ids in the model's order
  std::optional<QSize> reportedSize_;                  // dialog units the model knows
  std::vector<QPointer<QWidget>> watched_;            // widgets this mirror filters
  int carriedFocus_ = 0;                              // a focus move sent with typed text
  bool tearingDown_ = false;                          // in the destructor: no more listening
  std::deque<QSize> sentSizes_;                        // reported, not yet answered
  bool shown_ = false;
  bool settingFocus_ = false;
  bool applyingGeometry_ = false;
};

}  // namespace platform::qt
