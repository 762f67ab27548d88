// Which listed file a spooler window tries next, on a made-up clock: a file whose producer still
// writes it holds the files behind it back for kPassOverAfter; files that cannot be taken for
// good are passed over at once; a file printed but not deleted waits until it is written anew.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JobCandidates.h"
#include "platform/files/FileErrors.h"

namespace {

using engine::JobCandidates;
using engine::JobListEntry;
namespace files = platform::files;

JobListEntry Entry(const std::string& name, int time, int size = 100, int date = 80000) {
  JobListEntry entry;
  entry.FILENAME = name;
  entry.fullName = name;
  entry.FILETIME = time;
  entry.FILESIZE = size;
  entry.fileDate = date;
  return entry;
}

std::vector<std::string> Names(const std::vector<const JobListEntry*>& order) {
  std::vector<std::string> names;
  for (const JobListEntry* entry : order) names.push_back(entry->fullName);
  return names;
}

using NameList = std::vector<std::string>;
const JobCandidates::Clock::time_point t0{};
constexpr auto kPassOver = JobCandidates::kPassOverAfter;

TEST(JobCandidates, OnlyTheFirstFileIsTriedWhileNothingHasFailed) {
  JobCandidates candidates;
  const std::vector<JobListEntry> list = {Entry("a.txt", 100), Entry("b.txt", 200)};
  EXPECT_EQ(Names(candidates.InOrder(list, t0)), NameList{"a.txt"});
}

TEST(JobCandidates, AFileHeldByItsProducerHoldsTheOthersBackUntilThePassOverTime) {
  JobCandidates candidates;
  const std::vector<JobListEntry> list = {Entry("a.txt", 100), Entry("b.txt", 200),
                                          Entry("c.txt", 300)};
  candidates.ProbeFailed(list[0], files::kFileLocked, t0);
  candidates.ProbeFailed(list[0], files::kFileLocked, t0 + kPassOver / 2);  // keeps its first time
  EXPECT_EQ(Names(candidates.InOrder(list, t0 + kPassOver - std::chrono::milliseconds(1))),
            NameList{"a.txt"});
  // Passed over: the next file goes first, and the held one is tried after it.
  EXPECT_EQ(Names(candidates.InOrder(list, t0 + kPassOver)), (NameList{"b.txt", "a.txt"}));

  candidates.ProbeSucceeded(list[0]);
  EXPECT_EQ(Names(candidates.InOrder(list, t0 + kPassOver)), NameList{"a.txt"})
      << "a file that could be opened again is first again";
}

TEST(JobCandidates, AFileThatCannotBeTakenForGoodIsPassedOverAtOnce) {
  struct Case {
    int error;
    bool passedOver;
  };
  const Case cases[] = {
      {files::kAccessDenied, true},    // read-only
      {files::kFileNotFound, true},    // gone, or listed under a name that names no file
      {files::kFileLocked, false},     // its producer still writes it
      {files::kFileSystemError, false},
  };
  for (const Case& c : cases) {
    JobCandidates candidates;
    const std::vector<JobListEntry> list = {Entry("a.txt", 100), Entry("b.txt", 200)};
    candidates.ProbeFailed(list[0], c.error, t0);
    const NameList expected = c.passedOver ? NameList{"b.txt", "a.txt"} : NameList{"a.txt"};
    EXPECT_EQ(Names(candidates.InOrder(list, t0)), expected) << "error " << c.error;
  }
}

TEST(JobCandidates, PassedOverFilesKeepTheirOrderBehindTheFirstReadyOne) {
  JobCandidates candidates;
  const std::vector<JobListEntry> list = {Entry("a.txt", 100), Entry("b.txt", 200),
                                          Entry("c.txt", 300), Entry("d.txt", 400)};
  candidates.ProbeFailed(list[0], files::kAccessDenied, t0);
  candidates.ProbeFailed(list[1], files::kFileLocked, t0);
  EXPECT_EQ(Names(candidates.InOrder(list, t0 + kPassOver)), (NameList{"c.txt", "a.txt", "b.txt"}));
  EXPECT_EQ(Names(candidates.InOrder({list[0], list[1]}, t0 + kPassOver)),
            (NameList{"a.txt", "b.txt"}))
      << "with nothing else listed, the passed-over files are still tried";
}

TEST(JobCandidates, AFileNoLongerListedIsForgotten) {
  JobCandidates candidates;
  const JobListEntry a = Entry("a.txt", 100);
  const JobListEntry b = Entry("b.txt", 200);
  candidates.ProbeFailed(a, files::kAccessDenied, t0);
  candidates.FinishedButNotDeleted(b);
  candidates.Keep({});
  EXPECT_EQ(Names(candidates.InOrder({a, b}, t0)), NameList{"a.txt"})
      << "a file written again under an old name starts afresh";
}

TEST(JobCandidates, AFilePrintedButNotDeletedWaitsUntilItIsWrittenAnew) {
  struct Case {
    const char* change;
    JobListEntry listed;
    bool takenAgain;
  };
  const JobListEntry printed = Entry("a.txt", 100, 10, 80000);
  const Case cases[] = {
      {"unchanged", Entry("a.txt", 100, 10, 80000), false},
      {"another time", Entry("a.txt", 101, 10, 80000), true},
      {"another size", Entry("a.txt", 100, 11, 80000), true},
      {"another date", Entry("a.txt", 100, 10, 80001), true},
  };
  for (const Case& c : cases) {
    JobCandidates candidates;
    candidates.FinishedButNotDeleted(printed);
    const std::vector<JobListEntry> list = {c.listed, Entry("b.txt", 200)};
    const NameList expected = c.takenAgain ? NameList{"a.txt"} : NameList{"b.txt"};
    EXPECT_EQ(Names(candidates.InOrder(list, t0)), expected) << c.change;
  }
}

}  // namespace
