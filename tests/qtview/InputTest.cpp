// What the user does reaches the model as the events the window's procedure sees: a menu
// choice (and the model's new check mark), a button click, typed text accepted or rejected
// through its picture, a list row, a spin arrow, a tab, the close box, and activation.
#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiArea>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>

#include "platform/qt/DialogUnits.h"
#include "qtview/QtViewFixture.h"
#include "qtview/TestWindows.h"

namespace qtview_test {
namespace {

using platform::values::FixedString;
using win::Event;
using win::EventKind;

// A window with one of each control the user works with.
const char* const kForm = R"(
  Window FORM {
    kind: plain
    caption: "Form"
    at: default default 200 120
    attributes: system-menu
    Entry { use: ?COUNT  number: 1  at: 4 4 40 12  picture: n3 }
    Spin { use: ?PAGE  number: 2  at: 4 20 40 12  picture: n3  range: 1 5  step: 1 }
    Check { use: ?FLAG  number: 3  at: 4 36 60 12  text: "Flag" }
    Button { use: ?GO  number: 4  at: 100 4 40 12  text: "Go" }
    Sheet {
      use: ?SHEET  number: 5  at: 4 52 190 60
      Tab { use: ?TAB1  number: 6  text: "First"
        Prompt { use: ?ONFIRST  number: 7  text: "On the first tab"  at: 10 70 100 10 }
      }
      Tab { use: ?TAB2  number: 8  text: "Second"
        Prompt { use: ?ONSECOND  number: 9  text: "On the second tab"  at: 10 70 100 10 }
      }
    }
  }
)";

// These fields are bound to controls 1, 2 and 3 of kForm, and their start values let one action
// show a change. The 7 proves the entry displays its field, page 1 sits at the low end of the
// spin's 1 to 5 range so an up step gives 2, and flag 0 becomes 1 on a click.
struct FormData {
  std::int32_t count = 7;
  std::int32_t page = 1;
  std::uint8_t flag = 0;
};

class DesktopInputTest : public QtViewTest {
 protected:
  // The window is bound to `data` by reference, so the object has to outlive the run. The tests
  // take it from Own instead of declaring a local. The numbers passed to Bind must match the
  // `number:` entries in kForm.
  WindowRun& RunForm(FormData& data) {
    return Run(Definition(kForm), {}, [&data](win::Window& window) {
      window.Bind(1, data.count);
      window.Bind(2, data.page);
      window.Bind(3, data.flag);
    });
  }

  // The events the window has had after the first `from`, without GainFocus (the desktop
  // activates windows in its own time), once there are `count` of them.
  std::vector<Event> EventsAfter(WindowRun& run, std::size_t from, std::size_t count) {
    // Call this under the lock, as both uses below do. It copies the events out, so the caller can
    // compare them after the lock is released while the window goes on adding more.
    const auto read = [&] {
      std::vector<Event> events;
      for (std::size_t i = from; i < run.events.size(); ++i) {
        if (run.events[i].kind != EventKind::GainFocus) events.push_back(run.events[i]);
      }
      return events;
    };
    // The result of Until is dropped on purpose: after a timeout the caller still gets whatever
    // arrived, and its EXPECT_EQ prints that list. `count` is a minimum, so a surplus event is
    // returned as well and fails an exact comparison.
    Until([&] { return Locked(read).size() >= count; });
    return Locked(read);
  }
  // Take this number before the action under test. With 3 events recorded so far it returns 3, and
  // EventsAfter then starts at index 3, which leaves out the events of opening the window.
  std::size_t Seen(WindowRun& run) {
    return Locked([&] { return run.events.size(); });
  }

  // Types `text` into `widget` key by key, then Enter, as a user would.
  static void TypeInto(QWidget* widget, const QString& text) {
    // sendEvent delivers straight to the widget and returns when it has handled the key, so the
    // order of the keys is fixed. The character travels in the event's text, with key code 0; the
    // closing Return is what makes the entry hand its text over.
    widget->setFocus();
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(widget, &press);
    }
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(widget, &enter);
  }
};

TEST_F(DesktopInputTest, MenuChoiceReachesTheModelAndTheModelTogglesTheMark) {
  WindowRun& run = Run(Definition(kFrame));
  QWidget* frame = WidgetOf(run);
  auto* pause = Find<QAction>(frame, "?PAUSE");
  ASSERT_NE(pause, nullptr);
  ASSERT_FALSE(pause->isChecked());

  const std::size_t seen = Seen(run);
  pause->trigger();
  // This check has to come straight after trigger(). The waits below give the model time to
  // answer, and by then the mark may rightly be set.
  EXPECT_FALSE(pause->isChecked()) << "the mark waits for the model";
  EXPECT_EQ(EventsAfter(run, seen, 1), (std::vector<Event>{{EventKind::Accepted, -2}}));
  EXPECT_TRUE(Until([&] { return pause->isChecked(); })) << "the model toggled the check item";
  EXPECT_TRUE(Locked([&] { return run.window->Checked(-2); }));
}

