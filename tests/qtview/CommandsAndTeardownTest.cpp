// The desktop under a user who types and presses keys: a window with focused entries closes
// cleanly; text typed but not handed in reaches the model before any command; a window whose
// dialog is open takes no input and gets none of it later; refused text comes back as the
// model's value, selected; a message box whose owner window goes stays for the user; only the
// boxes of the work the user is at take the keyboard; and a covered window's activation goes on
// to its dialog or box.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <atomic>

#include "qtview/QtViewFixture.h"
#include "qtview/TestWindows.h"

namespace qtview_test {
namespace {

using win::Event;
using win::EventKind;
using win::UserInput;

const char* const kForm = R"(
  Window FORM {
    kind: plain
    caption: "Form"
    at: default default 200 130
    attributes: system-menu
    Entry { use: ?COUNT  number: 1  at: 4 4 40 12  picture: n3 }
    Entry { use: ?OTHER  number: 2  at: 4 20 40 12  picture: n3 }
    Button { use: ?GO  number: 3  at: 100 4 40 12  text: "&Go"  attributes: default }
    Button { use: ?DIALOG  number: 4  at: 100 20 40 12  text: "Dialog" }
    Button { use: ?BOX  number: 5  at: 100 36 40 12  text: "Box" }
    Sheet {
      use: ?SHEET  number: 6  at: 4 52 190 70
      Tab { use: ?TAB1  number: 7  text: "First"
        Entry { use: ?ONFIRST  number: 8  at: 10 72 40 12  picture: n3 }
      }
      Tab { use: ?TAB2  number: 9  text: "Second"
        Entry { use: ?ONSECOND  number: 10  at: 10 72 40 12  picture: n3 }
      }
    }
  }
)";

const char* const kDialog = R"(
  Window DIALOG {
    kind: plain
    caption: "Dialog"
    at: default default 80 30
    Button { use: ?OK  number: 1  at: 4 4 40 12  text: "OK" }
  }
)";

struct FormData {
  std::int32_t count = 7;
  std::int32_t other = 0;
  std::int32_t onFirst = 0;
  std::int32_t onSecond = 0;
  std::atomic<int> dialogId{0};
  std::atomic<int> boxAnswer{-1};
};

class CommandsAndTeardownTest : public QtViewTest {
 protected:
  // The form; its Dialog button opens a dialog window on the form's thread, its Box button a
  // message box; refused text is left to the window engine.
  WindowRun& RunForm(FormData& data) {
    return Run(
        Definition(kForm),
        [&data](win::Window&, const Event& event) {
          if (event.kind != EventKind::Accepted) return;
          if (event.field == 4) {
            win::Window dialog(Definition(kDialog));
            dialog.Open();
            data.dialogId = dialog.Id();
            while (auto next = dialog.Accept()) {
              if (next->kind == EventKind::Accepted) break;
            }
            dialog.Close();
            data.dialogId = 0;
          } else if (event.field == 5) {
            data.boxAnswer = win::ShowMessage("Owned", "Box");
          }
        },
        [&data](win::Window& window) {
          window.Bind(1, data.count);
          window.Bind(2, data.other);
          window.Bind(8, data.onFirst);
          window.Bind(10, data.onSecond);
        });
  }

  // The form's top-level window, shown, active and with its controls' texts.
  QWidget* ShownForm(WindowRun& run) {
    QWidget* form = WidgetOf(run);
    if (form == nullptr) return nullptr;
    form->activateWindow();
    Until([&] { return QApplication::activeWindow() == form; });
    auto* count = Find<QLineEdit>(form, "?COUNT");
    Until([&] { return count != nullptr && count->text().trimmed() == QLatin1String("7"); });
    return form;
  }

  std::vector<Event> EventsSince(WindowRun& run, std::size_t from) {
    return Locked([&] {
      std::vector<Event> events;
      for (std::size_t i = from; i < run.events.size(); ++i) {
        const EventKind kind = run.events[i].kind;
        if (kind != EventKind::GainFocus && kind != EventKind::Selected) events.push_back(run.events[i]);
      }
      return events;
    });
  }
  std::size_t Seen(WindowRun& run) {
    return Locked([&] { return run.events.size(); });
  }

  // Keys into the focused entry, without Enter or Tab: the text is pending.
  static void TypePending(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &press);
    }
  }
  static void Press(QWidget* widget, int key) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
  }
};

