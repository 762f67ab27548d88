// The kept folder listing against real file operations: after each, it lists what a fresh
// listing of the folder lists, and reads the folder whole only where the events cannot tell.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/files/DirectoryListing.h"
#include "platform/files/FolderListing.h"
#include "platform/files/FolderWatch.h"
#include "support/TempFolder.h"

namespace {

using namespace platform::files;
namespace fs = std::filesystem;

std::string Described(const std::vector<DirectoryEntry>& entries) {
  std::ostringstream text;
  for (const DirectoryEntry& e : entries) {
    text << e.name << " [" << e.shortName << "] " << e.date << ' ' << e.time << ' ' << e.size
         << ' ' << int{e.attributes} << '\n';
  }
  return text.str();
}

void Append(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::app | std::ios::binary) << bytes;
}

void SetWriteTime(const std::string& path, std::time_t seconds) {
  const timespec times[2] = {{seconds, 0}, {seconds, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0);
}

class FolderListingTest : public ::testing::Test {
 protected:
  FolderListingTest() : pattern_(folder_.Path().string() + "\\*.txt") {
    folder_.Write("before.txt", "x");
    folder_.Write("other.dat", "x");
  }

  // Lists as a spooler window scans: the watch set on the folder first. The listing of the
  // other tests rechecks no file by itself, so that what it lists comes from the events alone.
  std::vector<DirectoryEntry> Scan() {
    watch_.Watch(folder_.Path().string());
    return listing_.List(pattern_, watch_);
  }

  testing_support::TempFolder folder_;
  testing_support::TempFolder elsewhere_;
  const std::string pattern_;
  FolderWatch watch_;
  FolderListing listing_{0};
};

TEST_F(FolderListingTest, ListsAsAFreshListingAfterEachChange) {
  ASSERT_EQ(Described(Scan()), Described(ListDirectory(pattern_)));
  EXPECT_TRUE(listing_.ReadWhole()) << "the first scan";
  ASSERT_TRUE(watch_.Watching());

  const std::string in = folder_.Path().string() + "/";
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"nothing", [] {}},
      {"created", [&] { folder_.Write("new.txt", "abc"); }},
      {"appended", [&] { Append(in + "new.txt", "defg"); }},
      {"truncated", [&] { fs::resize_file(in + "new.txt", 1); }},
      {"made read-only", [&] { fs::permissions(in + "new.txt", fs::perms(0444)); }},
      {"write time set back", [&] { SetWriteTime(in + "new.txt", 1700000000); }},
      {"renamed within", [&] { fs::rename(in + "new.txt", in + "renamed.txt"); }},
      {"renamed to another extension", [&] { fs::rename(in + "renamed.txt", in + "renamed.dat"); }},
      {"renamed to the extension", [&] { fs::rename(in + "other.dat", in + "other.txt"); }},
      {"moved in", [&] {
         elsewhere_.Write("moved.txt", "12345");
         fs::rename(elsewhere_ / "moved.txt", in + "moved.txt");
       }},
      {"moved out", [&] { fs::rename(in + "moved.txt", elsewhere_ / "moved.txt"); }},
      {"renamed over another", [&] { fs::rename(in + "other.txt", in + "before.txt"); }},
      {"deleted", [&] { fs::remove(in + "before.txt"); }},
      {"replaced by a link", [&] {
         folder_.Write("link.txt", "x");
         fs::remove(in + "link.txt");
         fs::create_symlink(elsewhere_ / "moved.txt", in + "link.txt");
       }},
      {"a folder of the extension", [&] { fs::create_directory(in + "sub.txt"); }},
      {"a hidden file", [&] { folder_.Write(".hidden.txt", "x"); }},
      {"a long name", [&] { folder_.Write("a name longer than eight.txt", "x"); }},
      {"created and deleted between scans", [&] {
         folder_.Write("brief.txt", "x");
         fs::remove(in + "brief.txt");
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(Described(Scan()), Described(ListDirectory(pattern_)));
    EXPECT_FALSE(listing_.ReadWhole()) << "the events tell what changed";
  }
}

TEST_F(FolderListingTest, WritesNoEventReportsAreFoundByTheRecheck) {
  // A hard link in another folder: writes through it reach the file but not this folder's watch.
  FolderListing listing;
  const auto scan = [&] {
    watch_.Watch(folder_.Path().string());
    return Described(listing.List(pattern_, watch_));
  };
  folder_.Write("linked.txt", "x");
  fs::create_hard_link(folder_ / "linked.txt", elsewhere_ / "linked.txt");
  scan();
  Append(elsewhere_ / "linked.txt", "more");
  EXPECT_EQ(scan(), Described(ListDirectory(pattern_)));
  EXPECT_FALSE(listing.ReadWhole());

  // A folder larger than one scan's recheck is gone through within its share of scans.
  for (std::size_t i = 0; i < 2 * FolderListing::kRecheckedPerScan; ++i)
    folder_.Write("job" + std::to_string(i) + ".txt", "x");
  scan();
  Append(elsewhere_ / "linked.txt", "more");
  std::string listed;
  for (int i = 0; i < 3; ++i) listed = scan();
  EXPECT_EQ(listed, Described(ListDirectory(pattern_)));
  EXPECT_FALSE(listing.ReadWhole());
}

TEST_F(FolderListingTest, ReadsTheFolderWholeWhereTheEventsCannotTell) {
  Scan();
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  const Step steps[] = {
      {"the folder's own rights changed", [&] { fs::permissions(folder_.Path(), fs::perms(0750)); }},
      {"more changes than are worth reading one by one", [&] {
         for (int i = 0; i < 5000; ++i) folder_.Write("many" + std::to_string(i) + ".txt", "x");
       }},
      {"the folder replaced under its name", [&] {
         fs::rename(folder_.Path(), elsewhere_ / "old");
         fs::create_directory(folder_.Path());
         folder_.Write("fresh.txt", "x");
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    step.change();
    EXPECT_EQ(Described(Scan()), Described(ListDirectory(pattern_)));
    EXPECT_TRUE(listing_.ReadWhole());
    Scan();
    EXPECT_FALSE(listing_.ReadWhole()) << "watched again from the whole read on";
  }

  // Another pattern on the same folder.
  const std::string datFiles = folder_.Path().string() + "\\*.dat";
  EXPECT_EQ(Described(listing_.List(datFiles, watch_)), Described(ListDirectory(datFiles)));
  EXPECT_TRUE(listing_.ReadWhole());

  // A folder the watch does not watch, at every scan.
  const std::string unwatched = elsewhere_.Path().string() + "\\old\\*.txt";
  for (int scan = 0; scan < 2; ++scan) {
    std::ofstream(elsewhere_ / ("old/unseen" + std::to_string(scan) + ".txt")) << "x";
    EXPECT_EQ(Described(listing_.List(unwatched, watch_)), Described(ListDirectory(unwatched)));
    EXPECT_TRUE(listing_.ReadWhole());
  }

  // A missing folder lists nothing.
  fs::remove_all(folder_.Path());
  EXPECT_TRUE(Scan().empty());
}

TEST(FolderListing, AFileSystemNotKnownToReportEveryChangeIsReadAtEveryScan) {
  // The kernel's own settings change without events; so do a network share's files.
  const std::string folder = "/proc/sys/kernel";
  FolderWatch watch;
  watch.Watch(folder);
  FolderListing listing;
  for (int scan = 0; scan < 2; ++scan) {
    EXPECT_FALSE(listing.List(folder + "\\*", watch).empty());
    EXPECT_TRUE(listing.ReadWhole());
  }
}

}  // namespace
