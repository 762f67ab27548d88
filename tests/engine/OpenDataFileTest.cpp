// Opening a settings file with its repairs and standard warnings, on real files. A warning that
// ends the program is watched from outside: the case runs in a child process, whose dialog
// service prints every box it is shown, and the child must end with exit code 0.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "engine/OpenDataFile.h"
#include "engine/Records.h"
#include "engine/ShowWarning.h"
#include "engine/SpoolerState.h"
#include "platform/files/FileErrors.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/ScriptedDialogs.h"
#include "support/CaseName.h"
#include "support/SqliteTools.h"
#include "support/TempFolder.h"

namespace {

using platform::windows::MessageRequest;
using platform::windows::ScriptedDialogs;
using testing_support::RunSqlite;
using testing_support::SqliteShell;
using testing_support::TempFolder;
namespace buttons = platform::windows::buttons;

// The members are public because the prepare functions of the fatal cases, written outside the
// class, call SetPath and MakeSettingsFile on it. The data files SET and DEF are global objects,
// so each test points their names into its own temporary folder and closes them at the end.
class OpenDataFileTest : public ::testing::Test {
 public:
  void SetUp() override {
    // The file names live in the shared state, so they are filled in after the reset.
    engine::ResetSharedStateForTesting();
    engine::Shared().SetFileName = folder / "spr-set.tps";
    engine::Shared().DefFileName = folder / "spr-def.tps";
    dialogs = std::make_shared<ScriptedDialogs>();
    platform::windows::SetDialogService(dialogs);
  }
  void TearDown() override {
    // The files are closed while the folder still exists; the folder member goes only when the
    // fixture is destroyed, after TearDown.
    engine::SET.Close();
    engine::DEF.Close();
    platform::windows::SetDialogService(nullptr);
  }

  std::string SetPath() const { return folder / "spr-set.tps"; }

  // Every box is answered with `answer` and printed as "caption|text|buttons" on stderr.
  void AnswerAndPrintEveryBox(int answer) {
    // One queued answer serves one box. Four are enough for the longest case here, which shows
    // three.
    for (int i = 0; i < 4; ++i) {
      dialogs->AnswerMessage([answer](const MessageRequest& box) {
        std::fprintf(stderr, "[%s|%s|%d]\n", box.caption.c_str(), box.text.c_str(), box.buttons);
        // The answer is given only if the box offers that button. With Yes as the answer, the
        // Yes/No box (6) gets Yes and a following box with only OK (1) gets OK.
        return (box.buttons & answer) != 0 ? answer : buttons::kOk;
      });
    }
  }

  // A failed ASSERT leaves only this helper, not the test, so tests wrap the call in
  // ASSERT_NO_FATAL_FAILURE.
  void MakeSettingsFile() {
    ASSERT_EQ(engine::SET.Create(), 0);
  }

  TempFolder folder;
  std::shared_ptr<ScriptedDialogs> dialogs;
};

TEST_F(OpenDataFileTest, AMissingFileIsCreatedAndOpenedWithoutAWord) {
  engine::OpenDataFile(engine::SET);
  EXPECT_TRUE(engine::SET.IsOpen());
  EXPECT_TRUE(std::filesystem::exists(SetPath()));
  EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(OpenDataFileTest, AFileAlreadyOpenInThisThreadStaysOpenAsItWas) {
  ASSERT_NO_FATAL_FAILURE(MakeSettingsFile());
  ASSERT_EQ(engine::SET.Open(), 0);
  // The added record becomes the current one. Put below can succeed only if OpenDataFile left the
  // open file and its position untouched.
  engine::SET.Record().RECORDIDLINK = 7;
  ASSERT_EQ(engine::SET.Add(), 0);
  engine::OpenDataFile(engine::SET);
  EXPECT_TRUE(engine::SET.IsOpen());
  EXPECT_EQ(engine::SET.Put(), 0) << "the record last read is still the one added";
  EXPECT_TRUE(dialogs->ShownDialogs().empty());
}

TEST_F(OpenDataFileTest, ALockThatGoesAwayByTheSecondOpenGoesUnnoticed) {
  ASSERT_NO_FATAL_FAILURE(MakeSettingsFile());
  SqliteShell holder(SetPath());
  holder.Send("BEGIN EXCLUSIVE;");
  // The shell handles its commands in order, so reading this word back proves that the exclusive
  // lock is already held when the open begins.
  holder.Send("SELECT 'locked';");
  ASSERT_EQ(holder.ReadLine(), "locked");
  // OpenDataFile keeps the test thread busy, so the lock has to be released from another one. The
  // join comes before Finish, so the two threads do not use the shell at the same time.
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    holder.Send("COMMIT;");
  });
  engine::OpenDataFile(engine::SET);
  release.join();
  EXPECT_TRUE(engine::SET.IsOpen());
  EXPECT_TRUE(dialogs->ShownDialogs().empty());
  EXPECT_EQ(holder.Finish(), 0);
}

