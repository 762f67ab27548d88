// The delete-all window with the frame and real spooler windows: the spooler windows close
// first, then both settings files are removed, the paper table stays and the pause ends.
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>

#include "engine/SpoolerWindow.h"
#include "engine/StartSpoolers.h"
#include "setup/SetupFixture.h"

namespace setup_test {
namespace {

// Reads the whole file unchanged, without newline conversion, so that two states of it can be
// compared byte for byte. A file that cannot be opened reads as an empty string.
std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The helpers address the delete-all window by field number: 2 is the progress text, 3 is Continue
// and 4 is Cancel. Most of them read the mirror, which follows the real windows with a delay, so
// the tests wrap them in Eventually when they wait for an effect.
class DeleteAllSpoolersTest : public SetupFixture {
 protected:
  // The slow spooler start is let go first, because its message box would otherwise never be
  // answered and its window could never close. The replaced spooler procedure captures this
  // fixture and is taken out after the base class has torn down.
  void TearDown() override {
    releaseSlowStart_ = true;
    CloseWindow(kDeleteAll, 4);
    SetupFixture::TearDown();
    engine::SetSpoolerProcedureForTesting({});
  }

  // The window appears in the mirror some time after the menu choice, so its id is read only once
  // it is there. Press depends on that id, so this has to run first.
  void OpenDeleteAll() {
    ASSERT_NO_FATAL_FAILURE(ChooseMenu(-8));
    ASSERT_TRUE(Eventually([&] { return mirror->Window(kDeleteAll).has_value(); }));
    deleteAllId_ = mirror->Window(kDeleteAll)->window.id;
  }
  // Only sends the input. The effect comes later, and the caller has to wait for it.
  void Press(int field) { ASSERT_TRUE(win::SendInput(deleteAllId_, win::UserInput::Choose(field))); }
  std::string Progress() { return Text(kDeleteAll, 2); }
  bool CancelDisabled() { return ControlOf(kDeleteAll, 4).value_or(win::ControlState{}).disabled; }
  std::size_t SpoolerWindows() { return mirror->Windows("P1$WINDOW").size(); }
  int PauseState() { return Locked<int>([] { return engine::Shared().PauseState; }); }
  // The frame's control has the same number, -2, as the menu choice that pauses the spoolers.
  bool PauseMarked() { return ControlOf("P1$APPFRAME", -2).value_or(win::ControlState{}).checked; }

