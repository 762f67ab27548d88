// Producers of another account that race the spooler: one that writes the same name again at
// once with the same time and size, and one that swaps a job file for a symbolic link to a file
// it may not read itself.
#include <chrono>
#include <thread>

#include "spoolaccounts/AccountsFixture.h"

namespace accounts_test {
namespace {

// Writes job 01 to job 20 as $1/r.txt, each a copy of a template with the same size and time
// (cp -p), each right after the spooler has deleted the one before.
constexpr char kSameStampProducer[] =
    "set -e; tpl=$(mktemp -d); for i in $(seq -w 1 20); do"
    "  printf 'job %s\\r\\n' $i > $tpl/t; touch -d '2024-01-02 03:04:05' $tpl/t;"
    "  while [ -e \"$1/r.txt\" ]; do sleep 0.01; done; cp -p $tpl/t \"$1/r.txt\";"
    " done; rm -r $tpl; echo done";

TEST_F(AccountsTest, AJobWrittenAgainWithTheSameTimeAndSizeIsANewJob) {
  const std::string folder = Path("again");
  MakeFolder(folder, nullptr, 0, 0777);
  auto run = StartSpooler(spooler, {folder + "|txt"});
  AccountProcess producing(&producer, Bash(kSameStampProducer, {folder}));

  std::vector<std::string> expected;
  for (int i = 1; i <= 20; ++i) expected.push_back((i < 10 ? "job_0" : "job_") + std::to_string(i));
  ASSERT_TRUE(Eventually([&] { return run->Titles().size() >= 20; }, 120.0))
      << "got " << testing::PrintToString(run->Titles());
  EXPECT_EQ(producing.ReadLine(), "done");
  EXPECT_TRUE(Eventually([&] { return !std::filesystem::exists(folder + "/r.txt"); }));
  EXPECT_EQ(run->Titles(), expected);
}

// Drops $1/$2.txt, waits $3 seconds, and puts a link to $4 in its place.
constexpr char kSwapper[] =
    "printf 'plain job %s\\r\\n' $2 > \"$1/$2.txt\"; sleep $3;"
    "ln -s \"$4\" \"$1/$2.tmp\"; mv -T \"$1/$2.tmp\" \"$1/$2.txt\"";

TEST_F(AccountsTest, AJobFileSwappedForALinkNeverPrintsTheLinksTarget) {
  const std::string folder = Path("swaps");
  const std::string privateFolder = Path("private");
  MakeFolder(folder, nullptr, 0, 0777);
  MakeFolder(privateFolder, &spooler, spooler.gid, 0700);
  const std::string secret = privateFolder + "/secret";
  MakeFile(secret, &spooler, 0600, "secret of the spooler\r\n");
  auto run = StartSpooler(spooler, {folder + "|txt"});

  // Swaps at moments from before the scan to after the job has started.
  for (int round = 0; round <= 12; ++round) {
    const std::string delay = "0." + std::to_string(round);
    AccountProcess swapper(&producer, Bash(kSwapper, {folder, "r" + std::to_string(round),
                                                      round < 10 ? delay : "1." + std::to_string(round - 10),
                                                      secret}));
    EXPECT_EQ(swapper.Finish(), 0);
  }
  // Whatever was printed is gone from the folder; the links stay, unlisted.
  EXPECT_TRUE(Eventually([&] {
    for (const auto& entry : std::filesystem::directory_iterator(folder))
      if (!entry.is_symlink()) return false;
    return true;
  })) << "a plain job file stayed";
  std::this_thread::sleep_for(std::chrono::seconds(1));
  for (const Printed& printed : run->Documents()) {
    EXPECT_EQ(printed.text.find("secret"), std::string::npos) << "job " << printed.job;
    EXPECT_EQ(printed.title.rfind("plain_job", 0), 0u) << printed.title;
  }
  EXPECT_TRUE(run->Rows().empty()) << testing::PrintToString(run->Rows());
  EXPECT_TRUE(std::filesystem::exists(secret));
}

}  // namespace
}  // namespace accounts_test
