// Which files a spooler window hands to the job printer, and when: one job at a time over all
// spoolers, none while paused or while its producer still writes the first file, and the
// implementer's ways past files that could otherwise hold a spooler up for ever.
#include <sys/stat.h>

#include <atomic>

#include "spooler/Producer.h"
#include "spooler/SpoolerFixture.h"

namespace {

using namespace spooler_test;
using Names = std::vector<std::string>;
using StatusList = std::vector<std::pair<std::string, std::string>>;

TEST_F(SpoolerTest, HandsTheJobPrinterThePathTheRecordIdAndTheRunningNumber) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(4, jobs.Path().string(), "001", 10));
  ASSERT_NO_FATAL_FAILURE(WriteJob("a.001", "line\r\n", LocalTime(0, 8, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(StartSpooler(9, 4));
  ASSERT_TRUE(Eventually([&] { return Jobs().size() == 1; }));
  EXPECT_EQ(Jobs()[0], (platform::runtime::Parameters{jobs.Path().string() + "\\a.001", "4", "9"}))
      << "got " << testing::PrintToString(Jobs()[0]);
}

TEST_F(SpoolerTest, PausedSpoolersTakeNoFileAndTheFirstFileGoesOnceThePauseEnds) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 10));
  ASSERT_NO_FATAL_FAILURE(WriteJob("b.txt", "1", LocalTime(0, 10, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(WriteJob("a.txt", "1", LocalTime(0, 11, 0, 0)));
  SetPauseState(engine::kPaused);
  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  EXPECT_TRUE(Eventually([&] {
    return Statuses(1) == StatusList{{"b.txt", "Job Paused"}, {"a.txt", "Job Paused"}};
  })) << "got " << testing::PrintToString(Statuses(1));
  LetSeveralTicksPass();
  EXPECT_TRUE(Jobs().empty()) << "got " << testing::PrintToString(JobNames());

  holdJobs = true;
  SetPauseState(engine::kRunning);
  ASSERT_TRUE(Eventually([&] { return Jobs().size() == 1; }));
  EXPECT_EQ(JobNames(), Names{"b.txt"});

  SetPauseState(engine::kPaused);  // a job that prints goes on showing as such
  EXPECT_TRUE(Eventually([&] {
    return Statuses(1) == StatusList{{"b.txt", "Processing Print job"}, {"a.txt", "Job Paused"}};
  })) << "got " << testing::PrintToString(Statuses(1));
  holdJobs = false;
  EXPECT_TRUE(Eventually([&] { return Statuses(1) == StatusList{{"a.txt", "Job Paused"}}; }))
      << "got " << testing::PrintToString(Statuses(1));
  EXPECT_EQ(Jobs().size(), 1u);
}

TEST_F(SpoolerTest, AFileItsProducerStillWritesWaitsAndHoldsTheLaterFilesBack) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 10));
  ASSERT_NO_FATAL_FAILURE(WriteJob("first.txt", "1", LocalTime(0, 9, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(WriteJob("second.txt", "2", LocalTime(0, 10, 0, 0)));
  Producer producer(jobs / "first.txt");
  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  LetSeveralTicksPass();
  EXPECT_TRUE(Jobs().empty()) << "got " << testing::PrintToString(JobNames());
  EXPECT_EQ(Statuses(1), (StatusList{{"first.txt", "Waiting print"}, {"second.txt", "Waiting print"}}));
  EXPECT_EQ(PrintingJob(), 0);

  producer.Finish();
  ASSERT_TRUE(Eventually([&] { return Jobs().size() == 2; }));
  EXPECT_EQ(JobNames(), (Names{"first.txt", "second.txt"}));
}

TEST_F(SpoolerTest, OneJobAtATimeOverAllSpoolersAndEachFileOnce) {
  // Two spoolers whose patterns match the same files, and a third on a folder of its own.
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 10));
  ASSERT_NO_FATAL_FAILURE(AddDefinition(2, jobs.Path().string(), "tx?", 10));
  ASSERT_NO_FATAL_FAILURE(AddDefinition(3, jobs / "own", "txt", 10));
  std::filesystem::create_directory(jobs / "own");
  for (int i = 0; i < 4; ++i) WriteJob("job" + std::to_string(i) + ".txt", "x", LocalTime(0, 8, i, 0));
  ASSERT_NO_FATAL_FAILURE(WriteJob("own/mine.txt", "x", LocalTime(0, 7, 0, 0)));
  holdJobs = true;
  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  ASSERT_NO_FATAL_FAILURE(StartSpooler(2, 2));
  ASSERT_NO_FATAL_FAILURE(StartSpooler(3, 3));
  ASSERT_TRUE(Eventually([&] { return Jobs().size() == 1; }));
  LetSeveralTicksPass();
  EXPECT_EQ(Jobs().size(), 1u) << "a second job started while one prints";

  holdJobs = false;
  ASSERT_TRUE(Eventually([&] { return Jobs().size() == 5; }))
      << "got " << testing::PrintToString(JobNames());
  LetSeveralTicksPass();
  Names names = JobNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"job0.txt", "job1.txt", "job2.txt", "job3.txt", "mine.txt"}))
      << "each file is printed once";
  EXPECT_EQ(PrintingJob(), 0);
}

