// Message boxes and dialogs through the scripted service: answers, the record of what was
// shown, an unexpected box failing loudly, the lock given up while a box is open, popup items
// and the halt.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <thread>

#include "platform/windows/ScriptedDialogs.h"
#include "windows/WindowTestSupport.h"

namespace {

using namespace windows_test;
using win::MessageIcon;
using win::MessageRequest;
namespace buttons = win::buttons;

class DialogTest : public WindowTest {
 protected:
  // Each test gets a fresh service, so neither unused answers nor recorded boxes carry over. The
  // fixture and the window code share the one object: the test queues answers and reads the record
  // through its own pointer.
  void SetUp() override {
    dialogs_ = std::make_shared<win::ScriptedDialogs>();
    win::SetDialogService(dialogs_);
  }

  // Runs `body` on a new runtime thread and waits for it to end.
  // The body's captures must outlive it: it runs to its end before the test goes on.
  void OnRuntimeThread(std::function<void()> body) {
    // Shared and captured by value, so the flag still exists for the thread if the wait below
    // gives up and this function returns first. The assertions leave only this helper, which is
    // why callers wrap it in ASSERT_NO_FATAL_FAILURE.
    auto done = std::make_shared<std::atomic<bool>>(false);
    ASSERT_NE(rt::Start(
                  [body, done](const rt::Parameters&) {
                    body();
                    *done = true;
                  },
                  35000),
              0);
    ASSERT_TRUE(runtime_test::EventuallyTrue([&] { return done->load(); }));
    // The flag is set while the thread is still winding up; this waits until it has really ended.
    // After it the test may read plain variables the body wrote without a lock.
    rt::WaitForAllThreads();
  }

