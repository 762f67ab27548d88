#include "platform/qt/WindowMirror.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <QToolBar>
#include <algorithm>

#include "platform/qt/Desktop.h"
#include "platform/qt/DialogPlacement.h"
#include "platform/qt/KeyCodes.h"
#include "platform/qt/ProgramIcons.h"
#include "platform/qt/ProgramText.h"
#include "platform/windows/ControlKind.h"
#include "platform/windows/Event.h"
#include "platform/windows/WindowView.h"

namespace platform::qt {

namespace win = platform::windows;

namespace {

bool Contains(const std::vector<int>& codes, int code) {
  return std::find(codes.begin(), codes.end(), code) != codes.end();
}

bool Focusable(const win::ControlState& state) {
  const win::ControlKind* kind = win::FindControlKind(state.kind);
  return kind != nullptr && kind->focusable;
}

Qt::WindowFlags FrameFlags(const win::WindowState& state) {
  Qt::WindowFlags flags = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
  if (state.systemMenu) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (state.minBox) flags |= Qt::WindowMinimizeButtonHint;
  if (state.maxBox) flags |= Qt::WindowMaximizeButtonHint;
  return flags;
}

}  // namespace

WindowMirror::WindowMirror(Desktop& desktop, const win::WindowSnapshot& snapshot)
    : desktop_(desktop), state_(snapshot.window), font_(qt::WindowFont(state_.font)), base_(BaseOf(font_)) {
  BuildShell();
  for (const win::ControlState& control : snapshot.controls) MakeView(control);
  LinkBuddies();
  for (int id : order_) ApplyUsable(*views_.at(id));
  ApplyLook();
  ApplyGeometry(true);
  ApplyFocus();
}

// The widgets belong to the window's body (Qt's parent tree); the views only point at them. So
// the mirror stops listening first, then the widget tree goes in one piece, and the views last,
// with nothing left to delete. Deleting a widget sends focus, hide and leave events: none of
// them may reach a mirror half torn down.
WindowMirror::~WindowMirror() {
  tearingDown_ = true;
  for (const QPointer<QWidget>& watched : watched_) {
    if (watched) watched->removeEventFilter(this);
  }
  KeepOpenDialogs();
  if (sub_) {
    sub_->AllowClose();
    delete sub_.data();
  } else if (body_) {
    body_->AllowClose();
    delete body_.data();
  }
  views_.clear();
}

// A dialog whose owner goes (the window closes while one of its thread's dialogs is up) stays
// open above the frame: only the user answers it, never its owner's deletion.
void WindowMirror::KeepOpenDialogs() {
  QWidget* outer = Outer();
  if (outer == nullptr) return;
  WindowMirror* frame = desktop_.FrameMirror();
  QWidget* keeper = frame != nullptr && frame != this ? frame->Body() : nullptr;
  for (QDialog* dialog : outer->findChildren<QDialog*>()) {
    if (!dialog->isWindow()) continue;
    const bool shown = dialog->isVisible();
    dialog->setParent(keeper, dialog->windowFlags());
    if (shown) dialog->show();
  }
}

QWidget* WindowMirror::Outer() const {
  if (sub_) return sub_;
  if (body_ && body_->isWindow()) return body_;
  return nullptr;
}

// ---- building ----

void WindowMirror::BuildShell() {
  body_ = new WindowBody(*this);
  body_->setObjectName(FromProgram(state_.name));
  body_->setProperty("q4window", state_.id);
  body_->setFont(font_);
  if (state_.kind == win::WindowKind::AppFrame) {
    mdiArea_ = new QMdiArea(body_);
    mdiArea_->setObjectName(QStringLiteral("mdiArea"));
    mdiArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    mdiArea_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    body_->setCentralWidget(mdiArea_);
  } else {
    client_ = new ClientArea(*this);
    client_->setObjectName(QStringLiteral("client"));
    body_->setCentralWidget(client_);
  }
  BuildStatusBar();

  QMdiArea* area = desktop_.MdiArea();
  if (state_.kind == win::WindowKind::MdiChild && area != nullptr) {
    sub_ = new MdiChild(*this);
    sub_->SetResizable(state_.resizable);
    sub_->setObjectName(FromProgram(state_.name));
    sub_->setWidget(body_);
    sub_->setWindowFlags(Qt::SubWindow | FrameFlags(state_));
    area->addSubWindow(sub_);
    SetDragFullWindows(desktop_.DragFullWindows());
  } else {
    // A window that a thread opens over its own window is that window's dialog: transient for
    // it, so that it stays above it, and placed over it.
    owner_ = desktop_.TopLevelOf(state_.thread);
    const bool dialog = owner_ != nullptr || !state_.systemMenu;
    body_->setParent(owner_, (dialog ? Qt::Dialog : Qt::Window) | FrameFlags(state_));
    if (state_.modal) body_->setWindowModality(Qt::ApplicationModal);
  }
}

void WindowMirror::BuildStatusBar() {
  if (state_.statusZones.empty()) return;
  QStatusBar* bar = body_->statusBar();
  bar->setSizeGripEnabled(state_.resizable);
  bool stretched = false;
  for (std::size_t i = 0; i < state_.statusZones.size(); ++i) {
    const int width = state_.statusZones[i];
    auto* zone = new QLabel(bar);
    zone->setObjectName(QStringLiteral("zone%1").arg(i + 1));
    zone->setFrameShape(QFrame::Panel);
    zone->setFrameShadow(QFrame::Sunken);
    zone->setTextFormat(Qt::PlainText);
    if (width > 0) zone->setFixedWidth(ToPixelsX(width, base_));
    // The first zone that takes what is left carries the menu messages; the zones after it keep
    // their place at the right while a message shows.
    if (stretched) {
      bar->addPermanentWidget(zone, width == 0 ? 1 : 0);
    } else {
      bar->addWidget(zone, width == 0 ? 1 : 0);
      stretched = width == 0;
    }
    zones_.push_back(zone);
  }
}

ControlView& WindowMirror::MakeView(const win::ControlState& state) {
  std::unique_ptr<ControlView> made = MakeControlView(*this, state);
  ControlView& view = *made;
  views_[state.id] = std::move(made);
  order_.push_back(state.id);
  ControlView* holder = ViewById(state.parentId);
  if (holder != nullptr) holder->AddChild(view);
  view.Apply(state);
  if (holder != nullptr) holder->ChildChanged(view);
  return view;
}

// Each prompt's buddy is the next control that can take the focus.
void WindowMirror::LinkBuddies() {
  ControlView* next = nullptr;
  for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
    ControlView& view = *views_.at(*it);
    view.FollowedBy(next);
    if (Focusable(view.State())) next = &view;
  }
}