TEST_F(SpoolerTest, ARefusedJobThreadLeavesTheFileWaiting) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 10));
  ASSERT_NO_FATAL_FAILURE(WriteJob("a.txt", "1", LocalTime(0, 9, 0, 0)));
  SetPrintingJob(1);
  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  std::atomic<int> refused{0};
  platform::runtime::SetStartBlocker([&refused] {
    ++refused;
    return true;
  });
  SetPrintingJob(0);
  ASSERT_TRUE(Eventually([&] { return refused >= 3; })) << "got " << refused << " refusals";
  EXPECT_EQ(PrintingJob(), 0);
  EXPECT_EQ(Statuses(1), (StatusList{{"a.txt", "Waiting print"}}));
  EXPECT_TRUE(Jobs().empty());

  platform::runtime::SetStartBlocker({});
  EXPECT_TRUE(Eventually([&] { return JobNames() == Names{"a.txt"}; }))
      << "got " << testing::PrintToString(JobNames());
}

TEST_F(SpoolerTest, AnIntervalOfZeroStopsTheTicks) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 0));
  ASSERT_NO_FATAL_FAILURE(WriteJob("a.txt", "1", LocalTime(0, 9, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  EXPECT_TRUE(Eventually([&] { return ListedNames(1) == Names{"a.txt"}; }))
      << "the first refresh scans the folder";
  LetSeveralTicksPass();
  EXPECT_TRUE(Jobs().empty()) << "got " << testing::PrintToString(JobNames());

  ASSERT_NO_FATAL_FAILURE(WriteJob("b.txt", "1", LocalTime(0, 10, 0, 0)));
  ASSERT_TRUE(platform::windows::SendInput(Spooler(1)->window.id,
                                           platform::windows::UserInput::Activate()));
  EXPECT_TRUE(Eventually([&] { return ListedNames(1) == Names{"a.txt", "b.txt"}; }))
      << "a gain of focus scans again; got " << testing::PrintToString(ListedNames(1));
  LetSeveralTicksPass();
  EXPECT_TRUE(Jobs().empty()) << "got " << testing::PrintToString(JobNames());
}

// A name longer than the list's 20 characters: the list shows it cut, the job gets the file.
// Two such names that agree in their first 20 characters are still two jobs.
TEST_F(SpoolerTest, LongNamesPrintUnderTheirWholeName) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 10));
  ASSERT_NO_FATAL_FAILURE(WriteJob("quarterly-report-2024-north.txt", "1", LocalTime(0, 9, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(WriteJob("quarterly-report-2024-south.txt", "2", LocalTime(0, 10, 0, 0)));
  SetPrintingJob(1);
  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  EXPECT_TRUE(Eventually([&] {
    return ListedNames(1) == Names{"quarterly-report-202", "quarterly-report-202"};
  })) << "got " << testing::PrintToString(ListedNames(1));

  SetPrintingJob(0);
  EXPECT_TRUE(Eventually([&] { return Jobs().size() == 2; }))
      << "got " << testing::PrintToString(JobNames());
  EXPECT_EQ(JobNames(),
            (Names{"quarterly-report-2024-north.txt", "quarterly-report-2024-south.txt"}));
  EXPECT_TRUE(Eventually([&] { return ListRows(1).empty(); }));
}

// What decides is reading the file and deleting it from its folder: a file without write
// permission prints and goes like any other.
TEST_F(SpoolerTest, AReadOnlyFilePrints) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 10));
  ASSERT_NO_FATAL_FAILURE(WriteJob("readonly.txt", "1", LocalTime(0, 8, 0, 0)));
  ASSERT_EQ(::chmod((jobs / "readonly.txt").c_str(), 0444), 0);
  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  ASSERT_TRUE(Eventually([&] { return Jobs().size() == 1; }));
  EXPECT_EQ(JobNames(), Names{"readonly.txt"});
  EXPECT_TRUE(Eventually([&] { return ListRows(1).empty(); }));
}

