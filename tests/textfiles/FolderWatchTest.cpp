// The folder watch against real file operations: what it says of a name after each.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/files/FolderWatch.h"
#include "support/TempFolder.h"

namespace {

using platform::files::FolderWatch;
using Seen = FolderWatch::Seen;
namespace fs = std::filesystem;

// Runs a FolderWatch against real opens, writes, renames and deletes in temporary folders and
// compares the state it gives for a name. File events reach the answers through Update, so the
// checks of StateOf come after an Update call. A watch belongs to one folder: pointing it
// elsewhere drops what was known, and losing the folder ends it.
TEST(FolderWatch, TellsWhichFilesAreStillBeingWritten) {
  testing_support::TempFolder folder;
  testing_support::TempFolder elsewhere;
  folder.Write("before.txt", "x");
  FolderWatch watch;
  watch.Watch(folder.Path().string());
  ASSERT_TRUE(watch.Watching());

  // The descriptor stays open across the first Update, which is what makes held.txt count as still
  // being written.
  const int held = open((folder / "held.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  ASSERT_GE(held, 0);
  folder.Write("closed.txt", "x");
  folder.Write("renamed.tmp", "x");
  fs::rename(folder / "renamed.tmp", folder / "renamed.txt");
  elsewhere.Write("moved.txt", "x");
  // This file was written outside the watched folder and only arrives by rename, so no write is
  // known for it. renamed.txt differs: it was written here under its first name, and that state
  // moves with the name.
  fs::rename(elsewhere / "moved.txt", folder / "moved.txt");
  const int appended = open((folder / "before.txt").c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_EQ(write(appended, "y", 1), 1);
  watch.Update();

  struct Case {
    const char* name;
    Seen seen;
  };
  for (const Case& c : {Case{"held.txt", Seen::kBeingWritten}, Case{"closed.txt", Seen::kWritten},
                        Case{"renamed.txt", Seen::kWritten}, Case{"renamed.tmp", Seen::kNothing},
                        Case{"moved.txt", Seen::kNothing}, Case{"before.txt", Seen::kBeingWritten}}) {
    EXPECT_EQ(watch.StateOf(c.name), c.seen) << c.name;
  }
  close(held);
  close(appended);
  fs::remove(folder / "closed.txt");
  watch.Update();
  EXPECT_EQ(watch.StateOf("held.txt"), Seen::kWritten);
  EXPECT_EQ(watch.StateOf("before.txt"), Seen::kWritten);
  EXPECT_EQ(watch.StateOf("closed.txt"), Seen::kNothing) << "deleted";

  watch.Watch(elsewhere.Path().string());  // another folder: what was known is forgotten
  watch.Update();
  EXPECT_EQ(watch.StateOf("held.txt"), Seen::kNothing);
}

TEST(FolderWatch, AMissingFolderIsWatchedOnceItExists) {
  testing_support::TempFolder base;
  FolderWatch watch;
  watch.Watch(base / "later");
  EXPECT_FALSE(watch.Watching());
  // Watch is called again once the folder exists; the earlier call left nothing watching.
  fs::create_directory(base / "later");
  watch.Watch(base / "later");
  ASSERT_TRUE(watch.Watching());
  const int fd = open((base / "later/a.txt").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  watch.Update();
  EXPECT_EQ(watch.StateOf("a.txt"), Seen::kBeingWritten);
  close(fd);

  fs::remove_all(base / "later");  // the folder itself goes: its watch ends
  watch.Update();
  EXPECT_FALSE(watch.Watching());
}

}  // namespace
