// Dialogs shown for runtime threads: a message box opens without blocking Qt's loop, other
// windows keep working meanwhile, several threads can have boxes open at once, and each answer
// reaches its own thread; closing boxes without a button answers their escape button; popup
// menus count their items without separators; the file dialog takes the program's filters; the
// print dialog lists the printing system's printers.
#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <atomic>

#include "platform/printing/CupsBackend.h"
#include "platform/printing/FolderBackend.h"
#include "platform/qt/FileFilter.h"
#include "qtview/QtViewFixture.h"
#include "support/TempFolder.h"

namespace qtview_test {
namespace {

namespace buttons = win::buttons;
using win::EventKind;

// The visible top-level widget of type T named `name` (and, when given, showing `text`).
template <class T>
T* Shown(const char* name, const QString& text = QString()) {
  // The result is kept outside the predicate, which can only say whether to go on waiting. It
  // stays null if no widget matches, so callers check it before use.
  T* found = nullptr;
  Until([&] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* typed = qobject_cast<T*>(widget);
      if (typed == nullptr || !typed->isVisible() || typed->objectName() != QLatin1String(name)) continue;
      // The branch is chosen at compile time because other widget types used here, such as QMenu,
      // have no text() to call. For those types a given text is ignored.
      if constexpr (std::is_base_of_v<QMessageBox, T>) {
        if (!text.isEmpty() && typed->text() != text) continue;
      }
      found = typed;
      return true;
    }
    return false;
  });
  return found;
}

// QMessageBox gives null for a button the box does not have, so callers name only buttons from the
// set they asked for.
QAbstractButton* ButtonOf(QMessageBox* box, QMessageBox::StandardButton which) { return box->button(which); }

// Boxes are asked for on runtime threads while the test's own thread looks for the widgets and
// clicks them. The answers come back through atomics that both sides share.
class DesktopDialogsTest : public QtViewTest {
 protected:
  // Starts a runtime thread that shows a box and keeps its answer; -1 until answered.
  std::atomic<int>& AskInThread(std::string text, int buttonSet, int defaultButton = 0) {
    // The thread writes the answer after this function has returned, so it cannot be a local
    // variable. The value -1 serves as the mark for unanswered and must not be a button's value.
    auto& answer = Own<std::atomic<int>>(-1);
    // The text and the button numbers are captured by value because the thread may use them after
    // the parameters are gone.
    const int thread = rt::Start(
        [&answer, text, buttonSet, defaultButton](const rt::Parameters&) {
          answer = win::ShowMessage(text, "Question", win::MessageIcon::Question, buttonSet, defaultButton);
        },
        35000);
    // This is a non-fatal check because gtest's fatal assertions need a function that returns
    // void.
    EXPECT_NE(thread, 0);
    return answer;
  }
};

