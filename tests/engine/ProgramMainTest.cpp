// Start-up: the settings-file names and the drag-full-windows option around the frame's run.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ProgramMain.h"
#include "engine/SpoolerState.h"
#include "platform/reports/PrivateFolder.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/DragFullWindows.h"
#include "support/DesktopMirror.h"
#include "support/TempFolder.h"
#include "platform/windows/UserInput.h"

namespace {

using testing_support::InFolder;
using testing_support::TempFolder;

// XDG_CONFIG_HOME points into a temporary folder, so the stored desktop option is read and written
// there and the user's own settings stay untouched. Most tests then run the real main procedure
// once and look at the shared state or the files it leaves.
class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::ResetSharedStateForTesting();
    ::setenv("XDG_CONFIG_HOME", config_.Path().c_str(), 1);
  }
  void TearDown() override { ::unsetenv("XDG_CONFIG_HOME"); }

  std::filesystem::path ConfigFile() const { return config_.Path() / "q4spooler/desktop.conf"; }

  // Runs the main procedure as the program does, on runtime thread 1, and closes its frame as
  // the user would once it has opened.
  static void RunProgramMain() {
    auto mirror = std::make_shared<testing_support::DesktopMirror>();
    // The view is in place before the program starts, so the mirror sees the frame open. It is
    // taken away only after all threads have ended.
    platform::windows::SetWindowView(mirror);
    ASSERT_TRUE(platform::runtime::StartMain(engine::ProgramMain));
    std::optional<platform::windows::WindowSnapshot> frame;
    EXPECT_TRUE(testing_support::Eventually([&] {
      frame = mirror->Window("P1$APPFRAME");
      return frame.has_value();
    }));
    // The close goes to the window by its id, which is known only from the snapshot taken while
    // polling.
    if (frame) platform::windows::SendInput(frame->window.id, platform::windows::UserInput::Close());
    platform::runtime::WaitForAllThreads();
    platform::windows::SetWindowView(nullptr);
  }

  TempFolder config_;
};

TEST_F(ProgramStart, NamesTheSettingsFilesAfterTheCurrentDirectory) {
  TempFolder work;
  InFolder in(work.Path());
  ASSERT_NO_FATAL_FAILURE(RunProgramMain());
  // The folder is read back from the system instead of taken from work.Path(), because the two can
  // differ when the temporary path contains a symbolic link.
  const std::string folder = std::filesystem::current_path().string();
  const engine::SpoolerState& state = engine::Shared();
  EXPECT_EQ(state.DefFileName.Str(), folder + "\\spr-def.tps");
  EXPECT_EQ(state.SetFileName.Str(), folder + "\\spr-set.tps");
  EXPECT_EQ(state.PapFileName.Str(), folder + "\\spr-pap.tps");
}

TEST_F(ProgramStart, InTheRootFolderTheNamesHoldTwoSeparatorsInARow) {
  InFolder in("/");
  engine::BuildSettingsFileNames();
  // The root folder's name already ends in a separator, and the backslash is added regardless: "/"
  // plus "\spr-def.tps".
  EXPECT_EQ(engine::Shared().DefFileName.Str(), "/\\spr-def.tps");
}

TEST_F(ProgramStart, ALaterChangeOfFolderDoesNotMoveTheFiles) {
  TempFolder first, second;
  {
    InFolder in(first.Path());
    engine::BuildSettingsFileNames();
  }
  // The name was built from the first folder as a full path, so entering the second one must leave
  // it as it is.
  const std::string fixed = engine::Shared().DefFileName.Str();
  InFolder in(second.Path());
  EXPECT_EQ(engine::Shared().DefFileName.Str(), fixed);
}

TEST_F(ProgramStart, DragOptionOnIsOffForTheRunAndOnAgainAfterANormalEnd) {
  // Switched on before the listener is set, so the list holds only what the run does: off at the
  // start, on again at the end.
  platform::system::SetDragFullWindows(true);
  std::vector<bool> changes;
  platform::system::SetDragFullWindowsListener([&](bool on) { changes.push_back(on); });
  ASSERT_NO_FATAL_FAILURE(RunProgramMain());
  // The listener refers to the local vector, so it is removed before the vector goes out of scope.
  platform::system::SetDragFullWindowsListener({});
  EXPECT_EQ(engine::Shared().DragFullWindowsWasOn, 1);
  EXPECT_EQ(changes, (std::vector<bool>{false, true}));
  EXPECT_TRUE(platform::system::DragFullWindows());
}