void WindowMirror::Show() {
  QWidget* outer = Outer();
  if (outer == nullptr) return;
  if (sub_ && !state_.at.x && !state_.at.y) desktop_.PlaceChild(*sub_, std::nullopt);
  if (state_.maximized) outer->showMaximized();
  else outer->show();
  shown_ = true;
  if (!reportedSize_ && client_) reportedSize_ = ClientUnits();
  ApplyFocus();
}

// ---- the model's changes ----

void WindowMirror::ApplyWindow(const win::WindowState& state) {
  const win::WindowState before = state_;
  state_ = state;
  ApplyLook();
  if (!(before.at == state_.at)) ApplyGeometry(false);
  if (before.maximized != state_.maximized && shown_ && Outer() != nullptr) {
    if (state_.maximized) Outer()->showMaximized();
    else Outer()->showNormal();
  }
  if (before.selections != state_.selections) ApplyFocus(true);
  else if (before.focus != state_.focus) ApplyFocus();
}

void WindowMirror::ApplyLook() {
  QWidget* outer = Outer();
  if (outer == nullptr) return;
  outer->setWindowTitle(FromProgram(state_.caption));
  const QIcon icon = IconFor(state_.icon);
  if (!icon.isNull()) outer->setWindowIcon(icon);
  if (client_) {
    const std::optional<QColor> color = ColorFromRef(state_.color);
    client_->setAutoFillBackground(color.has_value());
    QPalette palette = client_->palette();
    palette.setColor(QPalette::Window, color.value_or(body_->palette().color(QPalette::Window)));
    client_->setPalette(palette);
    client_->setMinimumSize(ToPixelsX(state_.minWidth, base_), ToPixelsY(state_.minHeight, base_));
  }
  for (std::size_t i = 1; i < zones_.size() && i < state_.statusTexts.size(); ++i) {
    if (zones_[i]) zones_[i]->setText(FromProgram(state_.statusTexts[i]));
  }
  ShowZoneOne();
}

// The toolbar lies inside the window's area, as the model counts it: the window's height
// takes in the height the definition gives its toolbar.
int WindowMirror::ToolbarUnits() const {
  int units = 0;
  for (const auto& [id, view] : views_) {
    const win::ControlState& control = view->State();
    if (control.kind == "toolbar" && !control.hidden) units += control.at.height.value_or(0);
  }
  return units;
}

QSize WindowMirror::ClientUnits() const {
  return QSize(ToUnitsX(client_->width(), base_), ToUnitsY(client_->height(), base_) + ToolbarUnits());
}