TEST_F(DesktopDialogsTest, MessageBoxOpensWithoutBlockingQtAndItsAnswerReachesTheThread) {
  // The default is No while the test clicks Yes, so the answer must come from the click and not
  // from the default button.
  std::atomic<int>& answer = AskInThread("Rebuild the keys?", buttons::kYes | buttons::kNo, buttons::kNo);
  QMessageBox* box = Shown<QMessageBox>("messageBox");
  ASSERT_NE(box, nullptr) << "the box did not open";
  EXPECT_EQ(box->text(), QStringLiteral("Rebuild the keys?"));
  EXPECT_EQ(box->windowTitle(), QStringLiteral("Question"));
  EXPECT_EQ(box->icon(), QMessageBox::Question);
  EXPECT_EQ(box->standardButtons(), QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(static_cast<QAbstractButton*>(box->defaultButton()), ButtonOf(box, QMessageBox::No));

  // While the box is open, Qt's loop runs and other windows follow their models.
  WindowRun& other = Run(Definition(R"(Window OTHER { kind: plain  caption: "Before" })"),
                         [](win::Window& window, const win::Event& event) {
                           // The title changes only in the model here. It reaches the widget while
                           // the box is open, which needs Qt's loop to keep turning.
                           if (event.kind == EventKind::OpenWindow) window.SetText(0, "After");
                         });
  QWidget* otherWidget = WidgetOf(other);
  ASSERT_NE(otherWidget, nullptr);
  EXPECT_TRUE(Until([&] { return otherWidget->windowTitle() == QStringLiteral("After"); }));
  EXPECT_EQ(answer.load(), -1) << "the thread still waits";

  ButtonOf(box, QMessageBox::Yes)->click();
  EXPECT_TRUE(Until([&] { return answer.load() != -1; }));
  EXPECT_EQ(answer.load(), buttons::kYes);
}

TEST_F(DesktopDialogsTest, SeveralThreadsHaveBoxesOpenAtOnce) {
  std::atomic<int>& first = AskInThread("First?", buttons::kYes | buttons::kNo);
  std::atomic<int>& second = AskInThread("Second?", buttons::kOk | buttons::kCancel);
  // Both boxes have the same object name, so the text is what tells them apart.
  QMessageBox* firstBox = Shown<QMessageBox>("messageBox", QStringLiteral("First?"));
  QMessageBox* secondBox = Shown<QMessageBox>("messageBox", QStringLiteral("Second?"));
  ASSERT_TRUE(firstBox != nullptr && secondBox != nullptr) << "both boxes are open at once";

  // The later box is answered first, so neither box may depend on the other being closed.
  ButtonOf(secondBox, QMessageBox::Cancel)->click();
  EXPECT_TRUE(Until([&] { return second.load() != -1; }));
  EXPECT_EQ(second.load(), buttons::kCancel);
  EXPECT_EQ(first.load(), -1) << "the first thread still waits for its own box";
  ButtonOf(firstBox, QMessageBox::No)->click();
  EXPECT_TRUE(Until([&] { return first.load() != -1; }));
  EXPECT_EQ(first.load(), buttons::kNo);
}

TEST_F(DesktopDialogsTest, BoxesClosedWithoutAButtonAnswerTheirEscapeButton) {
  struct Case {
    int buttonSet;
    int expected;
  };
  // Cancel, No and Abort are the ways out of their sets; a box with a single button answers that
  // button, so OK alone gives OK.
  const Case cases[] = {
      {buttons::kOk | buttons::kCancel, buttons::kCancel},
      {buttons::kYes | buttons::kNo, buttons::kNo},
      {buttons::kOk, buttons::kOk},
      {buttons::kAbort | buttons::kRetry | buttons::kIgnore, buttons::kAbort},
  };
  for (const Case& c : cases) {
    std::atomic<int>& answer = AskInThread("Close me", c.buttonSet);
    // The box has to be on screen before it is dismissed; dismissing too early would find nothing
    // to close and leave the thread waiting.
    ASSERT_NE(Shown<QMessageBox>("messageBox", QStringLiteral("Close me")), nullptr);
    dialogs_->DismissAll();
    EXPECT_TRUE(Until([&] { return answer.load() != -1; }));
    EXPECT_EQ(answer.load(), c.expected) << "buttons " << c.buttonSet;
    Until([] { return QApplication::activePopupWidget() == nullptr; });
  }
}

TEST_F(DesktopDialogsTest, PopupMenuAnswersTheChosenItemWithoutSeparators) {
  // The value 3 chooses the third item, and 0 stands for a menu closed without a choice.
  for (const int choose : {3, 0}) {
    auto& answer = Own<std::atomic<int>>(-1);
    ASSERT_NE(rt::Start([&answer](const rt::Parameters&) { answer = win::ShowPopupMenu("+One|-|Two|Three"); }, 35000), 0);
    QMenu* menu = Shown<QMenu>("popupMenu");
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    // The separator is an action too, so there are four. Only the items count for the answer: One
    // is 1, Two is 2 and Three, at index 3, is 3. Counting the separator would make Three 4.
    ASSERT_EQ(actions.size(), 4);
    EXPECT_TRUE(actions[0]->isChecked()) << "'+' shows a check mark";
    EXPECT_TRUE(actions[1]->isSeparator());
    EXPECT_FALSE(actions[2]->isChecked());
    if (choose == 3) {
      menu->hide();  // a chosen item hides its menu first
      // The choice arrives after the menu has hidden, so hiding alone must not settle the answer
      // as 0 before the trigger is seen.
      actions[3]->trigger();
    } else {
      menu->hide();
    }
    EXPECT_TRUE(Until([&] { return answer.load() != -1; }));
    EXPECT_EQ(answer.load(), choose);
  }
}

TEST_F(DesktopDialogsTest, FileDialogTakesTheProgramsFiltersAndAnswersThePath) {
  testing_support::TempFolder folder;
  folder.Write("logo.bmp", "BM");
  auto& answer = Own<std::optional<std::string>>();
  // An optional path has no spare value for "not answered yet", and it is not atomic. The flag is
  // set after the path is stored, so the path is read only once the flag is true.
  auto& answered = Own<std::atomic<bool>>(false);
  const std::string start = folder.Path().string();
  ASSERT_NE(rt::Start(
                [&answer, &answered, start](const rt::Parameters&) {
                  answer = win::ShowFileDialog({"Choose an image", "Pictures|*.bmp;*.jpg|All files|*.*", "", start});
                  answered = true;
                },
                35000),
            0);
  auto* dialog = Shown<QFileDialog>("fileDialog");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Choose an image"));
  // The semicolons between patterns become spaces, and *.* becomes a plain *, which also matches
  // names without a dot.
  EXPECT_EQ(dialog->nameFilters(), (QStringList{QStringLiteral("Pictures (*.bmp *.jpg)"), QStringLiteral("All files (*)")}));
  // This object name belongs to Qt's own file dialog; a native dialog of the platform would have
  // no such child widget.
  auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));  // where the user types the name
  ASSERT_NE(name, nullptr);
  name->setText(QStringLiteral("logo.bmp"));
  // QFileDialog makes accept() protected, while it is public in QDialog. The call is virtual, so
  // the file dialog's own handling still runs.
  static_cast<QDialog*>(dialog)->accept();
  EXPECT_TRUE(Until([&] { return answered.load(); }));
  // Only the bare file name was typed, so the full path shows that the start folder was used.
  EXPECT_EQ(answer, std::optional<std::string>(folder / "logo.bmp"));
}