TEST_F(ProgramStart, DragOptionOffIsLeftAlone) {
  platform::system::SetDragFullWindows(false);
  // Setting the option above has written the file, so it has a time to read. The same time
  // afterwards shows that the run did not write it again.
  const auto written = std::filesystem::last_write_time(ConfigFile());
  ASSERT_NO_FATAL_FAILURE(RunProgramMain());
  EXPECT_EQ(engine::Shared().DragFullWindowsWasOn, 0);
  EXPECT_FALSE(platform::system::DragFullWindows());
  EXPECT_EQ(std::filesystem::last_write_time(ConfigFile()), written);
}

// The temporary folder of the print documents and page images, as a run leaves it.
class LeftoverFolders : public ProgramStart {
 protected:
  // Temporary folders are looked up through TMPDIR, so the folders made by the child and by the
  // runs all land in temporary_, where the tests can find them.
  void SetUp() override {
    ProgramStart::SetUp();
    ::setenv("TMPDIR", temporary_.Path().c_str(), 1);
  }
  void TearDown() override {
    ::unsetenv("TMPDIR");
    ProgramStart::TearDown();
  }

  // A run killed mid-job: a child process makes its print folder, writes into it and is
  // killed with SIGKILL. Returns the folder's name.
  std::string FolderOfAKilledRun() {
    int pipeEnds[2];
    EXPECT_EQ(::pipe(pipeEnds), 0);
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(pipeEnds[0]);
      // SIGKILL gives the child no chance to run this object's destructor, so the folder and its
      // half-written document stay behind.
      platform::reports::PrivateFolder folder;
      if (!folder.Make(platform::reports::kPrintFolderPrefix).IsOk()) ::_exit(1);
      std::ofstream(folder.Path() + "/document.pdf") << "%PDF-1.4 half written";
      // The newline marks the end of the name for the parent, which reads one byte at a time.
      const std::string name = std::filesystem::path(folder.Path()).filename().string() + "\n";
      (void)!::write(pipeEnds[1], name.data(), name.size());
      ::raise(SIGKILL);
    }
    ::close(pipeEnds[1]);
    // The parent has closed its writing end, so the loop also stops at end of file if the child
    // dies before sending a name.
    std::string name;
    char c;
    while (::read(pipeEnds[0], &c, 1) == 1 && c != '\n') name += c;
    ::close(pipeEnds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Tells the intended kill from an early exit with code 1, which means that the folder could
    // not be made.
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    EXPECT_TRUE(std::filesystem::is_directory(temporary_.Path() / name)) << name;
    return name;
  }

  TempFolder temporary_;
};

TEST_F(LeftoverFolders, ARunKilledMidJobLeavesNothingForTheNextStart) {
  const std::string killed = FolderOfAKilledRun();
  platform::reports::PrivateFolder live;  // this process's, as a running instance holds it
  ASSERT_TRUE(live.Make(platform::reports::kPreviewFolderPrefix).IsOk());
  const std::filesystem::path otherShape = temporary_.Path() / "q4print-notarun";
  std::filesystem::create_directory(otherShape);

  RunProgramMain();
  EXPECT_FALSE(std::filesystem::exists(temporary_.Path() / killed)) << "the killed run's folder";
  EXPECT_TRUE(std::filesystem::is_directory(live.Path())) << "a running instance's folder";
  EXPECT_TRUE(std::filesystem::is_directory(otherShape)) << "a name no run of ours makes";
}

TEST_F(LeftoverFolders, AnotherAccountsFolderStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "giving a folder to another account needs root";
  const std::string killed = FolderOfAKilledRun();
  const std::filesystem::path theirs = temporary_.Path() / killed;
  // After this the folder differs from the one removed in the test above only in its owner, so the
  // owner alone must be what keeps it.
  ASSERT_EQ(::chown(theirs.c_str(), 65534, 65534), 0);
  RunProgramMain();
  EXPECT_TRUE(std::filesystem::is_directory(theirs));
}

TEST_F(ProgramStart, ANewThreadStartsWithClearedRequestAndResponse) {
  // Values other than 0 on this thread would show up in the new one if the two shared them or the
  // new one inherited them.
  engine::ThisThread().ProcedureRequest = 7;
  engine::ThisThread().ProcedureResponse = 2;
  // Starting from -1 tells a cleared value, 0, from a procedure that never ran.
  int seenRequest = -1, seenResponse = -1;
  ASSERT_TRUE(platform::runtime::StartMain([&](const platform::runtime::Parameters&) {
    seenRequest = engine::ThisThread().ProcedureRequest;
    seenResponse = engine::ThisThread().ProcedureResponse;
  }));
  platform::runtime::WaitForAllThreads();
  EXPECT_EQ(seenRequest, 0);
  EXPECT_EQ(seenResponse, 0);
}

}  // namespace