QSize WindowMirror::WantedClientSize() const {
  const win::Placement& at = state_.at;
  QRect children;
  for (const auto& [id, view] : views_) {
    if (view->Widget() != nullptr && view->Widget()->parentWidget() == client_) children |= view->Widget()->geometry();
  }
  const QSize fallback = children.isValid() ? QSize(children.right() + 8, children.bottom() + 8) : QSize(320, 200);
  return QSize(at.width ? ToPixelsX(*at.width, base_) : fallback.width(),
               at.height ? ToPixelsY(std::max(0, *at.height - ToolbarUnits()), base_) : fallback.height());
}

void WindowMirror::ApplyGeometry(bool first) {
  QWidget* outer = Outer();
  if (outer == nullptr) return;
  applyingGeometry_ = true;
  const win::Placement& at = state_.at;
  const std::optional<QSize> modelSize =
      at.width && at.height ? std::optional<QSize>(QSize(*at.width, *at.height)) : std::nullopt;
  if (client_) {
    const QSize wanted = WantedClientSize();
    client_->SetWanted(wanted);
    if (first) {
      if (sub_) {
        body_->resize(body_->sizeHint());
        sub_->resize(sub_->sizeHint());
      } else {
        body_->resize(body_->sizeHint());
        if (!at.x && !at.y) PlaceOver(*body_, owner_);
      }
      if (!state_.resizable && !state_.maximized) outer->setFixedSize(outer->size());
    } else if (modelSize && !EchoOfReport(*modelSize) && modelSize != reportedSize_ && !outer->isMaximized()) {
      const QSize size = outer->size() + (wanted - client_->size());
      if (!state_.resizable) outer->setFixedSize(size);
      else outer->resize(size);
    }
  } else if (first) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size = modelSize ? QSize(ToPixelsX(modelSize->width(), base_), ToPixelsY(modelSize->height(), base_))
                                 : QSize(screen.width() * 4 / 5, screen.height() * 4 / 5);
    body_->resize(size);
    body_->move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
  }
  if (modelSize) reportedSize_ = modelSize;
  if (at.x || at.y) {
    const QPoint wanted(at.x ? ToPixelsX(*at.x, base_) : outer->x(), at.y ? ToPixelsY(*at.y, base_) : outer->y());
    if (sub_) desktop_.PlaceChild(*sub_, wanted);
    else outer->move(wanted);
  }
  applyingGeometry_ = false;
}

// The model answers each reported size with a state that holds it; one that comes while the
// window is sizing on (the window system maximising it, say) is no request to go back.
bool WindowMirror::EchoOfReport(QSize units) {
  const auto found = std::find(sentSizes_.begin(), sentSizes_.end(), units);
  if (found == sentSizes_.end()) return false;
  sentSizes_.erase(sentSizes_.begin(), found + 1);
  return true;
}

void WindowMirror::ApplyFocus(bool selectText) {
  ControlView* view = ViewById(state_.focus);
  QWidget* widget = view != nullptr ? view->FocusWidget() : nullptr;
  if (widget == nullptr) return;
  settingFocus_ = true;
  widget->setFocus(Qt::OtherFocusReason);
  settingFocus_ = false;
  // An entry the program selects has its text selected, ready to be typed over.
  if (!selectText) return;
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) edit->selectAll();
  else if (auto* spin = qobject_cast<QAbstractSpinBox*>(widget)) spin->selectAll();
}

void WindowMirror::ApplyControl(const win::ControlState& state) {
  ControlView* view = ViewById(state.id);
  if (view == nullptr) return;
  view->Apply(state);
  if (ControlView* holder = ViewById(state.parentId)) holder->ChildChanged(*view);
  ApplyUsable(*view);
  ApplyUsableBelow(*view);
}

void WindowMirror::AddControl(const win::ControlState& state) {
  if (ViewById(state.id) != nullptr) return;
  ApplyUsable(MakeView(state));
}

// The view leaves the map before its widget goes, so that the widget's last events find no view.
void WindowMirror::RemoveControl(int controlId) {
  const auto found = views_.find(controlId);
  if (found == views_.end()) return;
  std::unique_ptr<ControlView> removed = std::move(found->second);
  views_.erase(found);
  order_.erase(std::remove(order_.begin(), order_.end(), controlId), order_.end());
  if (ControlView* holder = ViewById(removed->State().parentId)) holder->RemoveChild(*removed);
  removed.reset();
}

