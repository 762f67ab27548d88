// A job file that a process of another account still writes: the spooler, as an ordinary
// account, cannot take a lease on it nor see that process's descriptors, and must still wait
// for the close and print the whole file.
#include <chrono>
#include <thread>

#include "spoolaccounts/AccountsFixture.h"

namespace accounts_test {
namespace {

// Root writes a first line into $1, holds the file open until told, writes the last line and
// closes it. Steady, it first writes a line every 0.2 s until told to hold.
constexpr char kWriter[] =
    "exec 3>\"$1\"; chmod 666 \"$1\"; printf 'held job\\r\\n' >&3; echo open;"
    "if [ \"$2\" = steady ]; then while ! read -t 0.2 x; do printf 'more\\r\\n' >&3; done; fi;"
    "read x; printf 'last line\\r\\n' >&3; exec 3>&-; echo closed; read x";

TEST_F(AccountsTest, AJobHeldOpenByAnotherAccountWaitsForTheCloseAndPrintsWhole) {
  struct Case {
    const char* name;
    bool startedBefore;  // the spooler watches the folder before the job is made
  };
  for (const Case c : {Case{"made while the spooler watches", true},
                       Case{"already there when the spooler starts", false}}) {
    SCOPED_TRACE(c.name);
    const std::string folder = Path(std::string("shared-") + (c.startedBefore ? "a" : "b"));
    MakeFolder(folder, nullptr, 0, 0777);
    std::unique_ptr<SpoolerRun> run;
    if (c.startedBefore) run = StartSpooler(spooler, {folder + "|txt"});
    AccountProcess writer(nullptr, Bash(kWriter, {folder + "/held.txt", c.startedBefore ? "quiet" : "steady"}));
    ASSERT_EQ(writer.ReadLine(), "open");
    if (!c.startedBefore) {
      run = StartSpooler(spooler, {folder + "|txt"});
      ASSERT_TRUE(Eventually([&] { return Shows(run->Rows(), "1|held.txt|Waiting print"); }));
      std::this_thread::sleep_for(std::chrono::milliseconds(600));  // writes seen by the watch
      writer.WriteLine("hold");  // from now on it writes nothing until told
    }
    // Well past the settle time, with many ticks: the file is still being written.
    std::this_thread::sleep_for(std::chrono::seconds(4));
    EXPECT_TRUE(run->Documents().empty())
        << "printed while its writer still held it: " << run->Documents().front().text;
    EXPECT_TRUE(Shows(run->Rows(), "1|held.txt|Waiting print"));

    writer.WriteLine("finish");
    ASSERT_EQ(writer.ReadLine(), "closed");
    ASSERT_TRUE(Eventually([&] { return run->Documents().size() == 1; }));
    const Printed printed = run->Documents().front();
    EXPECT_EQ(printed.title, "held_job");
    EXPECT_NE(printed.text.find("last line"), std::string::npos) << "got " << printed.text;
    EXPECT_TRUE(Eventually([&] { return !std::filesystem::exists(folder + "/held.txt"); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    EXPECT_EQ(run->Documents().size(), 1u);
  }
}

}  // namespace
}  // namespace accounts_test