  std::shared_ptr<win::ScriptedDialogs> dialogs_;
};

TEST_F(DialogTest, AMessageBoxReturnsTheScriptedAnswerAndIsRecorded) {
  // Answers are handed out in the order they were queued: Yes goes to the question, OK to the
  // second box.
  dialogs_->AnswerMessage(buttons::kYes);
  dialogs_->AnswerMessage(buttons::kOk);
  int first = 0;
  int second = 0;
  ASSERT_NO_FATAL_FAILURE(OnRuntimeThread([&] {
    first = win::ShowMessage("Delete this spooler?", "Delete Spooler", MessageIcon::Question,
                             buttons::kYes | buttons::kNo, buttons::kNo);
    second = win::ShowMessage("Can not delete the only record in the file", "Spooler Deletion",
                              MessageIcon::Exclamation);
  }));
  EXPECT_EQ(first, buttons::kYes);
  EXPECT_EQ(second, buttons::kOk);
  const std::vector<MessageRequest> shown = dialogs_->Messages();
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Delete Spooler");
  EXPECT_EQ(shown[0].text, "Delete this spooler?");
  EXPECT_EQ(shown[0].icon, MessageIcon::Question);
  EXPECT_EQ(shown[0].buttons, buttons::kYes | buttons::kNo);
  EXPECT_EQ(shown[0].defaultButton, buttons::kNo);
  EXPECT_EQ(shown[1].buttons, buttons::kOk);
  EXPECT_EQ(shown[1].defaultButton, buttons::kOk) << "without a default the first button is it";
  EXPECT_TRUE(dialogs_->Unexpected().empty());
  EXPECT_EQ(dialogs_->UnusedAnswers(), 0u);
}

TEST_F(DialogTest, ABoxWithoutAnAnswerFailsLoudlyAndIsRecorded) {
  std::string failure;
  ASSERT_NO_FATAL_FAILURE(OnRuntimeThread([&] {
    // Caught inside the body, so the exception does not leave the runtime thread. Only its text is
    // carried out to the test.
    try {
      win::ShowMessage("Aborting - progress error in Spooler file - Disk Error", "Spooler Progress Error");
    } catch (const win::UnexpectedDialog& error) {
      failure = error.what();
    }
  }));
  EXPECT_NE(failure.find("Spooler Progress Error"), std::string::npos) << failure;
  const std::vector<std::string> unexpected = dialogs_->Unexpected();
  ASSERT_EQ(unexpected.size(), 1u);
  EXPECT_NE(unexpected[0].find("Aborting - progress error"), std::string::npos) << unexpected[0];
  // The call named neither buttons nor icon, so this text also pins the defaults: OK alone, OK as
  // default, no icon.
  EXPECT_NE(unexpected[0].find("[OK; default OK; icon none]"), std::string::npos) << unexpected[0];
  ASSERT_EQ(dialogs_->ShownDialogs().size(), 1u);
  EXPECT_FALSE(dialogs_->ShownDialogs()[0].expected);
}

TEST_F(DialogTest, TheLockIsGivenUpWhileABoxIsOpen) {
  std::atomic<bool> otherRan{false};
  std::atomic<bool> sawOther{false};
  // An answer may be a function; it runs while the box counts as open. If the second thread can't
  // be started, sawOther stays false and the test fails at its check. If the lock were still held
  // here, otherRan could not become true during the wait.
  dialogs_->AnswerMessage([&](const MessageRequest&) {
    // On the showing thread, box open: another runtime thread must get the lock meanwhile.
    if (rt::Start([&otherRan](const rt::Parameters&) { otherRan = true; }, 35000) == 0) return buttons::kOk;
    sawOther = runtime_test::EventuallyTrue([&] { return otherRan.load(); });
    return buttons::kOk;
  });
  bool heldAfter = false;
  ASSERT_NO_FATAL_FAILURE(OnRuntimeThread([&] {
    win::ShowMessage("File (spr-def.tps) could not be opened.", "File Access Error", MessageIcon::Exclamation);
    // Asked on the showing thread right after the call, before anything else could take the lock
    // again for it.
    heldAfter = rt::HoldsLock();
  }));
  EXPECT_TRUE(sawOther.load()) << "no other thread ran while the box was open";
  EXPECT_TRUE(heldAfter) << "the lock is taken back when the box closes";
}

TEST_F(DialogTest, TheOtherDialogsAnswerAsScripted) {
  dialogs_->AnswerPrintDialog({true, win::PrinterSettings{"PDF"}});
  dialogs_->AnswerFontDialog({true, win::FontChoice{"Arial", 10, 0, 700}});
  dialogs_->AnswerFileDialog(std::string("/home/u/logo.jpg"));
  dialogs_->AnswerFolderDialog(std::nullopt);
  dialogs_->AnswerPopupMenu(3);
  win::PrintDialogAnswer print;
  win::FontDialogAnswer font;
  std::optional<std::string> file;
  // Starts with a value, so that an empty result can only come from the dialog's answer.
  std::optional<std::string> folder = "unchanged";
  int popup = 0;
  ASSERT_NO_FATAL_FAILURE(OnRuntimeThread([&] {
    print = win::ShowPrintDialog({"Spooler Printer", win::PrinterSettings{"Office"}, false});
    font = win::ShowFontDialog({"Select Normal Font", "PDF", win::FontChoice{"Courier New", 12, 0, 400}});
    file = win::ShowFileDialog({"Locate File", "All Files|*.*", "", "/home/u"});
    folder = win::ShowFolderDialog({"Locate Folder", "/home/u"});
    popup = win::ShowPopupMenu("-No Zoom|-|+Page Width|-50%");
  }));
  EXPECT_TRUE(print.confirmed);
  EXPECT_EQ(print.settings.device, "PDF");
  EXPECT_EQ(font.font.face, "Arial");
  EXPECT_EQ(file, std::optional<std::string>("/home/u/logo.jpg"));
  EXPECT_EQ(folder, std::nullopt);
  EXPECT_EQ(popup, 3);
  // The record keeps all kinds of dialogs in one list in call order: print, font, file, folder,
  // popup at 0 to 4. std::get throws if an entry is of another kind, so the two reads below check
  // the order as well.
  const auto shown = dialogs_->ShownDialogs();
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(std::get<win::PrintDialogRequest>(shown[0].request).caption, "Spooler Printer");
  EXPECT_EQ(std::get<win::PopupMenuRequest>(shown[4].request).items.size(), 4u);
}

TEST(PopupItems, AreSplitAtBarsWithTheirMarks) {
  using win::PopupItem;
  // A leading - or + is a mark and is taken off the text; + sets the first flag, so "+Page Width"
  // gives {"Page Width", true, false}. A - alone is a separator with no text. "plain" has no mark
  // and is kept whole. The bar at the end yields one more, empty item that is no separator, six in
  // all.
  const std::vector<PopupItem> expected = {
      {"No Zoom", false, false}, {"", false, true},       {"Page Width", true, false},
      {"50%", false, false},     {"plain", false, false}, {"", false, false},
  };
  EXPECT_EQ(win::ParsePopupItems("-No Zoom|-|+Page Width|-50%|plain|"), expected);
  EXPECT_EQ(win::ParsePopupItems("-Only").size(), 1u);
}

TEST(HaltTest, TheHaltShowsItsBoxThenEndsTheProcessWithCodeZero) {
  // In this style the death test runs the test program anew in a child process, which suits code
  // that has threads.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        auto dialogs = std::make_shared<win::ScriptedDialogs>();
        dialogs->AnswerMessage([](const MessageRequest& request) {
          // The child's record is lost to the parent when it exits, so the box is described on
          // stderr, which EXPECT_EXIT matches. The pattern is a regular expression, hence the
          // escaped brackets.
          std::fprintf(stderr, "shown: %s\n", win::Describe(request).c_str());
          return buttons::kOk;
        });
        win::SetDialogService(dialogs);
        win::HaltWithMessage("Disk Error");
      },
      ::testing::ExitedWithCode(0), "shown: message box \"Halt\": \"Disk Error\" \\[OK; default OK; icon stop\\]");
}

}  // namespace