TEST_F(OpenDataFileTest, KeysRebuiltOnYesAndTheFileOpens) {
  ASSERT_NO_FATAL_FAILURE(MakeSettingsFile());
  // Removing the index leaves the records in place and only the key missing, which is the state
  // that leads to the offer to rebuild.
  ASSERT_EQ(RunSqlite(SetPath(), "DROP INDEX RECORDIDLINKKEY;"), "");
  dialogs->AnswerMessage(buttons::kYes);
  engine::OpenDataFile(engine::SET);
  EXPECT_TRUE(engine::SET.IsOpen());
  // Exactly one box also shows that the rebuild and the open after it succeeded without a further
  // warning.
  ASSERT_EQ(dialogs->Messages().size(), 1u);
  const MessageRequest box = dialogs->Messages()[0];
  EXPECT_EQ(box.caption, "Invalid Key");
  EXPECT_EQ(box.text, SetPath() + " key file is invalid.  Do you want to rebuild the key?");
  EXPECT_EQ(box.buttons, buttons::kYes | buttons::kNo);
  EXPECT_EQ(box.defaultButton, buttons::kYes);
  EXPECT_EQ(box.icon, platform::windows::MessageIcon::Question);
}

// The fatal outcomes: the boxes shown, then the halt, then exit code 0.
struct FatalCase {
  const char* what;
  // Receives the fixture of the running test and damages or creates the settings file in its
  // folder before the open.
  std::function<void(OpenDataFileTest&)> prepare;
  int answer;
  const char* expectedBoxes;  // a regular expression over what the child printed
};

// GoogleTest finds this overload through the argument's type and prints the case's description
// instead of its raw bytes.
void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.what; }

class OpenDataFileFatal : public OpenDataFileTest,
                          public ::testing::WithParamInterface<FatalCase> {};

TEST_P(OpenDataFileFatal, ShowsTheWarningAndHalts) {
  // In this style the child starts the test program afresh and runs this test again up to
  // EXPECT_EXIT. The fixture and prepare therefore run in the child as well, and the patterns
  // leave the folder open with ".*".
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const FatalCase& c = GetParam();
  c.prepare(*this);
  // The halt itself must end the child with code 0. Should OpenDataFile return, the child ends
  // with 3 instead and the expectation fails.
  EXPECT_EXIT(
      {
        AnswerAndPrintEveryBox(c.answer);
        engine::OpenDataFile(engine::SET);
        std::fprintf(stderr, "returned\n");
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0), c.expectedBoxes)
      << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Warnings, OpenDataFileFatal,
    ::testing::Values(
        FatalCase{"a file of another layout",
                  [](OpenDataFileTest& t) {
                    // A proper database, but without the table the program expects, so the layout
                    // is refused with error 47 and not as an unreadable file.
                    RunSqlite(t.SetPath(), "CREATE TABLE settings (name TEXT);");
                  },
                  buttons::kOk,
                  "\\[Invalid File\\|Error: \\(Invalid Record Declaration \\(47\\)\\) accessing "
                  ".*spr-set.tps\\.  Press OK to end this application\\.\\|1\\]\n"
                  "\\[Halt\\|Invalid File!\\|1\\]"},
        FatalCase{"keys to rebuild, answered No",
                  [](OpenDataFileTest& t) {
                    t.MakeSettingsFile();
                    RunSqlite(t.SetPath(), "DROP INDEX RECORDIDLINKKEY;");
                  },
                  buttons::kNo,
                  "\\[Invalid Key\\|.*spr-set.tps key file is invalid\\.  Do you want to rebuild "
                  "the key\\?\\|6\\]\n\\[Halt\\|Invalid Key!\\|1\\]"},
        FatalCase{"keys to rebuild, answered Yes, but the records break a unique key",
                  [](OpenDataFileTest& t) {
                    // With the key gone, two records with the same value 4 can be inserted. The
                    // rebuild then meets the duplicate and fails with error 40, so three boxes
                    // appear: the question, the rebuild error and the halt.
                    t.MakeSettingsFile();
                    RunSqlite(t.SetPath(),
                              "DROP INDEX RECORDIDLINKKEY;"
                              "INSERT INTO records (RECORDIDLINK) VALUES (4), (4);");
                  },
                  buttons::kYes,
                  "\\[Invalid Key\\|.*\\|6\\]\n"
                  "\\[Key Rebuild Error\\|Error: \\(Creates Duplicate Key \\(40\\)\\) repairing key "
                  "for .*spr-set.tps\\.  Press OK to end this application\\.\\|1\\]\n"
                  "\\[Halt\\|Error Rebuilding Key!\\|1\\]"},
        FatalCase{"not a database: the driver's own text and code",
                  [](OpenDataFileTest& t) {
                    // Text of x's lacks the header that every SQLite database starts with, so the
                    // message carries SQLite's own wording and its code 26.
                    std::ofstream(t.SetPath()) << std::string(4096, 'x');
                  },
                  buttons::kOk,
                  "\\[File Access Error\\|File \\(.*spr-set.tps\\) could not be opened\\.  "
                  "Error: file is not a database \\(26\\)\\.\\|1\\]\n\\[Halt\\|Disk Error\\|1\\]"}),
    testing_support::CaseName<FatalCase>);