// Shown when it and everything that holds it shows; usable when none of them is disabled.
void WindowMirror::ApplyUsable(ControlView& view) {
  bool shown = !view.State().hidden;
  bool enabled = !view.State().disabled;
  const ControlView* child = &view;
  for (ControlView* holder = ViewById(child->State().parentId); holder != nullptr;
       holder = ViewById(holder->State().parentId)) {
    shown = shown && !holder->State().hidden && holder->ShowsChild(*child);
    enabled = enabled && !holder->State().disabled;
    child = holder;
  }
  view.ApplyUsable(shown, enabled);
}

void WindowMirror::ApplyUsableBelow(ControlView& view) {
  for (ControlView* child : view.Children()) {
    ApplyUsable(*child);
    ApplyUsableBelow(*child);
  }
}

void WindowMirror::SetDragFullWindows(bool on) {
  if (!sub_) return;
  sub_->setOption(QMdiSubWindow::RubberBandMove, !on);
  sub_->setOption(QMdiSubWindow::RubberBandResize, !on);
}

// ---- status zone 1 ----

bool WindowMirror::SetMessage(Message layer, std::optional<QString> message) {
  if (zones_.empty()) return false;
  (layer == Message::Menu ? menuMessage_ : focusMessage_) = std::move(message);
  ShowZoneOne();
  return true;
}

void WindowMirror::ShowZoneOne() {
  if (zones_.empty() || !zones_[0]) return;
  if (menuMessage_) zones_[0]->setText(*menuMessage_);
  else if (focusMessage_) zones_[0]->setText(*focusMessage_);
  else zones_[0]->setText(state_.statusTexts.empty() ? QString() : FromProgram(state_.statusTexts[0]));
}

void WindowMirror::RouteMessage(Message layer, std::optional<QString> message) {
  if (SetMessage(layer, message)) return;
  WindowMirror* frame = desktop_.FrameMirror();
  if (frame != nullptr && frame != this) frame->SetMessage(layer, std::move(message));
}

void WindowMirror::ShowMenuMessage(const QString& message) { RouteMessage(Message::Menu, message); }
void WindowMirror::EndMenuMessage() { RouteMessage(Message::Menu, std::nullopt); }

// ---- ControlContext ----

QWidget* WindowMirror::HolderFor(const win::ControlState& state) {
  for (ControlView* holder = ViewById(state.parentId); holder != nullptr; holder = ViewById(holder->State().parentId)) {
    if (QWidget* widget = holder->HolderWidget()) return widget;
  }
  if (client_) return client_;
  return body_;
}

QRect WindowMirror::ClientRect() const { return client_ ? client_->rect() : QRect(); }

namespace {

// Input that runs a command of the window's procedure: what the focused control holds must
// reach the model before it, as it does when a click moves the focus.
bool RunsCommand(win::UserInput::Kind kind) {
  using Kind = win::UserInput::Kind;
  return kind == Kind::Choose || kind == Kind::SelectRow || kind == Kind::SelectTab || kind == Kind::Key ||
         kind == Kind::Click || kind == Kind::Close;
}

// The mirror and the control of a widget: the nearest ancestors that carry their ids.
int ControlIdOf(const QWidget* widget) {
  for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
    const QVariant id = at->property("q4control");
    if (id.isValid()) return id.toInt();
    if (at->property("q4window").isValid()) return 0;
  }
  return 0;
}

int WindowIdOf(const QWidget* widget) {
  for (const QWidget* at = widget; at != nullptr; at = at->parentWidget()) {
    const QVariant id = at->property("q4window");
    if (id.isValid()) return id.toInt();
  }
  return 0;
}

}  // namespace

void WindowMirror::Send(const win::UserInput& input) {
  if (RunsCommand(input.kind)) CommitFocusedInput();
  win::UserInput sent = input;
  if (input.kind == win::UserInput::Kind::Type) sent.value = CarryFocusMove(input.field);
  if (win::SendInput(state_.id, sent)) return;
  // Not taken (the window has a dialog open, or is closing): what the user typed goes.
  carriedFocus_ = 0;
  for (const auto& [id, view] : views_) {
    if (view->State().number == input.field && input.field != 0) view->RevertInput();
  }
}

// The control whose text is about to go out hands it in: the one with the focus, in whichever
// window it lies (a frame's menu may run while an MDI child's entry holds the focus).
void WindowMirror::CommitFocusedInput() {
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr) return;
  WindowMirror* owner = desktop_.Mirror(WindowIdOf(focused));
  if (owner == nullptr || owner->tearingDown_) return;
  if (ControlView* view = owner->ViewById(ControlIdOf(focused))) view->CommitPending();
}