TEST_F(CommandsAndTeardownTest, WindowsWithFocusedEntriesCloseCleanlyAndTheDesktopGoesOn) {
  WindowRun& frame = Run(Definition(kFrame));
  ASSERT_NE(WidgetOf(frame), nullptr);
  auto& data = Own<FormData>();
  WindowRun& form = RunForm(data);
  QWidget* formWidget = ShownForm(form);
  ASSERT_NE(formWidget, nullptr);
  auto& copies = Own<SpoolerData>();
  WindowRun& child = Run(Definition(kSpooler), {}, [&copies](win::Window& window) {
    window.BindQueue(10, copies.jobs);
    window.Bind(4, copies.copies);
  });
  QWidget* childWidget = WidgetOf(child);
  ASSERT_NE(childWidget, nullptr);

  // Each closes with its entry holding the focus and text not yet handed in: the form by its
  // close box, the MDI child with the frame.
  TypePending(Find<QLineEdit>(formWidget, "?ONFIRST"), QStringLiteral("12"));
  formWidget->close();
  ASSERT_TRUE(Until([&] { return Desktop().WindowWidget(form.windowId) == nullptr; }));
  EXPECT_EQ(Locked([&] { return data.onFirst; }), 12) << "the pending text went in before the close";

  TypePending(Find<QLineEdit>(childWidget, "?COPIES"), QStringLiteral("3"));
  ASSERT_TRUE(win::SendInput(frame.windowId, UserInput::Close()));
  ASSERT_TRUE(Until([&] { return Locked([&] { return frame.ended && child.ended; }); }));
  ASSERT_TRUE(Until([&] { return Desktop().WindowWidget(child.windowId) == nullptr; }));

  // Qt's loop still turns and new windows still show.
  bool fired = false;
  QTimer::singleShot(0, [&fired] { fired = true; });
  EXPECT_TRUE(Until([&] { return fired; })) << "the desktop's loop hangs after the teardown";
  WindowRun& after = RunForm(Own<FormData>());
  EXPECT_NE(ShownForm(after), nullptr);
}

TEST_F(CommandsAndTeardownTest, PendingTextReachesTheModelBeforeEveryCommand) {
  struct Case {
    const char* command;
    std::function<void(QWidget* form, QLineEdit* count)> run;
    Event expected;  // the command's event, after the entry's Accepted
  };
  const Case cases[] = {
      {"the button's accelerator (a click without the focus)",
       [](QWidget* form, QLineEdit*) { Find<QPushButton>(form, "?GO")->click(); }, {EventKind::Accepted, 3}},
      {"Enter on the default button", [](QWidget*, QLineEdit* count) { Press(count, Qt::Key_Return); },
       {EventKind::Accepted, 3}},
      {"a change of tab",
       [](QWidget* form, QLineEdit*) { Find<QTabWidget>(form, "?SHEET")->tabBar()->setCurrentIndex(1); },
       {EventKind::TabChanging, 6}},
      {"the close box", [](QWidget* form, QLineEdit*) { form->close(); }, {EventKind::CloseWindow, 0}},
  };
  for (const Case& c : cases) {
    auto& data = Own<FormData>();
    WindowRun& run = RunForm(data);
    QWidget* form = ShownForm(run);
    ASSERT_NE(form, nullptr) << c.command;
    auto* count = Find<QLineEdit>(form, "?COUNT");
    const std::size_t seen = Seen(run);
    TypePending(count, QStringLiteral("55"));
    c.run(form, count);
    ASSERT_TRUE(Until([&] { return EventsSince(run, seen).size() >= 2; })) << c.command;
    const std::vector<Event> events = EventsSince(run, seen);
    EXPECT_EQ(events[0], (Event{EventKind::Accepted, 1})) << c.command;
    EXPECT_EQ(events[1], c.expected) << c.command;
    EXPECT_EQ(Locked([&] { return data.count; }), 55) << c.command;
    if (!Locked([&] { return run.ended; })) form->close();
    ASSERT_TRUE(Until([&] { return Locked([&] { return run.ended; }); })) << c.command;
  }
}

TEST_F(CommandsAndTeardownTest, AFrameMenuCommandTakesTheTextPendingInAnMdiChild) {
  WindowRun& frame = Run(Definition(kFrame));
  QWidget* frameWidget = WidgetOf(frame);
  ASSERT_NE(frameWidget, nullptr);
  auto& data = Own<SpoolerData>();
  WindowRun& child = Run(Definition(kSpooler), {}, [&data](win::Window& window) {
    window.BindQueue(10, data.jobs);
    window.Bind(4, data.copies);
  });
  QWidget* childWidget = WidgetOf(child);
  ASSERT_NE(childWidget, nullptr);
  frameWidget->activateWindow();
  Until([&] { return QApplication::activeWindow() == frameWidget; });

  const std::size_t seen = Seen(frame);
  TypePending(Find<QLineEdit>(childWidget, "?COPIES"), QStringLiteral("3"));
  Find<QAction>(frameWidget, "?SETUP")->trigger();  // as its accelerator does
  ASSERT_TRUE(Until([&] { return !EventsSince(frame, seen).empty(); }));
  EXPECT_EQ(EventsSince(frame, seen), (std::vector<Event>{{EventKind::Accepted, -3}}));
  EXPECT_TRUE(Until([&] { return Locked([&] { return data.copies; }) == 3; })) << "the child's text went in";
}

