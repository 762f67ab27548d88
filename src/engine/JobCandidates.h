// Which listed job file a spooler window tries next. The first file of the list goes first, and
// while its producer still writes it the files behind it wait. A file that cannot be taken as it
// is (it cannot be read or deleted, or is gone), or whose producer has held it for
// kPassOverAfter, is passed over: the files behind it go first, and it is tried again whenever
// none of them is ready. Files marked not printable at the scan are never tried.
#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/SpoolerQueues.h"

namespace engine {

class JobCandidates {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::seconds kPassOverAfter{30};

  // The printable entries of `list` in the order to try them.
  std::vector<const JobListEntry*> InOrder(const std::vector<JobListEntry>& list,
                                           Clock::time_point now) const;

  // The file is still being written: it waits, and holds the others back for a while.
  void NotReady(const JobListEntry& entry, Clock::time_point now);
  // The file cannot be taken as it is; `status` (or nullptr) says why in the list.
  void PassOver(const JobListEntry& entry, const char* status, Clock::time_point now);
  void Taken(const JobListEntry& entry);
  // The reason shown for a file passed over, while it is listed as it was then; else nullptr.
  const char* StatusOf(const JobListEntry& entry) const;
  // Forgets files no longer listed, or listed with another date, time or size.
  void Keep(const std::vector<JobListEntry>& list);

 private:
  struct Listed {
    int date = 0;
    int time = 0;
    int size = 0;
    friend bool operator==(const Listed&, const Listed&) = default;
  };
  struct Failure {
    Listed listed;
    Clock::time_point since;
    bool passedOver = false;
    const char* status = nullptr;
  };
  static Listed ListedAs(const JobListEntry& entry);
  const Failure* FailureOf(const JobListEntry& entry) const;
  bool PassedOver(const JobListEntry& entry, Clock::time_point now) const;

  std::map<std::string, Failure> failures_;
};

}  // namespace engine
