/*
 * Holds the open windows of the model as mirrors, keyed by window id, and passes each change on to
 * the mirror it concerns. The first application frame to open supplies the MDI area that tiling,
 * cascading, icon arranging and the window list work on; without a frame these do nothing. The ids
 * of the frame and of the child activated last are kept beside the map and reset when their window
 * closes. The lookups near the end choose, from the same map, which window a thread's dialogs
 * belong to and open over.
 */
#include "platform/qt/Desktop.h"

#include <QActionGroup>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QScreen>
#include <vector>

#include "platform/qt/MdiArrangement.h"

#include "platform/qt/ProgramText.h"
#include "platform/system/DragFullWindows.h"
#include "platform/windows/WindowView.h"

namespace platform::qt {

namespace win = platform::windows;

namespace {

// Items that the window-list menu adds after the definition's own.
constexpr const char* kWindowListItem = "q4windowlist";

}  // namespace

QString HelpText(win::StandardAction action) {
  if (action == win::StandardAction::HelpOnHelp) {
    return QStringLiteral("This program has no help file. The Help menu shows a short note about it; "
                          "see the README for how the spooler works.");
  }
  return QStringLiteral("Quorvant Q4.xx1 Print Spooler: drop job files into a spooler's folder; "
                        "see the README for more.");
}

Desktop::Desktop() : dragFullWindows_(system::DragFullWindows()) { TrackFocus(); }

Desktop::~Desktop() {
  // Sub-windows that go away make the area report new activations; without the disconnect,
  // SubWindowActivated would walk the map while it is being emptied.
  if (QMdiArea* area = MdiArea()) area->disconnect(this);
  // Children first: an MDI child's widgets go with the frame's area.
  for (auto it = mirrors_.begin(); it != mirrors_.end();) {
    if (it->first != frameId_) it = mirrors_.erase(it);
    else ++it;
  }
  mirrors_.clear();
}

void Desktop::OpenWindow(const win::WindowSnapshot& snapshot) {
  // A second opening of the same id is ignored, and the mirror already there stays.
  if (mirrors_.count(snapshot.window.id) != 0) return;
  auto mirror = std::make_unique<WindowMirror>(*this, snapshot);
  WindowMirror& opened = *mirror;
  // Stored before Show, so that whatever looks the window up while it is being shown finds it.
  mirrors_[snapshot.window.id] = std::move(mirror);
  // Only the first frame counts; a later one opens as a window but does not take over the MDI
  // area.
  if (snapshot.window.kind == win::WindowKind::AppFrame && frameId_ == 0) {
    frameId_ = snapshot.window.id;
    QObject::connect(opened.MdiArea(), &QMdiArea::subWindowActivated, this,
                     [this](QMdiSubWindow* sub) { SubWindowActivated(sub); });
  }
  opened.Show();
  // Delivers a close request that came before the frame existed. The flag is cleared first, so the
  // request is put to the frame once.
  if (closeRequested_ && snapshot.window.id == frameId_) {
    closeRequested_ = false;
    (void)win::AskToClose(frameId_);
  }
}

// A change for an id that is not in the map is dropped, here and in the three methods that follow.
void Desktop::ChangeWindow(const win::WindowState& state) {
  if (WindowMirror* mirror = Mirror(state.id)) mirror->ApplyWindow(state);
}

void Desktop::ChangeControl(int windowId, const win::ControlState& state) {
  if (WindowMirror* mirror = Mirror(windowId)) mirror->ApplyControl(state);
}

void Desktop::CreateControl(int windowId, const win::ControlState& state) {
  if (WindowMirror* mirror = Mirror(windowId)) mirror->AddControl(state);
}

void Desktop::DestroyControl(int windowId, int controlId) {
  if (WindowMirror* mirror = Mirror(windowId)) mirror->RemoveControl(controlId);
}

void Desktop::CloseWindow(int windowId) {
  const auto found = mirrors_.find(windowId);
  if (found == mirrors_.end()) return;
  // The mirror leaves the map and the remembered ids are reset before it is destroyed, so signals
  // sent by its dying widgets cannot reach it through Mirror or FrameMirror.
  std::unique_ptr<WindowMirror> closing = std::move(found->second);
  mirrors_.erase(found);
  if (windowId == frameId_) frameId_ = 0;
  if (windowId == lastActivated_) lastActivated_ = 0;
  closing.reset();
}

void Desktop::RunStandardAction(int, win::StandardAction action) {
  QMdiArea* area = MdiArea();
  switch (action) {
    case win::StandardAction::Tile:
      if (area != nullptr) Tile(*area);
      return;
    case win::StandardAction::Cascade:
      if (area != nullptr) Cascade(*area);
      return;
    case win::StandardAction::Arrange:
      ArrangeIcons();
      return;
    case win::StandardAction::HelpContents:
    case win::StandardAction::HelpSearch:
    case win::StandardAction::HelpOnHelp:
      ShowHelp(action);
      return;
    default:
      return;
  }
}

namespace {

// A sub-window without a sizing border has its size fixed.
bool FixedSize(const QMdiSubWindow& sub) { return sub.minimumSize() == sub.maximumSize(); }

// The step of a cascade: the height of a sub-window's title bar.
int CascadeStep(const QList<QMdiSubWindow*>& subs) {
  // Takes the first sub-window that reports a top margin; when none does, or the list is empty,
  // the step is 24 pixels.
  for (const QMdiSubWindow* sub : subs) {
    if (sub->contentsMargins().top() > 0) return sub->contentsMargins().top();
  }
  return 24;
}

// The children that Tile and Cascade arrange: shown and not minimised, a maximised one
// restored first.
QList<QMdiSubWindow*> Arranged(QMdiArea& area, QMdiArea::WindowOrder order) {
  QList<QMdiSubWindow*> subs;
  for (QMdiSubWindow* sub : area.subWindowList(order)) {
    if (sub->isHidden() || sub->isMinimized()) continue;
    // Restored here, before ShapesOf reads the sizes, so that the layout works with the normal
    // size and not the maximised one.
    if (sub->isMaximized()) sub->showNormal();
    subs.push_back(sub);
  }
  return subs;
}

std::vector<MdiChildShape> ShapesOf(const QList<QMdiSubWindow*>& subs) {
  std::vector<MdiChildShape> shapes;
  for (const QMdiSubWindow* sub : subs) shapes.push_back({sub->size(), FixedSize(*sub)});
  return shapes;
}

}  // namespace

void Desktop::Tile(QMdiArea& area) {
  const QList<QMdiSubWindow*> subs = Arranged(area, QMdiArea::CreationOrder);
  const std::vector<QRect> places = TileLayout(area.viewport()->size(), ShapesOf(subs));
  // Places are matched to children by index, so the layout must return one rectangle for each
  // shape, in the order given.
  for (qsizetype i = 0; i < subs.size(); ++i) subs[i]->setGeometry(places[static_cast<std::size_t>(i)]);
}

// From the bottom of the stack to its top, so that the active child stays in front.
void Desktop::Cascade(QMdiArea& area) {
  const QList<QMdiSubWindow*> subs = Arranged(area, QMdiArea::StackingOrder);
  const std::vector<QRect> places = CascadeLayout(area.viewport()->size(), ShapesOf(subs), CascadeStep(subs));
  for (qsizetype i = 0; i < subs.size(); ++i) {
    subs[i]->setGeometry(places[static_cast<std::size_t>(i)]);
    // Raising each child in turn, lowest first, rebuilds the stacking order they had; the last one
    // raised is the one that was on top.
    subs[i]->raise();
  }
}

void Desktop::PlaceChild(QMdiSubWindow& sub, std::optional<QPoint> wanted) const {
  QMdiArea* area = sub.mdiArea();
  if (area == nullptr) return;
  const QSize room = area->viewport()->size();
  if (wanted) {
    // The wanted corner is only a wish: the whole rectangle, at the child's present size, is
    // fitted to the room and its new corner used.
    sub.move(MovedInside(QRect(*wanted, sub.size()), room).topLeft());
    return;
  }
  QList<QMdiSubWindow*> others;
  for (QMdiSubWindow* open : area->subWindowList(QMdiArea::CreationOrder)) {
    // The new child is left out here and added once below, whether or not the area lists it
    // already.
    if (open != &sub && !open->isHidden()) others.push_back(open);
  }
  // Added last so that its title bar can give the step even when it is the only child. Its index
  // is then the number of children before it: with three others open the list has four entries and
  // the place asked for is 3.
  others.push_back(&sub);
  sub.move(NewChildPlace(static_cast<int>(others.size()) - 1, sub.size(), room, CascadeStep(others)));
}

// The minimised MDI children in a row along the bottom of the area; nothing when none is.
void Desktop::ArrangeIcons() {
  QMdiArea* area = MdiArea();
  if (area == nullptr) return;
  int x = 0;
  const int bottom = area->viewport()->height();
  for (QMdiSubWindow* sub : area->subWindowList(QMdiArea::CreationOrder)) {
    if (!sub->isMinimized()) continue;
    // Each one starts where the one before ended: widths of 160 give x = 0, 160, 320. In an area
    // 600 high, a child 30 high lies at y = 570.
    sub->move(x, bottom - sub->height());
    x += sub->width();
  }
}

void Desktop::ShowHelp(win::StandardAction action) {
  WindowMirror* frame = FrameMirror();
  auto* box = new QMessageBox(QMessageBox::Information, QStringLiteral("Help"), HelpText(action), QMessageBox::Ok,
                              frame != nullptr ? frame->Body() : nullptr);
  box->setObjectName(QStringLiteral("helpMessage"));
  box->setAttribute(Qt::WA_DeleteOnClose);
  // open() returns at once instead of waiting for the user; the box deletes itself when closed.
  box->open();
}

void Desktop::SetDragFullWindows(bool on) {
  dragFullWindows_ = on;
  for (const auto& [id, mirror] : mirrors_) mirror->SetDragFullWindows(on);
}

void Desktop::RequestClose() {
  if (frameId_ != 0) {
    (void)win::AskToClose(frameId_);
    return;
  }
  // No frame is open: the wish is remembered for OpenWindow, and the windows there are get asked
  // now.
  closeRequested_ = true;
  for (const auto& [id, mirror] : mirrors_) (void)win::AskToClose(id);
}

WindowMirror* Desktop::Mirror(int windowId) const {
  const auto found = mirrors_.find(windowId);
  return found == mirrors_.end() ? nullptr : found->second.get();
}

WindowMirror* Desktop::FrameMirror() const { return frameId_ != 0 ? Mirror(frameId_) : nullptr; }

QMdiArea* Desktop::MdiArea() const {
  WindowMirror* frame = FrameMirror();
  return frame != nullptr ? frame->MdiArea() : nullptr;
}

QWidget* Desktop::WindowWidget(int windowId) const {
  WindowMirror* mirror = Mirror(windowId);
  return mirror != nullptr ? mirror->Outer() : nullptr;
}

namespace {

// The thread's window opened last (it has the highest id), or nullptr.
WindowMirror* LastOpened(const std::map<int, std::unique_ptr<WindowMirror>>& mirrors, int thread) {
  WindowMirror* last = nullptr;
  for (const auto& [id, mirror] : mirrors) {
    // The map runs through the ids upwards, so a later match replaces an earlier one: of windows 3
    // and 7 of one thread, 7 is returned. Mirrors without a desktop window are passed over.
    if (mirror->State().thread == thread && mirror->Outer() != nullptr) last = mirror.get();
  }
  return last;
}

}  // namespace

WindowMirror* Desktop::LastOf(int thread) const { return LastOpened(mirrors_, thread); }

QWidget* Desktop::TopLevelOf(int thread) const {
  WindowMirror* last = LastOpened(mirrors_, thread);
  // Looks at the thread's last window alone. If that is an MDI child the answer is nullptr, and
  // DialogOwner then turns to the frame.
  return last != nullptr && last->IsTopLevel() ? last->Outer() : nullptr;
}

QWidget* Desktop::DialogPlaceOf(int thread) const {
  if (WindowMirror* last = LastOpened(mirrors_, thread)) return last->Outer();
  WindowMirror* frame = FrameMirror();
  return frame != nullptr ? frame->Outer() : nullptr;
}

QWidget* Desktop::DialogOwner(int thread, bool* modal) const {
  *modal = false;
  if (QWidget* own = TopLevelOf(thread)) {
    *modal = true;
    return own;
  }
  WindowMirror* frame = FrameMirror();
  return frame != nullptr ? frame->Body() : nullptr;
}

void Desktop::FillWindowList(QMenu* menu) {
  // actions() returns a copy of the list, so deleting an action, which also takes it off the menu,
  // does not upset the loop.
  for (QAction* action : menu->actions()) {
    if (action->property(kWindowListItem).toBool()) delete action;
  }
  QMdiArea* area = MdiArea();
  if (area == nullptr) return;
  const QList<QMdiSubWindow*> subs = area->subWindowList(QMdiArea::CreationOrder);
  if (subs.isEmpty()) return;
  QAction* separator = menu->addSeparator();
  separator->setProperty(kWindowListItem, true);
  int number = 0;
  for (QMdiSubWindow* sub : subs) {
    ++number;
    const QString title = sub->windowTitle();
    // The first nine get their digit as a keyboard mnemonic: the ninth reads "&9 Title", the tenth
    // "10 Title" without one.
    QAction* item = menu->addAction(number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                                : QStringLiteral("%1 %2").arg(number).arg(title));
    item->setProperty(kWindowListItem, true);
    // The list's items have no message: the one of the item highlighted before goes.
    QObject::connect(item, &QAction::hovered, this, [this] {
      if (WindowMirror* frame = FrameMirror()) frame->SetMessage(WindowMirror::Message::Menu, QString());
    });
    item->setCheckable(true);
    item->setChecked(sub == area->activeSubWindow());
    // The child may close while its item still exists; the guarded pointer is null by then and the
    // click does nothing.
    QPointer<QMdiSubWindow> target = sub;
    QObject::connect(item, &QAction::triggered, area, [area, target] {
      if (target) area->setActiveSubWindow(target);
    });
  }
}

void Desktop::SubWindowActivated(QMdiSubWindow* sub) {
  // The area sends null when no child is active. The remembered child and thread stay as they are.
  if (sub == nullptr) return;
  for (const auto& [id, mirror] : mirrors_) {
    if (mirror->SubWindow() != sub) continue;
    // Noted before the test for a repeat, so returning to the same child still updates the thread.
    // Activated runs on a real change only: child 4, then null, then child 4 again calls it once.
    threadLastInUse_ = mirror->State().thread;
    if (id == lastActivated_) return;
    lastActivated_ = id;
    mirror->Activated();
    return;
  }
}

}  // namespace platform::qt