TEST_F(CommandsAndTeardownTest, AWindowWithItsDialogOpenTakesNoInputNowOrLater) {
  auto& data = Own<FormData>();
  WindowRun& run = RunForm(data);
  QWidget* form = ShownForm(run);
  ASSERT_NE(form, nullptr);
  auto* count = Find<QLineEdit>(form, "?COUNT");
  auto* go = Find<QPushButton>(form, "?GO");
  Find<QPushButton>(form, "?DIALOG")->click();
  ASSERT_TRUE(Until([&] { return data.dialogId.load() != 0 && Desktop().WindowWidget(data.dialogId) != nullptr; }));
  const std::size_t seen = Seen(run);

  go->click();
  go->click();
  count->setFocus();
  count->selectAll();
  count->insert(QStringLiteral("42"));
  count->setModified(true);
  emit count->editingFinished();
  EXPECT_TRUE(Until([&] { return count->text().trimmed() == QLatin1String("7"); })) << "typed text the window did not take stays";

  QWidget* dialog = Desktop().WindowWidget(data.dialogId);
  Find<QPushButton>(dialog, "?OK")->click();
  ASSERT_TRUE(Until([&] { return data.dialogId.load() == 0; }));
  go->click();  // the window takes input again; the clicks made while covered do not come now
  ASSERT_TRUE(Until([&] { return !EventsSince(run, seen).empty(); }));
  QApplication::processEvents();
  EXPECT_EQ(EventsSince(run, seen), (std::vector<Event>{{EventKind::Accepted, 3}}));
  EXPECT_EQ(Locked([&] { return data.count; }), 7);
}

TEST_F(CommandsAndTeardownTest, RefusedTextShowsTheModelsValueAgainSelected) {
  auto& data = Own<FormData>();
  WindowRun& run = RunForm(data);
  QWidget* form = ShownForm(run);
  ASSERT_NE(form, nullptr);
  auto* count = Find<QLineEdit>(form, "?COUNT");
  auto* other = Find<QLineEdit>(form, "?OTHER");
  TypePending(count, QStringLiteral("abc"));
  Press(count, Qt::Key_Tab);
  EXPECT_TRUE(Until([&] { return count->text().trimmed() == QLatin1String("7"); })) << "got \"" << count->text().toStdString() << "\"";
  EXPECT_TRUE(Until([&] { return count->hasFocus() && count->selectedText() == count->text(); }))
      << "the refused entry has the focus back, its text selected";
  EXPECT_FALSE(other->hasFocus());
  EXPECT_EQ(Locked([&] { return run.window->Focus(); }), 1);
  EXPECT_EQ(Locked([&] { return data.count; }), 7);
}

TEST_F(CommandsAndTeardownTest, ABoxWhoseOwnerWindowGoesStaysOpenUntilTheUserAnswers) {
  auto& data = Own<FormData>();
  WindowRun& run = RunForm(data);
  QWidget* form = ShownForm(run);
  ASSERT_NE(form, nullptr);
  Find<QPushButton>(form, "?BOX")->click();
  QMessageBox* box = ShownBox(QStringLiteral("Owned"));
  ASSERT_NE(box, nullptr);
  QPointer<QMessageBox> kept = box;

  Desktop().CloseWindow(run.windowId);  // the desktop drops the owner's widgets
  QApplication::processEvents();
  ASSERT_TRUE(kept) << "the box went with its owner";
  EXPECT_TRUE(kept->isVisible());
  EXPECT_EQ(data.boxAnswer.load(), -1) << "the box was answered without the user";
  kept->button(QMessageBox::Ok)->click();
  EXPECT_TRUE(Until([&] { return data.boxAnswer.load() == win::buttons::kOk; }));
}

