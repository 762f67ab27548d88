// The widgets follow the model: the frame's title, check marks, greyed items and status zones;
// the menu message in zone 1; a spooler-like MDI child with its texts, list columns and rows;
// the window menu's list of MDI children; outlines while full-window dragging is off.
#include <QHeaderView>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QMessageBox>
#include <QTreeWidget>

#include "platform/qt/DialogUnits.h"
#include "platform/system/DragFullWindows.h"
#include "qtview/QtViewFixture.h"
#include "qtview/TestWindows.h"
#include "support/TempFolder.h"
#include "system/ScopedEnv.h"

namespace qtview_test {
namespace {

using platform::values::FixedString;
using win::EventKind;
using win::Prop;

// Runs real windows from definitions and checks that the Qt widgets come to show what the model
// sets. Handlers passed to Run fill the frame or a spooler child when OpenWindow arrives; each
// test then finds the widgets by object name and compares them. Model changes may reach the
// widgets later, so checks that depend on them poll with Until, and plain checks follow once a
// wait has succeeded. The spooler tests start the frame first, because the children live in its
// MDI area.
class DesktopViewTest : public QtViewTest {
 protected:
  // The frame, retitled, with its second item greyed, its check item ticked and zones 2 and 3
  // filled once it has opened.
  WindowRun& RunFrame() {
    // The negative numbers address menu items: as the first test confirms, -3 is ?SETUP, which
    // ends up greyed, and -2 is ?PAUSE, which ends up ticked. Zone 3 is filled last, so a test
    // that has seen its text can expect the earlier settings too.
    return Run(Definition(kFrame), [](win::Window& window, const win::Event& event) {
      if (event.kind != EventKind::OpenWindow) return;
      window.SetText(0, "(Active) Test Frame");
      window.Set(-3, Prop::Disable, 1);
      window.Set(-2, Prop::Checked, 1);
      window.SetStatusText(2, "Friday, April 13, 2001");
      window.SetStatusText(3, " 2:05:09PM");
    });
  }

