// The desktop's layout: MDI children open inside the frame's client area and Tile and Cascade
// keep fixed-size children whole; a child without a sizing border offers no resizing; the
// window list ends the menu message; defined texts stay inside their size; message boxes fit
// their caption and open over their window; a window a thread opens over its own window is that
// window's dialog; the window's height counts its toolbar, and the model's answers to reported
// sizes do not undo the size the window system gave.
#include <QFontMetrics>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollBar>
#include <QToolBar>
#include <atomic>

#include "platform/qt/DesktopDialogs.h"
#include "platform/qt/DialogUnits.h"
#include "qtview/QtViewFixture.h"
#include "qtview/TestWindows.h"

namespace qtview_test {
namespace {

using win::EventKind;
using win::Prop;

// The Arrange item is the last one defined and has a message of its own, so the entries of the
// window list follow directly after an item that leaves text in the status bar.
const char* const kFrameWithMessages = R"(
  Window FRAME {
    kind: appframe
    caption: "Frame"
    attributes: system-menu min-box max-box resizable
    StatusBar { zone: 0 zone: 45 }
    Menu {
      use: ?WINDOWMENU  number: -5  text: "&Window"  attributes: window-list
      Item { use: ?TILE  number: -6  text: "T&ile"  std: tile  msg: "Make all open windows visible" }
      Item { use: ?CASCADE  number: -7  text: "&Cascade"  std: cascade  msg: "Stack all open windows" }
      Item { use: ?ARRANGE  number: -8  text: "&Arrange Icons"  std: arrange  msg: "Align all window icons" }
    }
  }
)";

// The three prompts cover three sizing cases: 42 units high with room for several lines, 10 units
// high with room for one, and `default default`, where the text decides the size. The bold font
// and the long text make the first the tightest fit.
const char* const kTexts = R"(
  Window TEXTS {
    kind: plain  caption: "Texts"  at: default default 232 115  font: "MS Sans Serif" 8
    attributes: system-menu
    Prompt {
      use: ?PROMPT1  number: 1  at: 13 12 203 42  font: "" 0 bold
      text: "This action will permanently delete ALL existing spoolers and their related setup information. Click on Cancel to terminate this process or Continue to carry out this process."
    }
    Prompt { use: ?BOTTOM  number: 2  text: "Bottom Margin:"  at: 152 60 46 10 }
    Prompt { use: ?FREE  number: 3  text: "A prompt of its own size"  at: 13 80 default default }
  }
)";

const char* const kOwnerWindow = R"(
  Window OWNER {
    kind: plain  caption: "Owner"  at: default default 300 200  font: "MS Sans Serif" 10
    attributes: system-menu min-box max-box resizable
  }
)";

// There is no `attributes` entry here, so the dialog has no system menu, and the test expects no
// minimize, maximize or close button. It is smaller than the owner's 300 by 200 units, so it can
// be centred inside it.
const char* const kDialogWindow = R"(
  Window DIALOG {
    kind: plain  caption: "Jump to a Report Page"  at: default default 181 26  font: "MS Sans Serif" 10
    Button { use: ?OKBUTTON  number: 3  at: 89 7 40 12  text: "OK" }
  }
)";

// The toolbar takes 18 of the window's 120 units, which leaves a client 102 units high. The test
// relies on both numbers, so change them together.
const char* const kWithToolbar = R"(
  Window BARRED {
    kind: plain  caption: "Barred"  at: default default 200 120  font: "MS Sans Serif" 10
    attributes: system-menu resizable
    Toolbar { at: 0 0 200 18  Button { use: ?B  number: 1  at: 3 2 14 14  text: "B" } }
  }
)";

const char* const kMaximized = R"(
  Window BIG {
    kind: plain  caption: "Big"  font: "MS Sans Serif" 10
    attributes: system-menu min-box max-box resizable maximized
    Toolbar { at: 0 0 341 18  Button { use: ?B  number: 1  at: 3 2 14 14  text: "B" } }
  }
)";

// The rectangle starts at 0,0 because the geometry of an MDI sub-window is relative to the area's
// viewport. That makes it directly comparable with geometry() of a child.
QRect AreaRect(QMdiArea& area) { return QRect(QPoint(0, 0), area.viewport()->size()); }

