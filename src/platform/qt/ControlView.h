// The desktop side of one control: a view that mirrors a ControlState as widgets (or menu
// actions) and turns what the user does to them into UserInput for the window's model.
//
// Views are made through a registry, kind name to factory, so a new control kind is one more
// registration and the window's code never switches on kinds. They live on the desktop's
// thread; each one is told every new state of its control and never calls the model: input
// goes out through the context (ControlContext::Send), which hands it to SendInput. A view keeps
// the model's state on screen: a check box the user clicks shows the model's mark until the
// model answers with the new one.
#pragma once

#include <QFont>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/DialogUnits.h"
#include "platform/windows/Snapshot.h"
#include "platform/windows/UserInput.h"

class QMenu;
class QMenuBar;
class QToolBar;

namespace platform::qt {

class ControlView;

// What a control's view needs of the window that shows it.
class ControlContext {
 public:
  virtual ~ControlContext() = default;
  // The widget a control's widget lies in: the client area, or a toolbar it stands in.
  virtual QWidget* HolderFor(const windows::ControlState& state) = 0;
  virtual DialogBase Base() const = 0;
  virtual const QFont& WindowFont() const = 0;
  virtual QRect ClientRect() const = 0;
  virtual void Send(const windows::UserInput& input) = 0;
  virtual ControlView* ViewById(int id) = 0;
  // The window's menu bar (made on first use) and a new toolbar.
  virtual QMenuBar* MenuBar() = 0;
  virtual QToolBar* AddToolBar() = 0;
  // A highlighted menu or menu item's status message in status zone 1, and its end.
  virtual void ShowMenuMessage(const QString& message) = 0;
  virtual void EndMenuMessage() = 0;
  // Lists the open MDI child windows at the end of a window-list menu.
  virtual void FillWindowList(QMenu* menu) = 0;
  // Watches a control's widgets for the mouse, keys and focus that the model wants to hear of.
  virtual void Watch(QWidget* widget, int controlId) = 0;
};

class ControlView {
 public:
  ControlView(ControlContext& context, const windows::ControlState& state);
  virtual ~ControlView();
  ControlView(const ControlView&) = delete;
  ControlView& operator=(const ControlView&) = delete;

  const windows::ControlState& State() const { return state_; }
  int Id() const { return state_.id; }

  // The control's new state (also its first, right after it is made).
  void Apply(const windows::ControlState& state);
  // Whether it shows and can be used, taking what holds it into account (a tab not in front,
  // a hidden group, a disabled menu).
  virtual void ApplyUsable(bool shown, bool enabled);
  // The window's client area changed its size.
  virtual void ClientResized() {}
  // The control that comes next in the window and can take the focus (a prompt's buddy).
  virtual void FollowedBy(ControlView* next) {}

  // Text typed but not yet handed in goes to the model now (a command is about to run).
  virtual void CommitPending() {}
  // The model did not take the user's input: the control shows the model's state again.
  virtual void RevertInput() {}

  // The widget that stands for the control; nullptr for kinds without one (menus, tabs).
  QWidget* Widget() const { return widget_; }
  // The widget that takes the focus for it (a prompt's buddy, the focus the model sets).
  virtual QWidget* FocusWidget() const { return widget_; }

  // Controls held by this one (radios in an option, tabs in a sheet), in definition order.
  void AddChild(ControlView& child);
  void RemoveChild(ControlView& child);
  const std::vector<ControlView*>& Children() const { return children_; }
  // A child's state changed.
  virtual void ChildChanged(ControlView& child) {}
  // Whether a child shows while this one shows (a sheet shows the controls of its front tab).
  virtual bool ShowsChild(const ControlView& child) const { return true; }
  // The widget that the widgets of the controls it holds lie in (a toolbar's strip); nullptr
  // for kinds whose controls lie in the client area with window coordinates.
  virtual QWidget* HolderWidget() const { return nullptr; }

 protected:
  // The kind's own properties; `first` on the first state.
  virtual void Update(const windows::ControlState& before, bool first) = 0;
  virtual void ChildrenChanged() {}

  ControlContext& Context() const { return context_; }
  // Makes `widget` the control's widget: named after the control, placed in its holder, watched.
  void Adopt(QWidget* widget);
  // The control's rectangle in its holder, in pixels; parts left to the engine from `hint`.
  virtual QRect Rectangle(QSize hint) const;
  // Places the widget at the control's rectangle (its size hint where the size is default).
  void Place();
  QFont ControlFont() const;
  int PixelsX(int units) const { return ToPixelsX(units, context_.Base()); }
  int PixelsY(int units) const { return ToPixelsY(units, context_.Base()); }

 private:
  void ApplyCommon(const windows::ControlState& before, bool first);

  ControlContext& context_;
  windows::ControlState state_;
  bool applied_ = false;
  QPointer<QWidget> widget_;
  std::vector<ControlView*> children_;
};

using ControlViewFactory =
    std::function<std::unique_ptr<ControlView>(ControlContext&, const windows::ControlState&)>;

// Adds a kind's view, or replaces the view of the same kind.
void RegisterControlView(const std::string& kind, ControlViewFactory factory);
// The view of the control's kind; kinds without a registered view get one that shows nothing.
std::unique_ptr<ControlView> MakeControlView(ControlContext& context, const windows::ControlState& state);

// The views this desktop brings; called once by the registry before its first use.
void RegisterStandardControlViews();

// Qt's alignment of a justification (decimal aligns right).
Qt::Alignment AlignmentOf(const windows::Justification& justify);

}  // namespace platform::qt
