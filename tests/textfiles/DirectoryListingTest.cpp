// Folder listings with Windows masks, on real folders.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/DirectoryListing.h"
#include "platform/files/FileNameMatch.h"
#include "platform/values/Clock.h"
#include "support/TempFolder.h"

namespace {

using namespace platform::files;

// The mask rules are checked first on plain strings, then through listings of real temporary
// folders, and the rule for short names last. Listings are compared as ordered lists, so the order
// of the entries is part of what is checked, and one test relies on it to pick entries by index.
TEST(FileNameMatch, WindowsMaskRules) {
  struct Case {
    const char* name;
    const char* mask;
    bool matches;
  };
  // A question mark stands for one character other than a dot, but may stand for none before a dot
  // or at the end: a?.txt takes a.txt and job.001? takes job.001, while a?c refuses a.c and
  // r?port.* refuses rport.txt. A mask ending in a dot takes names without an extension, and *.*
  // takes those too. The last name is not valid UTF-8 and must still match.
  const Case cases[] = {
      {"job.001", "*.001", true},
      {"JOB.001", "*.001", true},
      {"job.001", "JOB.001", true},
      {"job.0011", "*.001", false},
      {"job.001.bak", "*.001", false},
      {"a.b.001", "*.001", true},
      {"x.001", "*.0?1", true},
      {"x.0a1", "*.0?1", true},
      {"x.01", "*.0?1", false},
      {"x.011", "*.0?1", true},
      {"report.txt", "r*t.t?t", true},
      {"report.txt", "r?port.*", true},
      {"rport.txt", "r?port.*", false},
      {"job", "*.*", true},
      {"job.001", "*.*", true},
      {"job", "*.", true},
      {"job.001", "*.", false},
      {"job", "job.*", true},
      {"job.00", "job.00?", true},
      {"a.txt", "a?.txt", true},
      {"a.c", "a?c", false},
      {"abc", "a?c", true},
      {"anything", "*", true},
      {"job.001", "job.001?", true},
      {"job.0012", "job.001?", true},
      {"jo", "job", false},
      {"\xE9t\xE9.001", "*.001", true},
  };
  for (const Case& c : cases) {
    // The message can print the opposite of the expected value as the result, since it appears
    // only when the two differ.
    EXPECT_EQ(MatchesFileMask(c.name, c.mask), c.matches)
        << "\"" << c.name << "\" against \"" << c.mask << "\": got " << !c.matches
        << ", expected " << c.matches;
  }
}

std::vector<std::string> Names(const std::vector<DirectoryEntry>& entries) {
  std::vector<std::string> names;
  for (const DirectoryEntry& e : entries) names.push_back(e.name);
  return names;
}

TEST(DirectoryListing, ListsMatchingRegularFilesOnly) {
  testing_support::TempFolder folder;
  for (const char* name : {"b.001", "A.001", "c.002", "long name.001", ".hidden.001"})
    folder.Write(name, "x");
  std::filesystem::create_directory(folder.Path() / "dir.001");
  // Both links fit the mask but must not be listed, whether or not their target exists.
  std::filesystem::create_symlink(folder / "b.001", folder.Path() / "link.001");
  std::filesystem::create_symlink(folder / "nowhere", folder.Path() / "dangling.001");
  folder.Write("locked.001", "x");
  ASSERT_EQ(chmod((folder / "locked.001").c_str(), 0444), 0);

  // The mask follows a backslash after a native path, so the listing has to cope with both
  // separators in one text.
  const std::vector<DirectoryEntry> entries = ListDirectory(folder.Path().string() + "\\*.001");
  EXPECT_EQ(Names(entries),
            (std::vector<std::string>{"A.001", "b.001", "locked.001", "long name.001"}));
  for (const DirectoryEntry& e : entries) {
    SCOPED_TRACE(e.name);
    EXPECT_EQ(e.attributes, e.name == "locked.001" ? kAttributeReadOnly : kAttributeArchive);
    // "long name" has nine characters and a blank, so it has no short form and the field is empty;
    // the other names are their own short form.
    EXPECT_EQ(e.shortName, e.name == "long name.001" ? "" : e.name);
    EXPECT_EQ(e.size, 1u);
  }

  EXPECT_EQ(Names(ListDirectory(folder.Path().string() + "\\*.0?2")),
            (std::vector<std::string>{"c.002"}));
  EXPECT_TRUE(ListDirectory(folder.Path().string() + "\\*.003").empty());
}

TEST(DirectoryListing, TimeDateAndSizeOfTheLastWrite) {
  testing_support::TempFolder folder;
  const std::string path = folder / "job.001";
  const int fd = open(path.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(fd, 0);
  // Sets the size without writing that many bytes.
  ASSERT_EQ(ftruncate(fd, 1234567), 0);
  close(fd);
  const std::string big = folder / "big.001";
  const int bigFd = open(big.c_str(), O_CREAT | O_WRONLY, 0644);
  ASSERT_GE(bigFd, 0);
  // The size is 4294967301 bytes, of which the entry's 32-bit field keeps 5.
  ASSERT_EQ(ftruncate(bigFd, (std::int64_t{1} << 32) + 5), 0);  // sparse
  close(bigFd);

  // 5 March 2024, 09:05:07.75 local time: whole seconds only.
  std::tm local{};
  local.tm_year = 2024 - 1900;
  local.tm_mon = 2;
  local.tm_mday = 5;
  local.tm_hour = 9;
  local.tm_min = 5;
  local.tm_sec = 7;
  // Lets mktime decide whether daylight saving applies, so that the local hour stays 9.
  local.tm_isdst = -1;
  const timespec times[2] = {{mktime(&local), 750000000}, {mktime(&local), 750000000}};
  // Set after the file is closed, since a later change of its content would move the time again.
  ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0);

  const std::vector<DirectoryEntry> entries = ListDirectory(folder.Path().string() + "\\*.001");
  ASSERT_EQ(entries.size(), 2u);
  const DirectoryEntry& job = entries[1];
  ASSERT_EQ(job.name, "job.001");
  // Hundredths of a second since midnight, plus one: 9:05:07 is 32707 seconds, which gives 3270700
  // + 1. The .75 is dropped; kept, it would give 3270776.
  EXPECT_EQ(job.time, 3270701);
  EXPECT_EQ(job.date, platform::values::DayNumber(2024, 3, 5));
  EXPECT_EQ(job.size, 1234567u);
  EXPECT_EQ(entries[0].size, 5u) << "the low 32 bits";
}

TEST(DirectoryListing, MissingOrUnreadableFolderGivesNothing) {
  testing_support::TempFolder folder;
  EXPECT_TRUE(ListDirectory(folder.Path().string() + "\\nowhere\\*.001").empty());
  folder.Write("file.001", "x");
  // Here a plain file stands where the folder should be.
  EXPECT_TRUE(ListDirectory(folder.Path().string() + "\\file.001\\*.*").empty());
}

TEST(DirectoryListing, ProgramPathsAreMapped) {
  testing_support::TempFolder folder;
  std::filesystem::create_directory(folder.Path() / "QVSPOOL");
  folder.Write("QVSPOOL/job.001", "x");
  const char* oldHome = std::getenv("HOME");
  // Copied, because the pointer from getenv may not survive the setenv below.
  const std::string savedHome = oldHome ? oldHome : "";
  setenv("HOME", folder.Path().c_str(), 1);
  // Drive C leads to the changed HOME, and the blanks after the mask must not count as part of it.
  const std::vector<DirectoryEntry> entries = ListDirectory("C:\\QVSPOOL\\*.001   ");
  // Restored before the check, so that HOME is back whatever the outcome.
  if (oldHome) setenv("HOME", savedHome.c_str(), 1);
  else unsetenv("HOME");
  EXPECT_EQ(Names(entries), (std::vector<std::string>{"job.001"}));
}

TEST(DirectoryListing, ShortNameShape) {
  for (const char* name : {"JOB.001", "a", "12345678.abc", "a-b_c~1.$$$"})
    EXPECT_TRUE(IsShortName(name)) << name;
  // Each name breaks a rule: nine characters before the dot, four after it, two dots, nothing
  // before or after the dot, a blank, a plus sign, and no name at all.
  for (const char* name : {"123456789.a", "a.abcd", "a.b.c", ".a", "a.", "a b.txt", "a+b.txt", ""})
    EXPECT_FALSE(IsShortName(name)) << name;
}

}  // namespace