// The sizes a widget is given from now on.
class SizeLog : public QObject {
 public:
  // Only resizes delivered after this point are recorded, so create the log once the intended
  // resizes are done. QObject takes the filter off again when the log is destroyed.
  explicit SizeLog(QWidget& widget) { widget.installEventFilter(this); }
  std::vector<QSize> seen;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Resize) seen.push_back(static_cast<QResizeEvent*>(event)->size());
    // Returning false passes the event on, so the watched widget still handles its resize as
    // usual.
    return false;
  }
};

class DesktopLayoutTest : public QtViewTest {
 protected:
  // Returns null when the window gets no widget, which callers assert. Events are processed after
  // the resize so that the MDI area has its final size before children are placed in it.
  QWidget* OpenFrame(const char* definition, QSize size) {
    QWidget* frame = WidgetOf(Run(Definition(definition)));
    if (frame != nullptr) frame->resize(size);
    QApplication::processEvents();
    return frame;
  }

  // Open a frame first: the cast yields null unless the window's widget is an MDI sub-window. Each
  // call binds fresh data by reference, held through Own because it has to outlast this function.
  // `handle` runs for the window's events and may be left empty.
  QMdiSubWindow* OpenSpooler(const std::function<void(win::Window&, const win::Event&)>& handle = {}) {
    auto& data = Own<SpoolerData>();
    WindowRun& run = Run(Definition(kSpooler), handle, [&data](win::Window& window) {
      window.BindQueue(10, data.jobs);
      window.Bind(4, data.copies);
    });
    return qobject_cast<QMdiSubWindow*>(WidgetOf(run));
  }
};

TEST_F(DesktopLayoutTest, ChildrenOpenInsideTheAreaAndTileAndCascadeKeepThemWhole) {
  QWidget* frame = OpenFrame(kFrameWithMessages, {760, 560});
  ASSERT_NE(frame, nullptr);
  auto* area = Find<QMdiArea>(frame, "mdiArea");
  ASSERT_NE(area, nullptr);
  std::vector<QMdiSubWindow*> subs;
  for (int i = 0; i < 7; ++i) subs.push_back(OpenSpooler());
  QApplication::processEvents();
  const QSize fixed = subs[0]->size();
  for (std::size_t i = 0; i < subs.size(); ++i) {
    ASSERT_NE(subs[i], nullptr);
    EXPECT_TRUE(AreaRect(*area).contains(subs[i]->geometry()))
        << "child " << i << " opened at " << subs[i]->x() << "," << subs[i]->y() << " in an area of "
        << area->viewport()->width() << "x" << area->viewport()->height();
    // Comparing with the earlier children covers each pair once: child 3 is checked against 0, 1
    // and 2. Two children at the same position would hide one another, as they share one size.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(subs[i]->pos(), subs[j]->pos()) << "children " << i << " and " << j;
  }

  // Cascade runs on the result of Tile, so it has to work from tiled positions too. QMdiArea's own
  // tiling resizes its children, which is why the fixed size is compared after both.
  for (const char* arrange : {"?TILE", "?CASCADE"}) {
    Find<QAction>(frame, arrange)->trigger();
    QApplication::processEvents();
    for (std::size_t i = 0; i < subs.size(); ++i) {
      EXPECT_EQ(subs[i]->size(), fixed) << arrange << " keeps the fixed size of child " << i;
      EXPECT_TRUE(AreaRect(*area).contains(subs[i]->geometry()))
          << arrange << " put child " << i << " at " << subs[i]->x() << "," << subs[i]->y();
    }
  }
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible()) << "nothing lies past the right edge";
}

