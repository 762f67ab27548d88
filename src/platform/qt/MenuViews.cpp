// Views of the menu bar's controls and the toolbar: menus (QMenu), items (QAction, with check
// marks for check items) and separators; a highlighted menu or item shows its status message in
// status zone 1, and a window-list menu ends with the open MDI child windows. The toolbar is a
// strip above the client area whose controls are placed relative to it.
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

#include "platform/qt/ControlView.h"
#include "platform/qt/ProgramText.h"
#include "platform/qt/StandardViews.h"

namespace platform::qt {

namespace {

namespace win = platform::windows;

class MenuView;

// The menu that a menu's child goes into; nullptr at the top of the menu bar.
MenuView* HoldingMenu(ControlContext& context, const win::ControlState& state);

class MenuView : public ControlView {
 public:
  MenuView(ControlContext& context, const win::ControlState& state) : ControlView(context, state) {
    // The parent's view has to exist already, as it is looked up by id here; if it is not found,
    // the menu lands on the menu bar.
    MenuView* holder = HoldingMenu(context, state);
    QWidget* parent = holder != nullptr ? static_cast<QWidget*>(holder->Menu()) : context.MenuBar();
    menu_ = new QMenu(parent);
    menu_->setObjectName(state.use.empty() ? QStringLiteral("menu%1").arg(state.id) : FromProgram(state.use));
    if (holder != nullptr) holder->Menu()->addMenu(menu_);
    else context.MenuBar()->addMenu(menu_);
    const bool topLevel = holder == nullptr;
    // The signal comes before each opening, so the window list is filled afresh every time the
    // menu is shown.
    QObject::connect(menu_, &QMenu::aboutToShow, menu_, [this] {
      Context().ShowMenuMessage(FromProgram(State().msg));
      if (State().HasFlag("window-list")) Context().FillWindowList(menu_);
    });
    // Closing a submenu leaves its parent menu open, so only a menu directly on the bar ends the
    // status message.
    QObject::connect(menu_, &QMenu::aboutToHide, menu_, [this, topLevel] {
      if (topLevel) Context().EndMenuMessage();
    });
  }
  // A submenu is a Qt child of its parent menu and may be deleted with it. The QPointer is null by
  // then, and deleting null does nothing.
  ~MenuView() override { delete menu_.data(); }

  QMenu* Menu() const { return menu_; }

  void ApplyUsable(bool shown, bool enabled) override {
    if (!menu_) return;
    // The entry in the bar or parent menu is the menu's action, so that is what gets hidden; the
    // QMenu itself is a popup, visible only while open.
    menu_->menuAction()->setVisible(shown);
    menu_->setEnabled(enabled);
  }

 protected:
  void Update(const win::ControlState&, bool) override {
    if (menu_) menu_->setTitle(FromProgram(State().text));
  }

 private:
  QPointer<QMenu> menu_;
};

// Defined after MenuView because dynamic_cast needs the complete class. A parent that is missing
// or is not a menu gives nullptr.
MenuView* HoldingMenu(ControlContext& context, const win::ControlState& state) {
  return dynamic_cast<MenuView*>(context.ViewById(state.parentId));
}

class ItemView : public ControlView {
 public:
  ItemView(ControlContext& context, const win::ControlState& state) : ControlView(context, state) {
    MenuView* holder = HoldingMenu(context, state);
    // An item outside a menu gets no action, and for that reason the methods below test action_
    // before using it.
    if (holder == nullptr || holder->Menu() == nullptr) return;
    action_ = holder->Menu()->addAction(QString());
    action_->setObjectName(state.use.empty() ? QStringLiteral("item%1").arg(state.id) : FromProgram(state.use));
    QObject::connect(action_, &QAction::hovered, action_,
                     [this] { Context().ShowMenuMessage(FromProgram(State().msg)); });
    QObject::connect(action_, &QAction::triggered, action_, [this] {
      // Qt has already flipped a checkable action when this signal arrives. Putting the model's
      // mark back keeps the two in step until the next Update brings the new state.
      action_->setChecked(State().checked);  // the model toggles the mark
      // The item's own number takes precedence; the standard Close action is sent just for items
      // numbered 0.
      if (State().number != 0) Context().Send(win::UserInput::Choose(State().number));
      else if (State().action == win::StandardAction::Close) Context().Send(win::UserInput::Close());
    });
  }
  ~ItemView() override { delete action_.data(); }