TEST_F(DesktopInputTest, ClicksAndTypedTextBecomeTheirEvents) {
  auto& data = Own<FormData>();
  WindowRun& run = RunForm(data);
  QWidget* form = WidgetOf(run);
  ASSERT_NE(form, nullptr);
  ASSERT_TRUE(form->isWindow()) << "a plain window is a top-level window";
  auto* go = Find<QPushButton>(form, "?GO");
  auto* count = Find<QLineEdit>(form, "?COUNT");
  auto* flag = Find<QCheckBox>(form, "?FLAG");
  ASSERT_TRUE(go != nullptr && count != nullptr && flag != nullptr);
  // The text is trimmed so that a number padded to its picture's width still equals "7". Waiting
  // here also ensures the field's first value has arrived before anything is typed over it.
  ASSERT_TRUE(Until([&] { return count->text().trimmed() == QStringLiteral("7"); })) << "the entry shows its field";

  std::size_t seen = Seen(run);
  go->click();
  EXPECT_EQ(EventsAfter(run, seen, 1), (std::vector<Event>{{EventKind::Accepted, 4}}));

  struct Case {
    QString typed;
    Event expected;
    std::int32_t stored;
  };
  // The order of the cases matters. "42" is stored first, and "abc", which does not fit the
  // numeric picture n3, must then leave that 42 in place, not the initial 7.
  const Case cases[] = {
      {QStringLiteral("42"), Event{EventKind::Accepted, 1}, 42},
      {QStringLiteral("abc"), Event{EventKind::Rejected, 1, 0, win::kRejectInvalid}, 42},  // the field keeps its value
  };
  for (const Case& c : cases) {
    seen = Seen(run);
    // Selecting the old text makes the typed characters replace it. Without this, typing 42 at the
    // end of the shown 7 would give 742.
    count->selectAll();
    TypeInto(count, c.typed);
    EXPECT_EQ(EventsAfter(run, seen, 1), std::vector<Event>{c.expected}) << "typed \"" << c.typed.toStdString() << "\"";
    EXPECT_EQ(Locked([&] { return data.count; }), c.stored) << "typed \"" << c.typed.toStdString() << "\"";
  }

  seen = Seen(run);
  flag->click();
  // QCheckBox::click() flips the box by itself, so an unchecked box here means the view has put
  // the old state back. The mark may appear only once the model has accepted the click and stored
  // 1 in the bound flag.
  EXPECT_FALSE(flag->isChecked()) << "the box waits for the model";
  EXPECT_EQ(EventsAfter(run, seen, 1), (std::vector<Event>{{EventKind::Accepted, 3}}));
  EXPECT_TRUE(Until([&] { return flag->isChecked(); }));
  EXPECT_EQ(Locked([&] { return data.flag; }), 1);
}

TEST_F(DesktopInputTest, SpinArrowsListRowsAndTabsGoToTheModel) {
  auto& data = Own<FormData>();
  WindowRun& run = RunForm(data);
  QWidget* form = WidgetOf(run);
  auto* spin = Find<QSpinBox>(form, "?PAGE");
  auto* sheet = Find<QTabWidget>(form, "?SHEET");
  auto* first = Find<QLabel>(form, "?ONFIRST");
  auto* second = Find<QLabel>(form, "?ONSECOND");
  ASSERT_TRUE(spin != nullptr && sheet != nullptr && first != nullptr && second != nullptr);

  std::size_t seen = Seen(run);
  // From page 1 with step 1 the model arrives at 2. The test waits for the spin box to show that
  // value and then reads the bound field, so view and model are both checked.
  spin->stepUp();
  EXPECT_EQ(EventsAfter(run, seen, 1), (std::vector<Event>{{EventKind::NewSelection, 2}}));
  EXPECT_TRUE(Until([&] { return spin->value() == 2; })) << "got " << spin->value() << ", expected the model's 2";
  EXPECT_EQ(Locked([&] { return data.page; }), 2);

  // isVisibleTo(form) tells whether the label would show if the form did, so the answer depends on
  // the tab alone and not on whether the form is on the screen yet.
  EXPECT_TRUE(first->isVisibleTo(form));
  EXPECT_FALSE(second->isVisibleTo(form)) << "controls of a tab behind show not";
  seen = Seen(run);
  sheet->tabBar()->setCurrentIndex(1);
  // Both events carry 5, the number of the sheet, not 6 or 8 of its tabs. TabChanging must come
  // first. The labels swap in their own time, hence the wait that follows.
  EXPECT_EQ(EventsAfter(run, seen, 2),
            (std::vector<Event>{{EventKind::TabChanging, 5}, {EventKind::NewSelection, 5}}));
  EXPECT_TRUE(Until([&] { return second->isVisibleTo(form) && !first->isVisibleTo(form); }));
  EXPECT_EQ(sheet->currentIndex(), 1);

  // The close box asks the model, which ends the loop.
  form->close();
  // Wait for the end of the loop before looking at the last event; read earlier, back() could
  // still be an event from before the close.
  EXPECT_TRUE(Until([&] { return Locked([&] { return run.ended; }); }));
  EXPECT_EQ(Locked([&] { return run.events.back().kind; }), EventKind::CloseWindow);
  EXPECT_TRUE(Until([&] { return Desktop().WindowWidget(run.windowId) == nullptr; })) << "the view follows the close";
}