  // Title is captured by value because the handler runs after this call has returned. Data is
  // captured by reference and bound to the window, so it must outlive the run; callers take it
  // from Own for that reason.
  WindowRun& RunSpooler(SpoolerData& data, const std::string& title) {
    return Run(
        Definition(kSpooler),
        [title](win::Window& window, const win::Event& event) {
          // A Timer event redraws from the bound data and then leaves at the next line, so the
          // title and printer name are set only once, on OpenWindow.
          if (event.kind == EventKind::Timer) window.Display();  // the test posts it after changing the rows
          if (event.kind != EventKind::OpenWindow) return;
          window.SetText(0, title);
          window.SetText(3, "Default Printer");
          window.Display();
        },
        [&data](win::Window& window) {
          // Binding ties the list to the caller's own rows, so a later change to data.jobs shows
          // after the next Display without binding again.
          window.BindQueue(10, data.jobs);
          window.Bind(4, data.copies);
        });
  }
};

TEST_F(DesktopViewTest, FrameShowsTitleMarksGreyedItemsAndStatusZones) {
  WindowRun& run = RunFrame();
  auto* frame = qobject_cast<QMainWindow*>(WidgetOf(run));
  ASSERT_NE(frame, nullptr) << "the frame is a QMainWindow";
  // The widget can exist before the handler has set its title, so the title is waited for. ASSERT
  // ends the test here, since the later checks rest on the same handler having run.
  ASSERT_TRUE(Until([&] { return frame->windowTitle() == QStringLiteral("(Active) Test Frame"); }))
      << "got \"" << frame->windowTitle().toStdString() << "\", expected the title the model set";
  EXPECT_NE(Find<QMdiArea>(frame, "mdiArea"), nullptr) << "the frame holds an MDI area";

  auto* pause = Find<QAction>(frame, "?PAUSE");
  auto* setup = Find<QAction>(frame, "?SETUP");
  auto* exit = Find<QAction>(frame, "?EXIT");
  ASSERT_TRUE(pause != nullptr && setup != nullptr && exit != nullptr);
  EXPECT_TRUE(pause->isCheckable());
  // The handler greys ?SETUP before it ticks ?PAUSE, so this wait also covers the unwaited check
  // of the greyed item that follows.
  EXPECT_TRUE(Until([&] { return pause->isChecked(); })) << "the model ticked the check item";
  EXPECT_FALSE(setup->isEnabled()) << "the model greyed the item";
  EXPECT_TRUE(exit->isEnabled());
  EXPECT_FALSE(exit->isCheckable());
  EXPECT_EQ(pause->text(), QStringLiteral("&Pause")) << "'&' marks the item's key";
  auto* file = Find<QMenu>(frame, "?FILEMENU");
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(file->title(), QStringLiteral("&File"));
  EXPECT_EQ(file->actions().size(), 4) << "three items and a separator";
  // Index 2 is the third entry, so two items stand above the separator and one below it.
  EXPECT_TRUE(file->actions()[2]->isSeparator());

  auto* zone1 = Find<QLabel>(frame, "zone1");
  auto* zone2 = Find<QLabel>(frame, "zone2");
  auto* zone3 = Find<QLabel>(frame, "zone3");
  ASSERT_TRUE(zone1 != nullptr && zone2 != nullptr && zone3 != nullptr);
  // Zone 3 is the last thing the handler sets. Waiting for it lets zone 2 be compared directly
  // afterwards.
  EXPECT_TRUE(Until([&] { return zone3->text() == QStringLiteral(" 2:05:09PM"); })) << "got \"" << zone3->text().toStdString() << "\"";
  EXPECT_EQ(zone2->text(), QStringLiteral("Friday, April 13, 2001"));
  // Dialog units scale with the font, so the expected widths are worked out from the frame's own
  // font instead of fixed pixel counts that would change with the machine's fonts.
  const qt::DialogBase base = qt::BaseOf(frame->font());
  EXPECT_EQ(zone2->width(), qt::ToPixelsX(120, base)) << "zone 2 is 120 dialog units wide";
  EXPECT_EQ(zone3->width(), qt::ToPixelsX(45, base)) << "zone 3 is 45 dialog units wide";

  // Zone 1 shows the highlighted item's message while the menu is open.
  emit file->aboutToShow();
  // The signal and hover() stand in for a user opening the menu and moving over its items, so no
  // popup or pointer is needed. The order matters: the message is expected only between
  // aboutToShow and aboutToHide.
  pause->hover();
  EXPECT_EQ(zone1->text(), QStringLiteral("Pause all spooler operation"));
  setup->hover();
  EXPECT_EQ(zone1->text(), QStringLiteral("Setup for spoolers."));
  emit file->aboutToHide();
  EXPECT_EQ(zone1->text(), QStringLiteral("")) << "the message goes with the menu";
}

TEST_F(DesktopViewTest, SpoolerChildShowsItsTextsListColumnsAndRows) {
  WindowRun& frameRun = RunFrame();
  auto* frame = qobject_cast<QMainWindow*>(WidgetOf(frameRun));
  ASSERT_NE(frame, nullptr);
  auto& data = Own<SpoolerData>();
  // Both rows are in place before the window starts, so this needs no lock. The size 1234567 is
  // chosen to be long enough to show two thousands separators.
  data.jobs.push_back(JobRow{FixedString<20>("INVOICE1.TXT"), 1234567, FixedString<20>("Waiting print")});
  data.jobs.push_back(JobRow{FixedString<20>("REPORT7.TXT"), 0, FixedString<20>("Job Paused")});
  WindowRun& run = RunSpooler(data, "Spooler 1");

  auto* sub = qobject_cast<QMdiSubWindow*>(WidgetOf(run));
  ASSERT_NE(sub, nullptr) << "an MDI child is a sub-window of the frame";
  // Being a sub-window is not enough: it must sit in this frame's area, or arranging and the
  // window menu would miss it.
  EXPECT_EQ(sub->mdiArea(), Find<QMdiArea>(frame, "mdiArea"));
  ASSERT_TRUE(Until([&] { return sub->windowTitle() == QStringLiteral("Spooler 1"); }));
  EXPECT_FALSE(sub->windowIcon().isNull()) << "Print.ico is one of the program's icons";

  auto* printer = Find<QLabel>(sub, "?STRPRINTERNAME");
  ASSERT_NE(printer, nullptr);
  EXPECT_TRUE(Until([&] { return printer->text() == QStringLiteral("Default Printer"); }));
  auto* prompt = Find<QLabel>(sub, "?PROMPT2");
  ASSERT_NE(prompt, nullptr);
  EXPECT_EQ(prompt->text(), QStringLiteral("Printer Name:"));

  // The child is laid out in the font its definition names, not the frame's, so its expected sizes
  // need a base of their own.
  const qt::DialogBase base = qt::BaseOf(qt::WindowFont({"MS Sans Serif", 8, 0}));
  auto* client = Find<QWidget>(sub, "client");
  ASSERT_NE(client, nullptr);
  EXPECT_EQ(client->size(), QSize(qt::ToPixelsX(259, base), qt::ToPixelsY(104, base)))
      << "the client area is 259 x 104 dialog units";

  auto* list = Find<QTreeWidget>(sub, "?LIST1");
  ASSERT_NE(list, nullptr);
  // The list starts at (5, 53) and is 247 by 44 units, so it ends at (252, 97) and leaves 7 units
  // free at the right and bottom of the 259 x 104 client area.
  EXPECT_EQ(list->geometry(), QRect(qt::ToPixelsX(5, base), qt::ToPixelsY(53, base), qt::ToPixelsX(247, base),
                                    qt::ToPixelsY(44, base)));
  ASSERT_EQ(list->columnCount(), 3);
  const char* headers[] = {"File Name", "File Size", "Print Status"};
  const int widths[] = {68, 56, 80};
  // Only the middle column is fixed; the user may drag the edges of the other two. The widths add
  // up to 204 of the list's 247 units.
  const QHeaderView::ResizeMode modes[] = {QHeaderView::Interactive, QHeaderView::Fixed, QHeaderView::Interactive};
  for (int c = 0; c < 3; ++c) {
    EXPECT_EQ(list->headerItem()->text(c), QString::fromLatin1(headers[c]));
    EXPECT_EQ(list->header()->sectionSize(c), qt::ToPixelsX(widths[c], base)) << "column " << c + 1;
    EXPECT_EQ(list->header()->sectionResizeMode(c), modes[c]) << "column " << c + 1;
  }
  // A fatal check, because topLevelItem returns null for a row that is not there and the next
  // lines dereference rows 0 and 1.
  ASSERT_TRUE(Until([&] { return list->topLevelItemCount() == 2; }))
      << "got " << list->topLevelItemCount() << " rows, expected 2";
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("INVOICE1.TXT"));
  // Trimmed drops any padding the picture adds, so the check is about the separators alone.
  EXPECT_EQ(list->topLevelItem(0)->text(1).trimmed(), QStringLiteral("1,234,567")) << "cells come through their pictures";
  EXPECT_EQ(list->topLevelItem(1)->text(2), QStringLiteral("Job Paused"));