TEST_F(DesktopDialogsTest, FiltersConvertToQtNameFilters) {
  struct Case {
    const char* filter;
    QStringList expected;
  };
  // A filter without a label uses its pattern as the label, and a label without patterns gives no
  // entry at all, just as an empty filter does.
  const Case cases[] = {
      {"Pictures|*.bmp;*.jpg|All files|*.*", {QStringLiteral("Pictures (*.bmp *.jpg)"), QStringLiteral("All files (*)")}},
      {"Text|*.txt", {QStringLiteral("Text (*.txt)")}},
      {"|*.prn", {QStringLiteral("*.prn (*.prn)")}},
      {"No patterns|", {}},
      {"", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(qt::NameFilters(c.filter), c.expected) << "filter \"" << c.filter << "\"";
}

TEST_F(DesktopDialogsTest, PrintDialogListsThePrintersAndAnswersTheChosenOne) {
  testing_support::TempFolder output;
  // The backend must be in place before the thread asks for the dialog, since the list is filled
  // from its printers.
  platform::printing::SetBackend(
      std::make_unique<platform::printing::FolderBackend>(output.Path().string(), std::vector<std::string>{"Laser", "Inkjet"}, "Inkjet"));
  auto& answer = Own<win::PrintDialogAnswer>();
  auto& answered = Own<std::atomic<bool>>(false);
  ASSERT_NE(rt::Start(
                [&answer, &answered](const rt::Parameters&) {
                  win::PrintDialogRequest request;
                  request.caption = "Printer for the spooler";
                  answer = win::ShowPrintDialog(request);
                  answered = true;
                },
                35000),
            0);
  auto* dialog = Shown<QDialog>("printDialog");
  ASSERT_NE(dialog, nullptr);
  auto* printers = dialog->findChild<QListWidget*>(QStringLiteral("printers"));
  ASSERT_NE(printers, nullptr);
  ASSERT_EQ(printers->count(), 2);
  EXPECT_EQ(printers->currentItem()->text(), QStringLiteral("Inkjet (default printer)")) << "a blank device starts at the default";
  // Row 0 is Laser, the printer that is not the default, so the answer proves the choice was taken
  // over.
  printers->setCurrentRow(0);
  dialog->findChild<QSpinBox*>(QStringLiteral("copies"))->setValue(3);
  dialog->accept();
  EXPECT_TRUE(Until([&] { return answered.load(); }));
  // The backend is shared by the whole process, so the folder backend is replaced here, after the
  // thread has its answer and while the output folder still exists.
  platform::printing::SetBackend(std::make_unique<platform::printing::CupsBackend>());
  EXPECT_TRUE(answer.confirmed);
  // The answer holds the plain device name, without any text the list adds for display, such as
  // the mark on the default printer.
  EXPECT_EQ(answer.settings.device, "Laser");
  EXPECT_EQ(answer.settings.copies, 3);
}

}  // namespace
}  // namespace qtview_test