// Text handed in as the focus leaves for another control carries that move, so that the model
// moves its focus only once the text is taken; the move's own FocusIn is then not reported.
int WindowMirror::CarryFocusMove(int field) {
  carriedFocus_ = 0;
  QWidget* focused = QApplication::focusWidget();
  if (focused == nullptr || WindowIdOf(focused) != state_.id) return 0;
  ControlView* view = ViewById(ControlIdOf(focused));
  if (view == nullptr || view->State().number == field || view->State().number == 0 || !Focusable(view->State()))
    return 0;
  carriedFocus_ = view->State().number;
  return carriedFocus_;
}

ControlView* WindowMirror::ViewById(int id) {
  if (id == 0) return nullptr;
  const auto found = views_.find(id);
  return found == views_.end() ? nullptr : found->second.get();
}

QMenuBar* WindowMirror::MenuBar() { return body_->menuBar(); }

QToolBar* WindowMirror::AddToolBar() {
  auto* bar = new QToolBar(body_);
  body_->addToolBar(Qt::TopToolBarArea, bar);
  return bar;
}

void WindowMirror::FillWindowList(QMenu* menu) { desktop_.FillWindowList(menu); }

void WindowMirror::Watch(QWidget* widget, int controlId) {
  widget->setProperty("q4control", controlId);
  widget->installEventFilter(this);
  std::erase_if(watched_, [](const QPointer<QWidget>& kept) { return kept.isNull(); });
  watched_.emplace_back(widget);
}

bool WindowMirror::eventFilter(QObject* watched, QEvent* event) {
  if (tearingDown_) return false;
  const QVariant id = watched->property("q4control");
  ControlView* view = id.isValid() ? ViewById(id.toInt()) : nullptr;
  if (view == nullptr) return false;
  const win::ControlState& control = view->State();
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      const int code = MouseButtonCode(static_cast<QMouseEvent*>(event)->button());
      if (code != 0 && Contains(control.alertKeys, code)) Send(win::UserInput::Click(control.number, code));
      return false;
    }
    case QEvent::KeyPress: {
      const int key = VirtualKey(static_cast<QKeyEvent*>(event)->key());
      return key != 0 && KeyForModel(key, control.number);
    }
    case QEvent::FocusIn: {
      const QString message = FromProgram(control.msg);
      RouteMessage(Message::Focus, message.isEmpty() ? std::nullopt : std::optional<QString>(message));
      // Only the user moves the focus for the model: by mouse, Tab or a control's key.
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      const bool byUser = reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
                          reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
      const bool carried = carriedFocus_ != 0 && carriedFocus_ == control.number;
      carriedFocus_ = 0;
      if (carried) return false;
      if (byUser && !settingFocus_ && control.id != state_.focus && control.number != 0 && Focusable(control))
        Send(win::UserInput::Focus(control.number));
      return false;
    }
    default:
      return false;
  }
}

// A window's alert key goes to the model at once; a key that chooses a control (Enter for the
// default button) goes after the focused widget has had it, so that an entry hands in its text
// first.
bool WindowMirror::KeyForModel(int key, int field) {
  if (Contains(state_.alertKeys, key)) {
    Send(win::UserInput::Key(key, field));
    return true;
  }
  const bool chooses = std::any_of(views_.begin(), views_.end(), [key](const auto& entry) {
    const win::ControlState& state = entry.second->State();
    return state.chooseKey == key || (key == win::keys::kEnter && state.HasFlag("default"));
  });
  if (chooses) QTimer::singleShot(0, this, [this, key, field] { Send(win::UserInput::Key(key, field)); });
  return false;
}

// ---- WindowListener ----

void WindowMirror::UserClose() {
  if (!tearingDown_) Send(win::UserInput::Close());
}

void WindowMirror::UserActivated() {
  if (tearingDown_) return;
  // A window under its own dialog or box takes no input; as on Windows, activating it (a click
  // on it) activates what covers it, so the keys go where they are answered.
  if (IsTopLevel()) {
    if (QWidget* cover = desktop_.CoverOf(*this)) {
      cover->raise();
      cover->activateWindow();
      return;
    }
  }
  Send(win::UserInput::Activate());
}

void WindowMirror::ClientResized() {
  if (tearingDown_) return;
  for (const auto& [id, view] : views_) view->ClientResized();
  if (!shown_ || applyingGeometry_ || !client_) return;
  const QSize units = ClientUnits();
  if (reportedSize_ == units) return;
  reportedSize_ = units;
  sentSizes_.push_back(units);
  Send(win::UserInput::Resize(units.width(), units.height()));
}

void WindowMirror::UserKey(int virtualKey) {
  if (!tearingDown_) (void)KeyForModel(virtualKey, 0);
}

}  // namespace platform::qt