  void ApplyUsable(bool shown, bool enabled) override {
    if (!action_) return;
    action_->setVisible(shown);
    action_->setEnabled(enabled);
  }

 protected:
  void Update(const win::ControlState&, bool) override {
    if (!action_) return;
    const win::ControlState& now = State();
    action_->setText(FromProgram(now.text));
    action_->setCheckable(now.checkItem);
    // The mark is set after the checkable flag because Qt ignores setChecked on an action that is
    // not checkable.
    action_->setChecked(now.checkItem && now.checked);
  }

 private:
  QPointer<QAction> action_;
};

class SeparatorView : public ControlView {
 public:
  SeparatorView(ControlContext& context, const win::ControlState& state) : ControlView(context, state) {
    MenuView* holder = HoldingMenu(context, state);
    // Without a holding menu the pointer stays null and the view does nothing.
    if (holder != nullptr && holder->Menu() != nullptr) separator_ = holder->Menu()->addSeparator();
  }
  ~SeparatorView() override { delete separator_.data(); }

  void ApplyUsable(bool shown, bool) override {
    if (separator_) separator_->setVisible(shown);
  }

 protected:
  void Update(const win::ControlState&, bool) override {}

 private:
  QPointer<QAction> separator_;
};

class ToolbarView : public ControlView {
 public:
  // The strip starts without a parent; addWidget hands it to the toolbar, which then deletes it
  // along with itself.
  ToolbarView(ControlContext& context, const win::ControlState& state)
      : ControlView(context, state), bar_(context.AddToolBar()), strip_(new QWidget()) {
    bar_->setObjectName(state.use.empty() ? QStringLiteral("toolbar%1").arg(state.id) : FromProgram(state.use));
    bar_->setMovable(false);
    bar_->setFloatable(false);
    bar_->addWidget(strip_);
  }
  ~ToolbarView() override { delete bar_.data(); }

  // Controls of the toolbar become children of the strip, so their positions count from its top
  // left corner.
  QWidget* HolderWidget() const override { return strip_; }

  void ApplyUsable(bool shown, bool enabled) override {
    if (!bar_) return;
    bar_->setVisible(shown);
    bar_->setEnabled(enabled);
  }

 protected:
  void Update(const win::ControlState& before, bool first) override {
    // Sized on the first update and afterwards only when the placement changes.
    if (!strip_ || (!first && before.at == State().at)) return;
    const win::Placement& at = State().at;
    // A missing width sets no minimum, while a missing height falls back to 24 pixels so that the
    // strip does not collapse.
    strip_->setMinimumSize(at.width ? PixelsX(*at.width) : 0, at.height ? PixelsY(*at.height) : 24);
  }

 private:
  QPointer<QToolBar> bar_;
  QPointer<QWidget> strip_;
};

// One factory for the view classes here. The lambda names its return type because make_unique
// yields a pointer to View, not to ControlView.
template <class View>
ControlViewFactory Factory() {
  return [](ControlContext& context, const win::ControlState& state) -> std::unique_ptr<ControlView> {
    return std::make_unique<View>(context, state);
  };
}

}  // namespace

void RegisterMenuViews() {
  RegisterControlView("menu", Factory<MenuView>());
  RegisterControlView("item", Factory<ItemView>());
  RegisterControlView("separator", Factory<SeparatorView>());
  RegisterControlView("toolbar", Factory<ToolbarView>());
}

}  // namespace platform::qt