  int deleteAllId_ = 0;
  std::atomic<bool> releaseSlowStart_{false};
  std::atomic<int> spoolerStarts_{0};
};

TEST_F(DeleteAllSpoolersTest, ClosesTheSpoolersThenRemovesBothFilesAndEndsThePause) {
  ASSERT_NO_FATAL_FAILURE(WritePaperTable());
  // Read before the frame starts, so any change made to the paper table during the whole run would
  // show in the comparison at the end.
  const std::string paperTable = Bytes(settings / "spr-pap.tps");
  // Three definitions give three spooler windows. They share the extension TXT, so each needs a
  // folder of its own: a second definition with the same folder and extension is refused as a
  // duplicate key.
  for (int id : {1, 2, 3}) Store({id, "Dot Matrix", settings / ("in" + std::to_string(id)), "TXT"});
  // Makes sure the settings file is there, so that its absence at the end is the work of the
  // deletion.
  ASSERT_EQ(Locked<int>([this] { return engine::SET.Create(); }), 0);
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  ASSERT_TRUE(Eventually([&] { return SpoolerWindows() == 3; }));
  ASSERT_NO_FATAL_FAILURE(ChooseMenu(-2));
  // Both the shared state and the menu mark are awaited before the deletion. Otherwise the later
  // checks that the pause has ended could pass without a pause ever having begun.
  ASSERT_TRUE(Eventually([&] { return PauseState() == engine::kPaused; }));
  ASSERT_TRUE(Eventually([&] { return PauseMarked(); }));

  ASSERT_NO_FATAL_FAILURE(OpenDeleteAll());
  ASSERT_TRUE(Eventually([&] { return Progress() == "There are currently 3 spoolers running."; }))
      << "got " << Progress();
  EXPECT_EQ(FocusOf(kDeleteAll), 3) << "the focus starts on Continue";
  EXPECT_EQ(ControlOf(kDeleteAll, 1)->font.style, 700);

  ASSERT_NO_FATAL_FAILURE(Press(3));
  EXPECT_TRUE(Eventually([&] { return CancelDisabled(); })) << "Cancel is disabled while deleting";
  // This text marks the end of the deletion, so the windows, the count, the files and the pause
  // state are checked once, without waiting. The Cancel button, the frame title and the menu mark
  // are screen updates that may follow later, so those checks wait.
  ASSERT_TRUE(Eventually([&] { return Progress() == "ALL spoolers have been deleted"; })) << "got " << Progress();
  EXPECT_EQ(SpoolerWindows(), 0u);
  EXPECT_EQ(Locked<int>([] { return engine::Shared().SpoolerCount; }), 0);
  EXPECT_FALSE(std::filesystem::exists(settings / "spr-def.tps"));
  EXPECT_FALSE(std::filesystem::exists(settings / "spr-set.tps"));
  EXPECT_EQ(Bytes(settings / "spr-pap.tps"), paperTable) << "the paper table stays as it was";
  EXPECT_EQ(PauseState(), engine::kRunning);
  EXPECT_TRUE(Eventually([&] { return !CancelDisabled(); }));
  EXPECT_TRUE(Eventually([&] { return FrameTitle() == "(InActive) Quorvant Q4.xx1 Print Spooler"; }));
  EXPECT_TRUE(Eventually([&] { return !PauseMarked(); })) << "the Pause Spoolers mark follows the pause";

  // A second Continue: nothing left to close or remove, and nothing to report.
  ASSERT_TRUE(win::SendInput(deleteAllId_, win::UserInput::Activate()));
  // Activating the window makes it count again, which replaces the old success text. Without this
  // step the next wait for that same text could be met by the first run's result.
  ASSERT_TRUE(Eventually([&] { return Progress() == "There are currently 0 spoolers running."; }))
      << "got " << Progress();
  ASSERT_NO_FATAL_FAILURE(Press(3));
  EXPECT_TRUE(Eventually([&] { return Progress() == "ALL spoolers have been deleted"; })) << "got " << Progress();
  EXPECT_TRUE(dialogs->ShownDialogs().empty());

  ASSERT_NO_FATAL_FAILURE(Press(4));
  EXPECT_TRUE(Eventually([&] { return !mirror->Window(kDeleteAll).has_value(); })) << "Cancel closes the window";
}

TEST_F(DeleteAllSpoolersTest, WithNoSpoolerRunningTheFilesGoAtTheNextTick) {
  ASSERT_NO_FATAL_FAILURE(Store({1, "Dot Matrix", settings / "in", "TXT"}));
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  ASSERT_TRUE(Eventually([&] { return SpoolerWindows() == 1; }));
  ASSERT_NO_FATAL_FAILURE(OpenDeleteAll());
  ASSERT_TRUE(Eventually([&] { return Progress() == "There are currently 1 spoolers running."; }))
      << "got " << Progress();
  // Menu choice -3 closes the spooler window. Waiting for it to go before pressing Continue means
  // the deletion has no open window to wait for.
  ASSERT_NO_FATAL_FAILURE(ChooseMenu(-3));
  ASSERT_TRUE(Eventually([&] { return SpoolerWindows() == 0; }));
  ASSERT_NO_FATAL_FAILURE(Press(3));
  EXPECT_TRUE(Eventually([&] { return Progress() == "ALL spoolers have been deleted"; })) << "got " << Progress();
  EXPECT_FALSE(std::filesystem::exists(settings / "spr-def.tps"));
}

TEST_F(DeleteAllSpoolersTest, FilesHeldByASetupWindowAreNotReportedAsDeleted) {
  ASSERT_NO_FATAL_FAILURE(WritePaperTable());
  ASSERT_NO_FATAL_FAILURE(Store({1, "Dot Matrix", settings / "in", "TXT"}));
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  ASSERT_TRUE(Eventually([&] { return SpoolerWindows() == 1; }));
  ASSERT_NO_FATAL_FAILURE(ChooseMenu(-2));
  ASSERT_NO_FATAL_FAILURE(OpenDeleteAll());
  ASSERT_NO_FATAL_FAILURE(OpenSetup());  // opened after the delete-all window: it holds both files for its lifetime

  ASSERT_NO_FATAL_FAILURE(Press(3));
  // Closing the spooler windows is not enough here, since the setup window still holds both files.
  // The attempt ends with a message in the progress text and leaves the files and the pause as
  // they were.
  ASSERT_TRUE(Eventually([&] { return Progress() == "Spoolers not deleted: Access Denied"; })) << "got " << Progress();
  EXPECT_EQ(SpoolerWindows(), 0u) << "the spooler windows were asked to close";
  EXPECT_TRUE(std::filesystem::exists(settings / "spr-def.tps"));
  EXPECT_TRUE(std::filesystem::exists(settings / "spr-set.tps"));
  EXPECT_EQ(PauseState(), engine::kPaused) << "nothing was deleted, so the pause stays";
  EXPECT_TRUE(Eventually([&] { return !CancelDisabled(); }));

  ASSERT_NO_FATAL_FAILURE(CloseSetup());
  // The same delete-all window can be used again after a failed attempt. The pause ends only with
  // this second, successful one.
  ASSERT_NO_FATAL_FAILURE(Press(3));  // tried again once the setup window has closed
  ASSERT_TRUE(Eventually([&] { return Progress() == "ALL spoolers have been deleted"; })) << "got " << Progress();
  EXPECT_FALSE(std::filesystem::exists(settings / "spr-def.tps"));
  EXPECT_FALSE(std::filesystem::exists(settings / "spr-set.tps"));
  EXPECT_EQ(PauseState(), engine::kRunning);
}

// One of the two files held open elsewhere: neither goes, so that no definition is left
// without its print settings (nor settings without their definitions), and the user is told.
TEST_F(DeleteAllSpoolersTest, OneFileHeldLeavesBothAndSaysSo) {
  // The casts give both pointers the common base type, which the braced list needs. SET is held in
  // the first round and DEF in the second.
  for (platform::files::KeyedFile* held : {static_cast<platform::files::KeyedFile*>(&engine::SET),
                                           static_cast<platform::files::KeyedFile*>(&engine::DEF)}) {
    SCOPED_TRACE(held->Prefix() + " held");
    // The first round ends with both files removed, so each round has to make them again.
    Store({1, "Dot Matrix", settings / "in", "TXT"});
    ASSERT_EQ(Locked<int>([] { return engine::SET.Create(); }), 0);
    ASSERT_EQ(Locked<int>([&] { return held->Open(); }), 0);  // this thread's instance
    // The frame and the delete-all window from the first round are still open in the second, so
    // they are started once.
    if (!mirror->Window(kDeleteAll)) {
      StartFrame();
      OpenDeleteAll();
    }

    Press(3);
    // The refusal and the success text alternate through both rounds, so neither wait can be met
    // by a text left from the step before.
    ASSERT_TRUE(Eventually([&] { return Progress() == "Spoolers not deleted: Access Denied"; }))
        << "got " << Progress();
    EXPECT_TRUE(std::filesystem::exists(settings / "spr-def.tps"));
    EXPECT_TRUE(std::filesystem::exists(settings / "spr-set.tps"));
    EXPECT_TRUE(Eventually([&] { return !CancelDisabled(); }));

    // The file must be closed by this thread, since it was this thread's instance that opened it.
    // The 0 is there only because Locked<int> has to return something.
    Locked<int>([&] {
      held->Close();
      return 0;
    });
    Press(3);
    ASSERT_TRUE(Eventually([&] { return Progress() == "ALL spoolers have been deleted"; })) << "got " << Progress();
    EXPECT_FALSE(std::filesystem::exists(settings / "spr-def.tps"));
    EXPECT_FALSE(std::filesystem::exists(settings / "spr-set.tps"));
  }
}

// Spooler windows that start while the deletion waits for the others to close (Reset ALL), or
// whose window opens only after the close requests went out, are closed as well, and the
// deletion goes through.
TEST_F(DeleteAllSpoolersTest, SpoolerWindowsStartedDuringTheWaitAreClosedToo) {
  // Order matters throughout this test: the slow start is in place, the close requests go out,
  // Reset ALL adds a second window, and only then is the first one let go. Both windows therefore
  // open after the requests they would have needed to receive.
  Store({1, "Dot Matrix", settings / "in", "TXT"});
  ASSERT_EQ(Locked<int>([] { return engine::SET.Create(); }), 0);
  // The first spooler window is slow to open: it waits on a message box until the test lets it
  // go, keeping the count above 0 (the way a file warning at its start would).
  dialogs->AnswerMessage([this](const win::MessageRequest&) {
    while (!releaseSlowStart_) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return win::buttons::kOk;
  });
  // Must be in place before StartFrame, which starts the first spooler. fetch_add returns the
  // value before the increment, so only the first start sees 0 and shows the message; later ones
  // go straight to the real window procedure.
  engine::SetSpoolerProcedureForTesting([this](const platform::runtime::Parameters& p) {
    if (spoolerStarts_.fetch_add(1) == 0) (void)win::ShowMessage("slow start", "Spooler");
    engine::SpoolerWindow(p);
  });
  StartFrame();
  ASSERT_TRUE(Eventually([&] { return spoolerStarts_ == 1; }));
  OpenDeleteAll();
  Press(3);
  ASSERT_TRUE(Eventually([&] { return CancelDisabled(); }));
  // Reset ALL has to come after this point. A window started earlier could be closed by the first
  // round of requests, and the test would not show that later windows are closed as well.
  ASSERT_TRUE(Eventually([&] {
    return Locked<bool>([] { return engine::Shared().SpoolerThreads[0] == 0; });
  })) << "the close requests went out";

  ChooseMenu(-4);  // Reset ALL while the deletion waits: a second window, counted
  EXPECT_TRUE(Eventually([&] {
    // Two starts minus the one window that has closed leaves a count of 1, which is the slow start
    // still waiting on its message.
    return spoolerStarts_ == 2 && Locked<int>([] { return engine::Shared().SpoolerCount; }) == 1;
  })) << "the window that Reset ALL started has closed, the slow one still counts";
  EXPECT_TRUE(std::filesystem::exists(settings / "spr-def.tps")) << "the slow window still holds the files";

  // The first spooler now opens its window, long after the close requests. If the deletion did not
  // close it too, the count would stay at 1 and the success text would never come.
  releaseSlowStart_ = true;
  ASSERT_TRUE(Eventually([&] { return Progress() == "ALL spoolers have been deleted"; })) << "got " << Progress();
  EXPECT_EQ(SpoolerWindows(), 0u);
  EXPECT_EQ(Locked<int>([] { return engine::Shared().SpoolerCount; }), 0);
  EXPECT_FALSE(std::filesystem::exists(settings / "spr-def.tps"));
  EXPECT_FALSE(std::filesystem::exists(settings / "spr-set.tps"));
}

TEST_F(DeleteAllSpoolersTest, TheNextSetupStartsAfreshWithDefinitionOne) {
  ASSERT_NO_FATAL_FAILURE(Store({4, "Dot Matrix", settings / "in", "TXT"}));
  ASSERT_NO_FATAL_FAILURE(StartFrame());
  ASSERT_NO_FATAL_FAILURE(OpenDeleteAll());
  ASSERT_NO_FATAL_FAILURE(Press(3));
  ASSERT_TRUE(Eventually([&] { return Progress() == "ALL spoolers have been deleted"; }));
  ASSERT_NO_FATAL_FAILURE(OpenSetup());
  // With definition 4 still stored, the new one would get id 5 and extension 005. Getting 1 and
  // 001 shows that the numbering began again from an empty file.
  EXPECT_EQ(Position(), "Spooler 1 of 1");
  EXPECT_EQ(Shown(13), "001");
}

}  // namespace
}  // namespace setup_test