// Whether a box may take the keyboard: a box of background work (a thread the user did not start,
// with no window, as a job printer) shows without it, so that keys typed into the window in use
// cannot answer it; a box of a thread the user has just started from a button, before its window
// opens, and the boxes of the window in use take it, the one that follows an answered box too.
TEST_F(CommandsAndTeardownTest, OnlyBoxesOfTheWorkTheUserIsAtTakeTheKeyboard) {
  auto& answers = Own<std::atomic<int>>(0);
  WindowRun& run = Run(Definition(R"(
    Window STARTER {
      kind: plain
      at: default default 120 40
      Button { use: ?GO  number: 3  at: 4 4 40 12  text: "Start" }
      Button { use: ?BOX  number: 5  at: 4 20 40 12  text: "Box" }
    })"), [&answers](win::Window&, const Event& event) {
    if (event.kind != EventKind::Accepted) return;
    if (event.field == 3) {
      const int thread = rt::Start([&answers](const rt::Parameters&) {
        (void)win::ShowMessage("Started by the user", "Box");
        ++answers;
      }, 35000);
      if (thread == 0) ADD_FAILURE() << "the thread did not start";
    } else if (event.field == 5) {
      (void)win::ShowMessage("The window's own", "Box");
      (void)win::ShowMessage("The one after it", "Box");
      answers += 2;
    }
  });
  QWidget* form = WidgetOf(run);
  ASSERT_NE(form, nullptr);
  form->activateWindow();
  Until([&] { return QApplication::activeWindow() == form; });

  struct Case {
    QString text;
    bool takesKeyboard;
  };
  auto check = [&](const Case& expected) {
    QMessageBox* box = ShownBox(expected.text);
    ASSERT_NE(box, nullptr) << expected.text.toStdString();
    EXPECT_EQ(!box->testAttribute(Qt::WA_ShowWithoutActivating), expected.takesKeyboard) << expected.text.toStdString();
    if (expected.takesKeyboard) {
      box->activateWindow();  // as the window system gives it the focus
      Until([&] { return QApplication::activeWindow() == box; });
    }
    box->button(QMessageBox::Ok)->click();
  };

  const int background = rt::Start([&answers](const rt::Parameters&) {
    (void)win::ShowMessage("Background work", "Box");
    ++answers;
  }, 35000);
  ASSERT_NE(background, 0);
  check({QStringLiteral("Background work"), false});
  ASSERT_TRUE(Until([&] { return answers.load() == 1; }));

  form->activateWindow();
  Until([&] { return QApplication::activeWindow() == form; });
  Find<QPushButton>(form, "?GO")->click();
  check({QStringLiteral("Started by the user"), true});
  ASSERT_TRUE(Until([&] { return answers.load() == 2; }));

  form->activateWindow();
  Until([&] { return QApplication::activeWindow() == form; });
  Find<QPushButton>(form, "?BOX")->click();
  for (const Case& expected : {Case{QStringLiteral("The window's own"), true}, Case{QStringLiteral("The one after it"), true}}) {
    check(expected);
  }
  EXPECT_TRUE(Until([&] { return answers.load() == 4; }));
}

// A window under its own dialog window or box takes no input: when the window system activates
// it (a click on it), the activation goes on to what covers it.
TEST_F(CommandsAndTeardownTest, AWindowUnderItsDialogHandsItsActivationToTheDialog) {
  auto& data = Own<FormData>();
  WindowRun& run = RunForm(data);
  QWidget* form = ShownForm(run);
  ASSERT_NE(form, nullptr);
  Find<QPushButton>(form, "?DIALOG")->click();
  ASSERT_TRUE(Until([&] { return data.dialogId.load() != 0 && Desktop().WindowWidget(data.dialogId) != nullptr; }));
  QWidget* dialog = Desktop().WindowWidget(data.dialogId);
  dialog->activateWindow();
  ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == dialog; }));

  form->activateWindow();
  QApplication::processEvents();  // the window system's activation of the form arrives
  EXPECT_TRUE(Until([&] { return QApplication::activeWindow() == dialog; })) << "the covered window kept the activation";

  Find<QPushButton>(dialog, "?OK")->click();
  ASSERT_TRUE(Until([&] { return data.dialogId.load() == 0; }));
  form->activateWindow();
  EXPECT_TRUE(Until([&] { return QApplication::activeWindow() == form; })) << "uncovered, the window takes the activation";

  Find<QPushButton>(form, "?BOX")->click();
  QMessageBox* box = ShownBox(QStringLiteral("Owned"));
  ASSERT_NE(box, nullptr);
  box->activateWindow();
  ASSERT_TRUE(Until([&] { return QApplication::activeWindow() == box; }));
  form->activateWindow();
  QApplication::processEvents();
  EXPECT_TRUE(Until([&] { return QApplication::activeWindow() == box; })) << "the window under its box kept the activation";
  box->button(QMessageBox::Ok)->click();
  EXPECT_TRUE(Until([&] { return data.boxAnswer.load() == win::buttons::kOk; }));
}

}  // namespace
}  // namespace qtview_test