TEST_F(DesktopInputTest, ResizingAWindowTellsTheModelItsSizeInDialogUnits) {
  WindowRun& run = Run(Definition(R"(
    Window SIZED { kind: plain  caption: "Sized"  at: default default 100 50  font: "MS Sans Serif" 8
                   attributes: system-menu resizable }
  )"));
  QWidget* window = WidgetOf(run);
  auto* client = Find<QWidget>(window, "client");
  ASSERT_NE(client, nullptr);
  const qt::DialogBase base = qt::BaseOf(qt::WindowFont({"MS Sans Serif", 8, 0}));
  // The sums below rest on this starting size: the client must measure 100 by 50 units before the
  // window grows by 20 by 10, which gives the expected 120 and 60.
  ASSERT_EQ(client->size(), QSize(qt::ToPixelsX(100, base), qt::ToPixelsY(50, base)));

  const std::size_t seen = Seen(run);
  window->resize(window->size() + QSize(qt::ToPixelsX(20, base), qt::ToPixelsY(10, base)));
  // The size is noted right after the resize, before the model's answer is waited for. Comparing
  // it again after the events are processed shows whether that answer moved the client by a
  // rounded pixel or more.
  const QSize given = client->size();
  EXPECT_EQ(EventsAfter(run, seen, 1), (std::vector<Event>{{EventKind::Sized, 0}}));
  EXPECT_EQ(Locked([&] { return run.window->Get(0, win::Prop::Width).Number(); }), 120);
  EXPECT_EQ(Locked([&] { return run.window->Get(0, win::Prop::Height).Number(); }), 60);
  QApplication::processEvents();
  EXPECT_EQ(client->size(), given) << "the model's answer leaves the size the user gave";
}

TEST_F(DesktopInputTest, SelectingARowAndActivatingAChildReachTheirWindows) {
  WindowRun& frameRun = Run(Definition(kFrame));
  ASSERT_NE(WidgetOf(frameRun), nullptr);
  // The rows are added before the window runs, so no lock is needed here. The second window gets
  // its own empty data, which keeps its list and copies apart from the first one's.
  auto& data = Own<SpoolerData>();
  data.jobs.push_back(JobRow{FixedString<20>("A.TXT"), 1, FixedString<20>("Waiting print")});
  data.jobs.push_back(JobRow{FixedString<20>("B.TXT"), 2, FixedString<20>("Waiting print")});
  const auto bind = [](SpoolerData& bound) {
    return [&bound](win::Window& window) {
      window.BindQueue(10, bound.jobs);
      window.Bind(4, bound.copies);
    };
  };
  WindowRun& one = Run(Definition(kSpooler), {}, bind(data));
  WindowRun& two = Run(Definition(kSpooler), {}, bind(Own<SpoolerData>()));
  auto* subOne = qobject_cast<QMdiSubWindow*>(WidgetOf(one));
  auto* subTwo = qobject_cast<QMdiSubWindow*>(WidgetOf(two));
  ASSERT_TRUE(subOne != nullptr && subTwo != nullptr);

  auto* list = Find<QTreeWidget>(subOne, "?LIST1");
  ASSERT_TRUE(Until([&] { return list->topLevelItemCount() == 2; }));
  // Qt counts rows from 0 and the model from 1, so item 1, B.TXT, has to arrive as choice 2.
  list->setCurrentItem(list->topLevelItem(1));
  EXPECT_TRUE(Until([&] { return Locked([&] { return one.window->Get(10, win::Prop::Choice).Number() == 2; }); }))
      << "the row went to the model as row 2";
  // Exactly one event is allowed: a second would mean that the view reported the model's own
  // answer as another selection.
  EXPECT_EQ(Locked([&] { return one.Count(EventKind::NewSelection); }), 1u);

  // Opening the windows may already have raised GainFocus, so only an increase counts. The other
  // child is activated first because activating the sub-window that is already active changes
  // nothing.
  const std::size_t gained = Locked([&] { return one.Count(EventKind::GainFocus); });
  subOne->mdiArea()->setActiveSubWindow(subTwo);
  subOne->mdiArea()->setActiveSubWindow(subOne);
  EXPECT_TRUE(Until([&] { return Locked([&] { return one.Count(EventKind::GainFocus) > gained; }); }))
      << "activating the sub-window raised GainFocus in its window";
}

}  // namespace
}  // namespace qtview_test
