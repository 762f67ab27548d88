// Which listed file a spooler window tries next, on a made-up clock: a file whose producer still
// writes it holds the files behind it back for kPassOverAfter; files that cannot be taken as they
// are are passed over at once, with their reason, until they are listed otherwise.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/JobCandidates.h"

namespace {

using engine::JobCandidates;
using engine::JobListEntry;

// The name fills both name fields, and the defaults let a test vary only what it is about. Calls
// with the same arguments give equal entries, so a test can ask about a file with a freshly built
// one.
JobListEntry Entry(const std::string& name, int time, int size = 100, int date = 80000) {
  JobListEntry entry;
  entry.FILENAME = name;
  entry.fullName = name;
  entry.FILETIME = time;
  entry.FILESIZE = size;
  entry.fileDate = date;
  return entry;
}

// Copies the names out at once, so a call can be given a temporary list: that list lives until the
// end of the full expression, and the pointers are not used after it.
std::vector<std::string> Names(const std::vector<const JobListEntry*>& order) {
  std::vector<std::string> names;
  for (const JobListEntry* entry : order) names.push_back(entry->fullName);
  return names;
}

using NameList = std::vector<std::string>;
// Every moment is passed in as an argument, so the tests step through time from this origin
// without sleeping.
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
  candidates.NotReady(list[0], t0);
  // If this second call restarted the wait, a.txt would hold the others back until one and a half
  // times kPassOver, and the check at exactly kPassOver would fail.
  candidates.NotReady(list[0], t0 + kPassOver / 2);  // keeps its first time
  EXPECT_EQ(Names(candidates.InOrder(list, t0 + kPassOver - std::chrono::milliseconds(1))),
            NameList{"a.txt"});
  // Passed over: the next file goes first, and the held one is tried after it.
  EXPECT_EQ(Names(candidates.InOrder(list, t0 + kPassOver)), (NameList{"b.txt", "a.txt"}));
  EXPECT_EQ(candidates.StatusOf(list[0]), nullptr) << "a file being written shows no reason";

  // The clock stays at t0 + kPassOver, so the changed order can come only from this call.
  candidates.Taken(list[0]);
  EXPECT_EQ(Names(candidates.InOrder(list, t0 + kPassOver)), NameList{"a.txt"})
      << "a file that could be taken is first again";
}

TEST(JobCandidates, PassedOverFilesShowWhyAndKeepTheirOrderBehindTheFirstReadyOne) {
  JobCandidates candidates;
  std::vector<JobListEntry> list = {Entry("a.txt", 100), Entry("b.txt", 200), Entry("c.txt", 300),
                                    Entry("d.txt", 400), Entry("e.txt", 500)};
  // PassOver counts from t0 itself, while a file that is merely not ready keeps its turn until the
  // time is up. So at t0 b.txt leads, a.txt follows, and c.txt is still held back.
  candidates.PassOver(list[0], engine::kCannotBeRead, t0);
  candidates.NotReady(list[1], t0);
  list[3].printable = false;  // marked at the scan: never tried
  EXPECT_EQ(Names(candidates.InOrder(list, t0)), (NameList{"b.txt", "a.txt"}));
  // Now b.txt has been passed over too. The first ready file, c.txt, leads, a.txt and b.txt follow
  // in list order, and e.txt has to wait behind c.txt.
  EXPECT_EQ(Names(candidates.InOrder(list, t0 + kPassOver)), (NameList{"c.txt", "a.txt", "b.txt"}));
  EXPECT_EQ(Names(candidates.InOrder({list[0], list[1]}, t0 + kPassOver)),
            (NameList{"a.txt", "b.txt"}))
      << "with nothing else listed, the passed-over files are still tried";
  EXPECT_STREQ(candidates.StatusOf(list[0]), engine::kCannotBeRead);
}

TEST(JobCandidates, AFileListedOtherwiseOrNoLongerListedStartsAfresh) {
  struct Case {
    const char* change;
    JobListEntry listed;
    bool forgotten;
  };
  // Each changed case differs from the passed-over entry (time 100, size 10, date 80000) in a
  // single value, so each value is shown to matter by itself.
  const Case cases[] = {
      {"unchanged", Entry("a.txt", 100, 10, 80000), false},
      {"another time", Entry("a.txt", 101, 10, 80000), true},
      {"another size", Entry("a.txt", 100, 11, 80000), true},
      {"another date", Entry("a.txt", 100, 10, 80001), true},
  };
  for (const Case& c : cases) {
    JobCandidates candidates;
    candidates.PassOver(Entry("a.txt", 100, 10, 80000), engine::kCannotBeDeleted, t0);
    const std::vector<JobListEntry> list = {c.listed, Entry("b.txt", 200)};
    // Keep compares what is remembered with the new listing. Unchanged, a.txt stays passed over
    // and comes after b.txt; changed, it is an ordinary first file again and is offered alone.
    candidates.Keep(list);
    const NameList expected = c.forgotten ? NameList{"a.txt"} : NameList{"b.txt", "a.txt"};
    EXPECT_EQ(Names(candidates.InOrder(list, t0)), expected) << c.change;
    EXPECT_EQ(candidates.StatusOf(c.listed) == nullptr, c.forgotten) << c.change;
  }
  JobCandidates candidates;
  candidates.PassOver(Entry("a.txt", 100), engine::kCannotBeRead, t0);
  // An empty listing drops everything remembered, so even an identical entry has no reason
  // afterwards.
  candidates.Keep({});
  EXPECT_EQ(candidates.StatusOf(Entry("a.txt", 100)), nullptr) << "a file no longer listed";
}

}  // namespace
