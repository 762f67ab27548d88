// Job files opened in their folder: links and pipes under a job's name are not followed or
// waited on, and the file is deleted only while the name still stands for the file opened.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/files/FileErrors.h"
#include "platform/files/KeyedFile.h"
#include "platform/files/TextFile.h"
#include "platform/values/FixedString.h"
#include "support/TempFolder.h"

namespace {

using namespace platform::files;
using platform::values::FixedString;
namespace fs = std::filesystem;

// Opens job files by name through TextFile and checks both the error code and the recorded reason,
// then deletes them under different changes made after the open. A name opens only when a regular
// file stands behind it. Removal depends on an earlier Open of the same object, because the file
// found under the name is judged against the one that was opened.
TEST(JobFileOpen, OnlyARegularFileUnderTheNameOpens) {
  testing_support::TempFolder folder;
  folder.Write("secret", "not for the printer\r\n");
  folder.Write("job.txt", "job\r\n");
  fs::create_symlink(folder / "secret", folder / "link.txt");
  // Nothing writes to this pipe. A plain blocking open for reading would wait for a writer, so the
  // test would hang instead of getting its error.
  ASSERT_EQ(mkfifo((folder / "pipe.txt").c_str(), 0666), 0);
  fs::create_directory(folder / "dir.txt");
  struct Case {
    const char* name;
    int error;
    JobFileProblem problem;
  };
  for (const Case& c : {Case{"job.txt", kNoError, JobFileProblem::kNone},
                        Case{"link.txt", kAccessDenied, JobFileProblem::kNotPlainFile},
                        Case{"pipe.txt", kAccessDenied, JobFileProblem::kNotPlainFile},
                        Case{"dir.txt", kAccessDenied, JobFileProblem::kNotPlainFile},
                        Case{"gone.txt", kFileNotFound, JobFileProblem::kMissing}}) {
    SCOPED_TRACE(c.name);
    // As the spooler builds it: the folder, a backslash and the name.
    FixedString<255> name(folder.Path().string() + "\\" + c.name);
    TextFile file(&name, true);
    EXPECT_EQ(file.Open(kReadOnlyDenyWrite), c.error);
    EXPECT_EQ(file.LastOpen().problem, c.problem);
    // Only job.txt has content to read; for the other names the open itself is the whole check.
    if (c.error == kNoError) {
      ASSERT_EQ(file.Next(), kNoError);
      EXPECT_EQ(file.DATA(), "job");
      EXPECT_TRUE(file.LastOpen().removable);
    }
    file.Close();
  }
}

TEST(JobFileOpen, ReadingAFileWithoutWritePermissionIsNoWriteAccess) {
  testing_support::TempFolder folder;
  folder.Write("ro.txt", "x\r\n");
  // Mode 0444 takes the write permission from everyone, so the file can be read but not opened for
  // writing.
  ASSERT_EQ(chmod((folder / "ro.txt").c_str(), 0444), 0);
  FixedString<255> name(folder / "ro.txt");
  TextFile file(&name, true);
  EXPECT_EQ(file.Open(kReadOnlyDenyWrite), kNoError);
  file.Close();
  // The same object is opened a second time after Close, now with a mode that includes writing.
  EXPECT_EQ(file.Open(kReadWriteDenyWrite), kAccessDenied) << "asked for writing, it is read-only";
}

TEST(JobFileRemove, DeletesOnlyTheFileThatWasOpenedUnchanged) {
  struct Case {
    const char* change;
    void (*apply)(const testing_support::TempFolder&);
    int result;
    RemoveOutcome outcome;
  };
  const Case cases[] = {
      {"unchanged", [](const testing_support::TempFolder&) {}, kNoError, RemoveOutcome::kRemoved},
      {"swapped for a link",
       [](const testing_support::TempFolder& f) {
         // create_symlink fails when the name already exists, so the link is made as r.tmp and
         // renamed over r.txt, which replaces the file in one step.
         fs::create_symlink(f / "secret", f / "r.tmp");
         fs::rename(f / "r.tmp", f / "r.txt");
       },
       kAccessDenied, RemoveOutcome::kReplaced},
      {"written since",
       [](const testing_support::TempFolder& f) { std::ofstream(f / "r.txt", std::ios::app) << "more\r\n"; },
       kAccessDenied, RemoveOutcome::kReplaced},
      {"gone", [](const testing_support::TempFolder& f) { fs::remove(f / "r.txt"); }, kFileNotFound,
       RemoveOutcome::kMissing},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    testing_support::TempFolder folder;
    folder.Write("secret", "keep\r\n");
    folder.Write("r.txt", "job\r\n");
    FixedString<100> name(folder.Path().string() + "\\r.txt");
    TextFile lspl(&name, false);
    // The open has to come before the change, since it fixes which file Remove may delete.
    ASSERT_EQ(lspl.Open(kReadOnlyDenyWrite), kNoError);
    lspl.Close();  // the job printer closes the file before it deletes it
    c.apply(folder);
    EXPECT_EQ(lspl.Remove(), c.result);
    EXPECT_EQ(lspl.LastRemove(), c.outcome);
    EXPECT_TRUE(fs::exists(folder / "secret"));
    // symlink_status looks at the name itself and does not follow a link. r.txt must therefore
    // still be there after kReplaced, as a link or as the longer file, and be gone after kRemoved
    // or kMissing.
    EXPECT_EQ(fs::exists(fs::symlink_status(folder / "r.txt")), c.outcome != RemoveOutcome::kRemoved &&
                                                                  c.outcome != RemoveOutcome::kMissing);
  }
}

}  // namespace