  // The model's rows change: the list follows.
  Locked([&] {
    // The erase and the post share one Locked call, so the window cannot handle the Timer event
    // before the row is gone. That event makes the handler in RunSpooler call Display, which
    // brings the list up to date.
    data.jobs.erase(data.jobs.begin());
    run.window->Post(EventKind::Timer);
  });
  ASSERT_TRUE(Until([&] { return list->topLevelItemCount() == 1; }));
  EXPECT_EQ(list->topLevelItem(0)->text(0), QStringLiteral("REPORT7.TXT"));

  // The window menu lists the open MDI children after its own items.
  auto* windowMenu = Find<QMenu>(frame, "?WINDOWMENU");
  ASSERT_NE(windowMenu, nullptr);
  // Emitting the signal gives the menu its chance to add the open children, so the actions are
  // read only afterwards.
  emit windowMenu->aboutToShow();
  QStringList texts;
  for (QAction* action : windowMenu->actions()) texts << action->text();
  // The list's contains matches whole entries, so the text must be exactly the number with its '&'
  // key followed by the child's title.
  EXPECT_TRUE(texts.contains(QStringLiteral("&1 Spooler 1"))) << "got " << texts.join(QStringLiteral(", ")).toStdString();
}

TEST_F(DesktopViewTest, StandardActionsArrangeTheChildrenAndShowHelp) {
  WindowRun& frameRun = RunFrame();
  QWidget* frame = WidgetOf(frameRun);
  ASSERT_NE(frame, nullptr);
  // Gives the MDI area a known size, large enough to set two children apart when they are tiled.
  frame->resize(900, 700);
  auto& first = Own<SpoolerData>();
  auto& second = Own<SpoolerData>();
  auto* one = qobject_cast<QMdiSubWindow*>(WidgetOf(RunSpooler(first, "Spooler 1")));
  auto* two = qobject_cast<QMdiSubWindow*>(WidgetOf(RunSpooler(second, "Spooler 2")));
  ASSERT_TRUE(one != nullptr && two != nullptr);

  Find<QAction>(frame, "?CASCADE")->trigger();
  // Both conditions are needed: different positions alone would also hold for tiled windows, and
  // overlap alone for two windows stacked exactly. Passing here also proves that the children
  // overlap before ?TILE is triggered.
  ASSERT_TRUE(Until([&] { return one->pos() != two->pos() && one->geometry().intersects(two->geometry()); }))
      << "cascaded windows overlap, each a little below the other";
  Find<QAction>(frame, "?TILE")->trigger();
  EXPECT_TRUE(Until([&] { return !one->geometry().intersects(two->geometry()); })) << "tiled windows lie side by side";

  Find<QAction>(frame, "?HELPINDEX")->trigger();
  QMessageBox* help = nullptr;
  // The box may not exist yet when polling starts, so each try looks it up again; the null test
  // comes first and guards isVisible.
  ASSERT_TRUE(Until([&] { return (help = frame->findChild<QMessageBox*>(QStringLiteral("helpMessage"))) != nullptr && help->isVisible(); }))
      << "the help item shows a note of its own";
  EXPECT_EQ(help->text(), qt::HelpText(win::StandardAction::HelpContents));
  EXPECT_TRUE(help->text().contains(QStringLiteral("README")));
  // Closes the box so that it is not left open when the fixture takes the windows down.
  help->accept();
}

TEST_F(DesktopViewTest, ChildrenMoveAsOutlinesWhileFullWindowDraggingIsOff) {
  testing_support::TempFolder config;
  // Points the settings folder at an empty temporary one, so the switch below leaves the user's
  // own settings alone. The folder is declared first and therefore outlives the variable that
  // names it.
  system_test::ScopedEnv xdg("XDG_CONFIG_HOME", config.Path().string());
  // Set before any window opens, so the child starts from a known state and the check for outlines
  // being off needs no wait.
  platform::system::SetDragFullWindows(true);
  WindowRun& frameRun = RunFrame();
  ASSERT_NE(WidgetOf(frameRun), nullptr);
  auto& data = Own<SpoolerData>();
  auto* sub = qobject_cast<QMdiSubWindow*>(WidgetOf(RunSpooler(data, "Spooler 1")));
  ASSERT_NE(sub, nullptr);
  EXPECT_FALSE(sub->testOption(QMdiSubWindow::RubberBandMove));

  platform::system::SetDragFullWindows(false);
  // The child is already open, so this proves that a change of the option reaches existing
  // windows, for moving and sizing alike.
  EXPECT_TRUE(Until([&] {
    return sub->testOption(QMdiSubWindow::RubberBandMove) && sub->testOption(QMdiSubWindow::RubberBandResize);
  })) << "moved and sized as outlines while the option is off";
  platform::system::SetDragFullWindows(true);
  EXPECT_TRUE(Until([&] { return !sub->testOption(QMdiSubWindow::RubberBandMove); }));
}

}  // namespace
}  // namespace qtview_test
