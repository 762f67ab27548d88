// Job files of other accounts, for a spooler run as an ordinary account: what decides is reading
// the file and deleting it from its folder. A file that cannot be deleted is never printed, not
// by several windows, nor by several accounts; one that cannot be read says so; the rest print.
#include <chrono>
#include <set>
#include <thread>

#include "spoolaccounts/AccountsFixture.h"

namespace accounts_test {
namespace {

TEST_F(AccountsTest, EachFilePrintsOnceWhereItCanBeReadAndDeletedAndTheOthersSayWhy) {
  const std::string open = Path("open"), group = Path("group"), theirs = Path("theirs"),
                    sticky = Path("sticky");
  MakeFolder(open, nullptr, 0, 0777);
  MakeFolder(group, nullptr, ShareGroup(), 02775);
  MakeFolder(theirs, &producer, producer.gid, 0755);
  MakeFolder(sticky, nullptr, 0, 01777);
  struct File {
    std::string path;
    const Account* owner;
    mode_t mode;
  };
  const File files[] = {
      {open + "/p644.txt", &producer, 0644},  // the usual umask: printed where it may be deleted
      {open + "/r600.txt", nullptr, 0600},    // cannot be read
      {open + "/r000.txt", nullptr, 0000},
      {group + "/g644.txt", &producer, 0644},
      {theirs + "/t666.txt", &producer, 0666},  // another account's folder: cannot be deleted
      {sticky + "/s666.txt", &producer, 0666},  // sticky folder, not the file's owner
      {sticky + "/mine.txt", &spooler, 0644},   // sticky folder, the spooler's own file
  };
  for (const File& file : files) {
    const std::string name = std::filesystem::path(file.path).stem().string();
    MakeFile(file.path, file.owner, file.mode, name + "\r\nsecond line\r\n");
  }

  // Two definitions match the sticky folder's files; a second account watches it too.
  auto mine = StartSpooler(spooler, {open + "|txt", group + "|txt", theirs + "|txt",
                                     sticky + "|txt", sticky + "|t?t"});
  auto other = StartSpooler(otherSpooler, {sticky + "|txt"});

  ASSERT_TRUE(Eventually([&] { return mine->Documents().size() == 3; }, 20.0))
      << "got " << testing::PrintToString(mine->Titles());
  const std::vector<std::string> expectedRows = {
      "1|r000.txt|Cannot be read",    "1|r600.txt|Cannot be read",
      "3|t666.txt|Cannot be deleted", "4|s666.txt|Cannot be deleted",
      "5|s666.txt|Cannot be deleted",
  };
  for (const std::string& row : expectedRows) {
    EXPECT_TRUE(Eventually([&] { return Shows(mine->Rows(), row); }))
        << row << "; got " << testing::PrintToString(mine->Rows());
  }
  EXPECT_TRUE(Eventually([&] { return Shows(other->Rows(), "1|s666.txt|Cannot be deleted"); }))
      << "got " << testing::PrintToString(other->Rows());

  // Many ticks and scans later nothing has printed twice, and nothing more.
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const std::vector<std::string> titles = mine->Titles();
  EXPECT_EQ(std::multiset<std::string>(titles.begin(), titles.end()),
            (std::multiset<std::string>{"g644", "mine", "p644"}));
  EXPECT_TRUE(other->Documents().empty()) << "got " << testing::PrintToString(other->Titles());
  for (const File& file : files) {
    const bool printed = file.path.find("644") != std::string::npos || file.owner == &spooler;
    EXPECT_EQ(std::filesystem::exists(file.path), !printed) << file.path;
  }
}

}  // namespace
}  // namespace accounts_test
