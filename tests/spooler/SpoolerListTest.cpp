// What a spooler window shows: its caption, its definition, and the job files of its folder with
// their time of day, size and status, as the list's column pictures show them.
#include <sys/stat.h>

#include <filesystem>

#include "spooler/SpoolerFixture.h"

namespace {

using namespace spooler_test;

// The two cases differ in USEDEFAULT. Record ids and running numbers differ too (7 with 12, 8 with
// 3), so a window that took one for the other would fail to show its caption or its definition.
TEST_F(SpoolerTest, ShowsCaptionAndDefinition) {
  struct Case {
    std::int32_t id;
    int runningNumber;
    std::uint8_t useDefault;
    const char* extension;
    const char* printerShown;
  };
  const Case cases[] = {{7, 12, 1, "001", "Default Printer"}, {8, 3, 0, "TXT", "Office Laser"}};
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(AddDefinition(c.id, jobs / "in", c.extension, 100));
    ASSERT_NO_FATAL_FAILURE(ChangeDefinition(c.id, [&](engine::DefRecord& record) {
      record.USEDEFAULT = c.useDefault;
      // Both records store the same printer name, so USEDEFAULT alone decides what shows: 1 gives
      // "Default Printer" in spite of the stored name, 0 gives the name itself.
      record.PRINTERNAME = "Office Laser";
    }));
  }
  for (const Case& c : cases) {
    ASSERT_NO_FATAL_FAILURE(StartSpooler(c.runningNumber, c.id));
    const std::pair<int, std::string> shown[] = {{kPrinterName, c.printerShown},
                                                 {kSpoolerPath, jobs / "in"},
                                                 {kTimer, "100"},
                                                 {kFileExtension, c.extension}};
    for (const auto& [field, text] : shown) {
      // StartSpooler returns as soon as the caption is found, which is also the check of the
      // caption; the field texts may reach the mirror later, so they are polled.
      EXPECT_TRUE(Eventually([&] { return ScreenText(c.runningNumber, field) == text; }))
          << "field " << field << ": got '" << ScreenText(c.runningNumber, field) << "', expected '"
          << text << "'";
    }
  }
}

TEST_F(SpoolerTest, ListsTimeOfDayAndSizeThroughTheColumnPictures) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 10));
  ASSERT_NO_FATAL_FAILURE(WriteJob("big.txt", "x", LocalTime(0, 9, 5, 7)));
  // Grows the one-byte file to a seven-digit size, enough for two thousands separators. Resizing
  // changes the modification time, so it has to be set again afterwards.
  std::filesystem::resize_file(jobs / "big.txt", 1234567);
  ASSERT_NO_FATAL_FAILURE(SetWritten("big.txt", LocalTime(0, 9, 5, 7)));
  ASSERT_NO_FATAL_FAILURE(WriteJob("empty.txt", "", LocalTime(0, 13, 0, 0)));
  SetPrintingJob(1);  // another job prints: nothing is taken yet

  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  // The hour loses its leading zero to a blank while minutes and seconds keep theirs; sizes are
  // right-aligned in 14 characters, and a size of 0 still shows its digit.
  const Rows waiting = {{"big.txt", " 9:05:07", "     1,234,567", "Waiting print"},
                        {"empty.txt", "13:00:00", "             0", "Waiting print"}};
  EXPECT_TRUE(Eventually([&] { return ListRows(1) == waiting; }))
      << "got " << testing::PrintToString(ListRows(1));

  // Must be set before PrintingJob is cleared, or the job could delete big.txt before its status
  // is read.
  holdJobs = true;
  SetPrintingJob(0);
  ASSERT_TRUE(Eventually([&] { return Jobs().size() == 1; }));
  // Read once, not polled: when the job has recorded itself, the row must already show the new
  // status.
  EXPECT_EQ(ListRows(1).at(0).at(3), "Processing Print job")
      << "the refresh of the tick that started the job shows it";
  EXPECT_EQ(ListRows(1).at(1).at(3), "Waiting print");
  holdJobs = false;
  // The list empties only after both jobs have run, so the file of 0 bytes is printed and deleted
  // like the other.
  EXPECT_TRUE(Eventually([&] { return ListRows(1).empty(); }))
      << "got " << testing::PrintToString(ListRows(1));
}

TEST_F(SpoolerTest, OrdersByTimeOfDayWhateverTheDate) {
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 10));
  // By full date, and by name as well, late.txt would come first; only comparing 14:00 with 23:00
  // puts today.txt ahead.
  ASSERT_NO_FATAL_FAILURE(WriteJob("late.txt", "1", LocalTime(-1, 23, 0, 0)));  // yesterday, late
  ASSERT_NO_FATAL_FAILURE(WriteJob("today.txt", "2", LocalTime(0, 14, 0, 0)));
  // Keeps both files in the folder until the order of the list has been read.
  SetPrintingJob(1);
  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  EXPECT_TRUE(Eventually([&] {
    return ListedNames(1) == std::vector<std::string>{"today.txt", "late.txt"};
  })) << "got " << testing::PrintToString(ListedNames(1));

  SetPrintingJob(0);
  ASSERT_TRUE(Eventually([&] { return Jobs().size() == 2; }));
  EXPECT_EQ(JobNames(), (std::vector<std::string>{"today.txt", "late.txt"}));
}

TEST_F(SpoolerTest, ListsPlainMatchingFilesOnly) {
  namespace fs = std::filesystem;
  ASSERT_NO_FATAL_FAILURE(AddDefinition(1, jobs.Path().string(), "txt", 10));
  ASSERT_NO_FATAL_FAILURE(AddDefinition(2, jobs / "missing", "txt", 10));
  ASSERT_NO_FATAL_FAILURE(WriteJob("job.txt", "1", LocalTime(0, 8, 0, 0)));
  ASSERT_NO_FATAL_FAILURE(WriteJob("readonly.txt", "1", LocalTime(0, 8, 0, 1)));
  ASSERT_EQ(::chmod((jobs / "readonly.txt").c_str(), 0444), 0);
  ASSERT_NO_FATAL_FAILURE(WriteJob(".hidden.txt", "1", LocalTime(0, 8, 0, 2)));
  ASSERT_NO_FATAL_FAILURE(WriteJob("other.doc", "1", LocalTime(0, 8, 0, 3)));
  // The names of the folder and the link both match the pattern, so only their kind can keep them
  // out; the link's target is itself a listed file.
  fs::create_directory(jobs / "folder.txt");
  fs::create_symlink(jobs / "job.txt", jobs / "link.txt");
  // Set before the windows start, so no job removes a file while the list is compared.
  SetPauseState(engine::kPaused);

  ASSERT_NO_FATAL_FAILURE(StartSpooler(1, 1));
  ASSERT_NO_FATAL_FAILURE(StartSpooler(2, 2));
  const std::vector<std::pair<std::string, std::string>> expected = {
      {"job.txt", "Job Paused"}, {"readonly.txt", "Job Paused"}};
  EXPECT_TRUE(Eventually([&] { return Statuses(1) == expected; }))
      << "got " << testing::PrintToString(Statuses(1));
  // An empty list would pass at once, so the second window first gets time to scan.
  LetSeveralTicksPass();
  EXPECT_TRUE(ListRows(2).empty()) << "a missing folder lists nothing";
  // ListRows also returns no rows when the window is gone, so the check above needs this one
  // beside it.
  EXPECT_TRUE(Spooler(2).has_value()) << "and its window goes on";
  EXPECT_TRUE(Jobs().empty());
}

}  // namespace