// A job that ends but has to leave its file: the window goes on with the next file, shows why
// the left file waits, and takes it again only once it has been written anew.
TEST_F(SpoolerTest, AFileLeftByItsJobIsTakenAgainOnlyOnceWrittenAnew) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 10));
  ASSERT_NO_FATAL_FAILURE(WriteJob("left.txt", "1", LocalTime(0, 8, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(WriteJob("next.txt", "2", LocalTime(0, 9, 0, 0)));
  Locked<int>([&] { keepFiles.insert("left.txt"); return 0; });
  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  ASSERT_TRUE(Eventually([&] { return Jobs().size() == 2; }))
      << "got " << testing::PrintToString(JobNames());
  LetSeveralTicksPass();
  EXPECT_EQ(JobNames(), (Names{"left.txt", "next.txt"}));
  EXPECT_EQ(Statuses(1), (StatusList{{"left.txt", "Cannot be deleted"}}));

  Locked<int>([&] { keepFiles.clear(); return 0; });
  ASSERT_NO_FATAL_FAILURE(WriteJob("left.txt", "rewritten", LocalTime(0, 10, 0, 0)));
  EXPECT_TRUE(Eventually([&] { return Jobs().size() == 3; }))
      << "got " << testing::PrintToString(JobNames());
  EXPECT_EQ(JobNames(), (Names{"left.txt", "next.txt", "left.txt"}));
}

// A new file written under the name of the job just deleted, before the window scans again, is
// a new job.
TEST_F(SpoolerTest, ANewFileUnderTheNameOfTheJobJustPrintedIsPrinted) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 10));
  ASSERT_NO_FATAL_FAILURE(WriteJob("again.txt", "1", LocalTime(0, 8, 0, 0)));
  Locked<int>([&] {
    afterDelete = [this, replaced = false](const std::string& name) mutable {
      if (replaced) return;
      replaced = true;
      ASSERT_NO_FATAL_FAILURE(WriteJob(name, "new job", LocalTime(0, 9, 0, 0)));
    };
    return 0;
  });
  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  EXPECT_TRUE(Eventually([&] { return Jobs().size() == 2; }))
      << "got " << testing::PrintToString(JobNames());
  EXPECT_EQ(JobNames(), (Names{"again.txt", "again.txt"}));
  EXPECT_TRUE(Eventually([&] { return ListRows(1).empty(); }));
}

}  // namespace

// Files whose names cannot make a job path are passed over with their reason shown, for as long
// as they stay; the others of the folder print.
TEST_F(SpoolerTest, NamesThatMakeNoJobPathSayWhyAndTheOthersPrint) {
  // A folder whose pattern fits its 200 characters, and a name that makes the path longer than
  // SplFileName's 255.
  std::string deep = jobs.Path().string();
  while (deep.size() < 190) deep += "/" + std::string(std::min<std::size_t>(40, 190 - deep.size()), 'd');
  std::filesystem::create_directories(deep);
  AddDefinition(1, jobs.Path().string(), "txt", 10);
  AddDefinition(2, deep, "txt", 10);
  WriteJob("back\\slash.txt", "1", LocalTime(0, 8, 0, 0));  // the job path would name back/slash.txt
  WriteJob("plain.txt", "2", LocalTime(0, 9, 0, 0));
  const std::string longName(256 - deep.size(), 'n');  // with ".txt", 4 beyond the limit
  WriteJob(deep.substr(jobs.Path().string().size() + 1) + "/" + longName + ".txt", "3",
           LocalTime(0, 8, 0, 0));
  WriteJob(deep.substr(jobs.Path().string().size() + 1) + "/s.txt", "4", LocalTime(0, 9, 0, 0));
  StartSpooler(1, 1);
  StartSpooler(2, 2);
  ASSERT_TRUE(Eventually([&] { return Jobs().size() == 2; }))
      << "got " << testing::PrintToString(JobNames());
  Names names = JobNames();
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (Names{"plain.txt", "s.txt"}));
  EXPECT_TRUE(Eventually([&] { return Statuses(1) == StatusList{{"back\\slash.txt", "Backslash in name"}}; }))
      << "got " << testing::PrintToString(Statuses(1));
  EXPECT_TRUE(Eventually([&] {
    return Statuses(2) == StatusList{{longName.substr(0, 20), "Path too long"}};
  })) << "got " << testing::PrintToString(Statuses(2));
  LetSeveralTicksPass();
  EXPECT_EQ(Jobs().size(), 2u);
}
