// Which listed job file a spooler window tries next. The first file of the list goes first, and
// while its producer still writes it the files behind it wait. A file that cannot be taken for
// good (no write access), or whose producer has held it for kPassOverAfter, is passed over:
// the files behind it go first, and it is tried again whenever none of them is ready. A file the
// job printer has finished with but could not delete is never printed twice: it is passed over
// until it is written anew (another date, time or size).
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

  // The entries of `list` in the order to try them.
  std::vector<const JobListEntry*> InOrder(const std::vector<JobListEntry>& list,
                                           Clock::time_point now) const;

  void ProbeFailed(const JobListEntry& entry, int error, Clock::time_point now);
  void ProbeSucceeded(const JobListEntry& entry);
  // The job of `entry` (as listed when it was taken) has ended and a file of its name is still
  // listed: that file is passed over while its date, time and size are those of `entry`.
  void FinishedButNotDeleted(const JobListEntry& entry);
  // Forgets files no longer listed.
  void Keep(const std::vector<JobListEntry>& list);

 private:
  struct Stamp {
    int date = 0;
    int time = 0;
    int size = 0;
    friend bool operator==(const Stamp&, const Stamp&) = default;
  };
  struct Failure {
    Clock::time_point since;
    bool permanent = false;
  };
  static Stamp StampOf(const JobListEntry& entry);
  bool PassedOver(const JobListEntry& entry, Clock::time_point now) const;

  std::map<std::string, Failure> failures_;
  std::map<std::string, Stamp> printed_;
};

}  // namespace engine