TEST_F(OpenDataFileTest, ALockThatStaysIsReportedAsLockedThenDiskError) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  ASSERT_NO_FATAL_FAILURE(MakeSettingsFile());
  SqliteShell holder(SetPath());
  holder.Send("BEGIN EXCLUSIVE;");
  holder.Send("SELECT 'locked';");
  ASSERT_EQ(holder.ReadLine(), "locked");
  // Nobody commits this time, so the lock outlasts the attempts to open. The child repeats the
  // test from its start and so takes a lock of its own through its own shell.
  EXPECT_EXIT(
      {
        AnswerAndPrintEveryBox(buttons::kOk);
        engine::OpenDataFile(engine::SET);
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0),
      "\\[File Access Error\\|File \\(.*spr-set.tps\\) could not be opened\\.  Error: File Is "
      "Already Locked \\(32\\)\\.\\|1\\]\n\\[Halt\\|Disk Error\\|1\\]");
  EXPECT_EQ(holder.Finish(), 0);
}

TEST_F(OpenDataFileTest, ACreationThatFailsIsReportedWithItsErrorThenHalts) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // A folder its user may not write into; as root the child runs as the user nobody.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0555), 0);
  // Root may write regardless of the folder's mode, so the child gives up its rights first. The
  // group goes before the user, since without root it could no longer be changed. Code 4 marks a
  // failed switch, 3 an open that returned.
  EXPECT_EXIT(
      {
        if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) std::_Exit(4);
        AnswerAndPrintEveryBox(buttons::kOk);
        engine::OpenDataFile(engine::SET);
        std::_Exit(3);
      },
      ::testing::ExitedWithCode(0),
      "\\[File Creation Error\\|Error: \\(Access Denied \\(5\\)\\) creating .*spr-set.tps\\.  "
      "Press OK to end this application\\.\\|1\\]\n\\[Halt\\|File Creation Error!\\|1\\]");
  // Gives the owner full access again before the temporary folder is cleaned up.
  ASSERT_EQ(::chmod(folder.Path().c_str(), 0700), 0);
}

// The names in the warnings are built the program's way, with a backslash before the file's
// name; the boxes show them as this system writes paths.
TEST_F(OpenDataFileTest, WarningsShowPathsWithOneKindOfSeparator) {
  const std::string programName = folder.Path().string() + "\\spr-def.tps";
  const std::string shown = folder / "spr-def.tps";
  struct Case {
    int warning;
    int answer;
    std::string text;
  };
  const Case cases[] = {
      {engine::kWarnFileAccessError, buttons::kOk,
       "File (" + shown + ") could not be opened.  Error: Access Denied (5)."},
      {engine::kWarnInvalidKey, buttons::kYes,
       shown + " key file is invalid.  Do you want to rebuild the key?"},
  };
  for (const Case& c : cases) {
    // The access warning takes its "Access Denied (5)" from the last file error, so that error is
    // set before each call. The key warning does not mention it.
    platform::files::SetError(platform::files::kAccessDenied);
    dialogs->AnswerMessage(c.answer);
    // Neither warning halts with these answers, so the call returns and hands back the button
    // chosen.
    EXPECT_EQ(engine::ShowWarning(c.warning, programName), c.answer);
    ASSERT_FALSE(dialogs->Messages().empty());
    EXPECT_EQ(dialogs->Messages().back().text, c.text);
  }
}

}  // namespace