TEST_F(DesktopLayoutTest, ChildWithoutASizingBorderOffersNoResizing) {
  ASSERT_NE(OpenFrame(kFrameWithMessages, {900, 700}), nullptr);
  QMdiSubWindow* sub = OpenSpooler();
  ASSERT_NE(sub, nullptr);
  QMenu* menu = sub->systemMenu();
  ASSERT_NE(menu, nullptr);
  // The signal is sent by hand so that whatever adjusts the menu on opening has run, without a
  // popup that would hold the mouse and keyboard.
  emit menu->aboutToShow();
  QStringList offered;
  for (QAction* action : menu->actions()) {
    if (action->isVisible() && !action->isSeparator()) offered << action->text();
  }
  // The texts are looked up through QMdiSubWindow::tr, the same context Qt uses for its own
  // entries, so the comparison holds under a translation as well. Finding Move below shows that
  // the list was not simply empty.
  EXPECT_FALSE(offered.contains(QMdiSubWindow::tr("&Size"))) << "got " << offered.join(u", ").toStdString();
  EXPECT_FALSE(offered.contains(QMdiSubWindow::tr("Stay on &Top"))) << "got " << offered.join(u", ").toStdString();
  EXPECT_TRUE(offered.contains(QMdiSubWindow::tr("&Move")));

  // The right edge: no resize cursor when the mouse rests on it, and dragging it sizes nothing.
  const QSize before = sub->size();
  // Two pixels inside the right edge at half height lies in the strip where a sizable sub-window
  // would start a horizontal resize. Moving this point to the middle would make the checks pass
  // without testing anything.
  const QPointF edge(sub->width() - 2, sub->height() / 2);
  QMouseEvent hover(QEvent::MouseMove, edge, sub->mapToGlobal(edge), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(sub, &hover);
  EXPECT_EQ(sub->cursor().shape(), Qt::ArrowCursor);
  QMouseEvent press(QEvent::MouseButtonPress, edge, sub->mapToGlobal(edge), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(sub, &press);
  const QPointF dragged = edge + QPointF(60, 0);
  // A move event names no button of its own but must list the left one as held; otherwise it
  // counts as hovering, like the first event, and not as a drag of 60 pixels.
  QMouseEvent drag(QEvent::MouseMove, dragged, sub->mapToGlobal(dragged), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(sub, &drag);
  QMouseEvent release(QEvent::MouseButtonRelease, dragged, sub->mapToGlobal(dragged), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(sub, &release);
  EXPECT_EQ(sub->size(), before);
}

TEST_F(DesktopLayoutTest, WindowListItemsEndThePreviousItemsMessage) {
  QWidget* frame = OpenFrame(kFrameWithMessages, {900, 700});
  ASSERT_NE(frame, nullptr);
  ASSERT_NE(OpenSpooler(), nullptr);
  auto* menu = Find<QMenu>(frame, "?WINDOWMENU");
  auto* zone1 = Find<QLabel>(frame, "zone1");
  ASSERT_TRUE(menu != nullptr && zone1 != nullptr);
  emit menu->aboutToShow();
  // Hovering Arrange first puts a text into the zone. Without it, the empty zone checked later
  // would prove nothing.
  Find<QAction>(frame, "?ARRANGE")->hover();
  ASSERT_EQ(zone1->text(), QStringLiteral("Align all window icons"));
  // With one child open, the last action of the menu is the list's only entry, numbered 1. The
  // child therefore has to be opened before the menu is told it is about to show.
  QAction* listed = menu->actions().back();
  ASSERT_TRUE(listed->text().startsWith(u"&1 ")) << "got " << listed->text().toStdString();
  listed->hover();
  EXPECT_TRUE(zone1->text().isEmpty()) << "got " << zone1->text().toStdString();
  emit menu->aboutToHide();
}

TEST_F(DesktopLayoutTest, DefinedTextsStayInsideTheirSize) {
  QWidget* window = WidgetOf(Run(Definition(kTexts)));
  ASSERT_NE(window, nullptr);
  auto* warning = Find<QLabel>(window, "?PROMPT1");
  auto* bottom = Find<QLabel>(window, "?BOTTOM");
  auto* free = Find<QLabel>(window, "?FREE");
  ASSERT_TRUE(warning != nullptr && bottom != nullptr && free != nullptr);

  EXPECT_TRUE(warning->wordWrap()) << "a prompt sized for several lines wraps";
  // heightForWidth gives the height the wrapped text needs at the prompt's actual width; if it is
  // more than the label's height, the last lines would be cut off.
  EXPECT_LE(warning->heightForWidth(warning->width()), warning->height())
      << "the wrapped text fits the prompt's " << warning->width() << "x" << warning->height() << " pixels";

  EXPECT_FALSE(bottom->wordWrap()) << "a prompt one line high does not wrap";
  EXPECT_LE(QFontMetrics(bottom->font()).horizontalAdvance(bottom->text()), bottom->width())
      << "\"Bottom Margin:\" fits its 46 units";

  EXPECT_FALSE(free->wordWrap());
  EXPECT_EQ(free->font().stretch(), QFont().stretch()) << "a prompt of its own size keeps its font";
  EXPECT_GE(free->width(), QFontMetrics(free->font()).horizontalAdvance(free->text()));
}

TEST_F(DesktopLayoutTest, MessageBoxesFitTheirCaptionAndOpenOverTheirWindow) {
  QWidget* frame = OpenFrame(kFrameWithMessages, {900, 700});
  ASSERT_NE(frame, nullptr);
  // The handler writes this value on the window's thread while the test reads it here, so it is
  // atomic, and it comes from Own because the handler keeps a reference. It goes from 0 to kYes
  // and then to -1, which marks that both dialogs have returned.
  auto& answer = Own<std::atomic<int>>(0);
  QMdiSubWindow* sub = OpenSpooler([&answer](win::Window&, const win::Event& event) {
    if (event.kind != EventKind::OpenWindow) return;
    // ShowMessage returns only when the box is answered, so the folder dialog cannot appear before
    // the test has clicked Yes. The OpenWindow check above keeps later events from asking again.
    answer = win::ShowMessage("Delete this spooler?", "Delete Spooler", win::MessageIcon::Question,
                              win::buttons::kYes | win::buttons::kNo, win::buttons::kNo);
    (void)win::ShowFolderDialog({"Choose a folder", ""});
    answer = -1;
  });
  ASSERT_NE(sub, nullptr);

  QMessageBox* box = ShownBox(QStringLiteral("Delete this spooler?"));
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->parentWidget(), frame) << "the box belongs to the frame's window";
  EXPECT_GE(box->width(), qt::CaptionWidth(QStringLiteral("Delete Spooler")))
      << "got " << box->width() << " pixels, too narrow for the caption";
  // The child's position is relative to its parent, while the box is a top-level window in screen
  // coordinates. Mapping through the parent puts both into the same system before their centres
  // are compared.
  const QRect child(sub->parentWidget()->mapToGlobal(sub->pos()), sub->size());
  const QPoint off = box->geometry().center() - child.center();
  // manhattanLength adds both distances, so an offset of 25 across and 10 down counts as 35 and
  // passes. The slack leaves room for rounding and window borders.
  EXPECT_LE(off.manhattanLength(), 40) << "the box opens over the window that asked, " << off.x() << "," << off.y()
                                       << " from its centre";
  EXPECT_FALSE(box->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(box->windowFlags() & Qt::WindowMaximizeButtonHint);
  box->button(QMessageBox::Yes)->click();
  EXPECT_TRUE(Until([&] { return answer.load() == win::buttons::kYes; }));

  // The thread's next dialog opens over the same window.
  QWidget* folders = nullptr;
  // The dialog is found by its object name among the visible top-level windows, and the search
  // repeats because the thread opens it some time after the first answer.
  ASSERT_TRUE(Until([&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (widget->isVisible() && widget->objectName() == QLatin1String("folderDialog")) folders = widget;
    }
    return folders != nullptr;
  }));
  const QPoint folderOff = folders->geometry().center() - child.center();
  EXPECT_LE(folderOff.manhattanLength(), 40) << folderOff.x() << "," << folderOff.y() << " from the child's centre";
  folders->close();
  EXPECT_TRUE(Until([&] { return answer.load() == -1; }));

  // A short text leaves room for the caption too: "Halt" with "Disk Error".
  auto& halted = Own<std::atomic<int>>(0);
  // This thread opens no window of its own, so the box is tested without one to open over. Any
  // nonzero answer shows that OK has ended it.
  ASSERT_NE(rt::Start([&halted](const rt::Parameters&) { halted = win::ShowMessage("Disk Error", "Halt"); }, 35000), 0);
  QMessageBox* halt = ShownBox(QStringLiteral("Disk Error"));
  ASSERT_NE(halt, nullptr);
  EXPECT_GE(halt->width(), qt::CaptionWidth(QStringLiteral("Halt")));
  halt->button(QMessageBox::Ok)->click();
  EXPECT_TRUE(Until([&] { return halted.load() != 0; }));
}

TEST_F(DesktopLayoutTest, AWindowOpenedOverTheThreadsOwnWindowIsItsDialog) {
  auto& dialogId = Own<std::atomic<int>>(0);
  const win::WindowDefinition dialogDefinition = Definition(kDialogWindow);
  // The definition is copied into the handler, which runs later on the window's thread. The id is
  // shared by reference: above 0 while the dialog is open and -1 once its loop has ended.
  WindowRun& owner = Run(Definition(kOwnerWindow), [&dialogId, dialogDefinition](win::Window&, const win::Event& event) {
    if (event.kind != EventKind::OpenWindow) return;
    win::Window dialog(dialogDefinition);
    dialog.Open();
    dialogId = dialog.Id();
    // The dialog runs its own loop inside the owner's OpenWindow handler, on the same thread. That
    // nesting is what makes the owner the thread's own window, and the handler returns only after
    // the dialog closes.
    while (dialog.Accept()) {
    }
    dialogId = -1;
  });
  QWidget* ownerWidget = WidgetOf(owner);
  ASSERT_NE(ownerWidget, nullptr);
  ASSERT_TRUE(Until([&] { return dialogId.load() > 0; }));
  QWidget* dialog = nullptr;
  // The lambda stores the widget as it looks for it, so `dialog` is set once the wait succeeds. An
  // id alone is not enough, since the widget may be created or shown later.
  ASSERT_TRUE(Until([&] { return (dialog = Desktop().WindowWidget(dialogId)) != nullptr && dialog->isVisible(); }));

  EXPECT_EQ(dialog->parentWidget(), ownerWidget) << "transient for the window that opened it";
  EXPECT_TRUE(dialog->isWindow());
  EXPECT_EQ(dialog->windowType(), Qt::Dialog);
  const Qt::WindowFlags flags = dialog->windowFlags();
  EXPECT_FALSE(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint))
      << "no system menu, so no buttons of it";
  const QPoint off = dialog->geometry().center() - ownerWidget->geometry().center();
  EXPECT_LE(off.manhattanLength(), 4) << "centred over its owner: " << off.x() << "," << off.y() << " off";

  ASSERT_TRUE(win::SendInput(dialogId, win::UserInput::Close()));
  EXPECT_TRUE(Until([&] { return dialogId.load() == -1; }));
  EXPECT_EQ(ownerWidget->parentWidget(), nullptr) << "the thread's first window belongs to nobody";
}

TEST_F(DesktopLayoutTest, WindowHeightCountsItsToolbarAndAnsweredSizesLeaveTheWindowAlone) {
  WindowRun& run = Run(Definition(kWithToolbar));
  QWidget* window = WidgetOf(run);
  ASSERT_NE(window, nullptr);
  auto* client = Find<QWidget>(window, "client");
  ASSERT_NE(client, nullptr);
  const qt::DialogBase base = qt::BaseOf(qt::WindowFont({"MS Sans Serif", 10, 0}));
  EXPECT_EQ(qt::ToUnitsY(client->height(), base), 120 - 18) << "the defined height holds the toolbar's 18 units";

  // Two sizes in a row, as a window system gives them while maximising: the model's answer to
  // the first comes after the second and must not take the window back. Holding the runtime
  // lock keeps the model from answering before both are reported.
  const QSize first = window->size() + QSize(40, 30);
  const QSize second = window->size() + QSize(120, 90);
  Locked([&] {
    for (const QSize size : {first, second}) {
      const QSize clientBefore = client->size();
      window->resize(size);
      // Waiting for the client to change makes sure that one size is reported before the next is
      // given. clientBefore is read anew in each pass because the first resize has already changed
      // it.
      Until([&] { return client->size() != clientBefore; });
    }
    return true;
  });
  // The log starts after both intended resizes, so a size it records can only come from something
  // that happens later, such as the model's answer.
  SizeLog sizes(*window);
  const QSize units(qt::ToUnitsX(client->width(), base), qt::ToUnitsY(client->height(), base) + 18);
  EXPECT_TRUE(Until([&] {
    // The lock is taken anew for each look and released in between, which lets the model work
    // through the two reported sizes. Holding it across the whole wait would block the answer
    // being waited for.
    return Locked([&] {
      return run.window->Get(0, Prop::Width).Number() == units.width() &&
             run.window->Get(0, Prop::Height).Number() == units.height();
    });
  })) << "the model's height is the client's and the toolbar's";
  // An unwanted resize could arrive late, so events are processed for 20 rounds of up to 5 ms
  // before the size is judged.
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_EQ(window->size(), second);
  // front() is safe to call only because the message is built when the check fails, and then the
  // list holds at least one size.
  EXPECT_TRUE(sizes.seen.empty()) << "the window went back to " << sizes.seen.front().width() << "x"
                                  << sizes.seen.front().height() << " on the model's answer";

  WindowRun& big = Run(Definition(kMaximized));
  QWidget* maximized = WidgetOf(big);
  ASSERT_NE(maximized, nullptr);
  // The maximized state must also survive the model's answers to the sizes reported while the
  // window opens, so they get time to arrive before the check.
  for (int i = 0; i < 20; ++i) QApplication::processEvents(QEventLoop::AllEvents, 5);
  EXPECT_TRUE(maximized->isMaximized());
}

}  // namespace
}  // namespace qtview_test
