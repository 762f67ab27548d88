/*
 * Remembers by full name which job files could not be taken and derives the next trying order from
 * that. NotReady and PassOver record a failure, Taken and Keep drop it, InOrder and StatusOf read
 * it. A record counts only while the entry's date, time and size equal those stored with it.
 */
#include "engine/JobCandidates.h"

namespace engine {

JobCandidates::Listed JobCandidates::ListedAs(const JobListEntry& entry) {
  return {entry.fileDate, entry.FILETIME, entry.FILESIZE};
}

const JobCandidates::Failure* JobCandidates::FailureOf(const JobListEntry& entry) const {
  auto failure = failures_.find(entry.fullName);
  if (failure == failures_.end() || !(failure->second.listed == ListedAs(entry))) return nullptr;
  return &failure->second;
}

bool JobCandidates::PassedOver(const JobListEntry& entry, Clock::time_point now) const {
  const Failure* failure = FailureOf(entry);
  // A wait recorded at second 0 still holds the others at 29 and counts as passed over from 30,
  // though its flag stays false.
  return failure != nullptr && (failure->passedOver || now - failure->since >= kPassOverAfter);
}

// Gives at most one file not passed over, then the passed-over ones in list order: with A new, B
// passed over and C new, the result is A, B. The pointers refer into `list`, which must outlive
// them unchanged.
std::vector<const JobListEntry*> JobCandidates::InOrder(const std::vector<JobListEntry>& list,
                                                        Clock::time_point now) const {
  std::vector<const JobListEntry*> first, later;
  for (const JobListEntry& entry : list) {
    if (!entry.printable) continue;
    (PassedOver(entry, now) ? later : first).push_back(&entry);
  }
  // A file waiting for its producer holds back the files behind it.
  if (!first.empty()) first.resize(1);
  first.insert(first.end(), later.begin(), later.end());
  return first;
}

void JobCandidates::NotReady(const JobListEntry& entry, Clock::time_point now) {
  auto found = failures_.find(entry.fullName);
  // The time it began to wait is kept while it waits; a file that was passed over for another
  // reason, or has been written anew, begins afresh.
  if (found != failures_.end() && found->second.listed == ListedAs(entry) &&
      !found->second.passedOver)
    return;
  failures_[entry.fullName] = Failure{ListedAs(entry), now, false, nullptr};
}

void JobCandidates::PassOver(const JobListEntry& entry, const char* status, Clock::time_point now) {
  // Only the pointer is stored, so the text behind `status` must outlive the record.
  failures_[entry.fullName] = Failure{ListedAs(entry), now, true, status};
}

void JobCandidates::Taken(const JobListEntry& entry) { failures_.erase(entry.fullName); }

const char* JobCandidates::StatusOf(const JobListEntry& entry) const {
  const Failure* failure = FailureOf(entry);
  return failure != nullptr ? failure->status : nullptr;
}

void JobCandidates::Keep(const std::vector<JobListEntry>& list) {
  std::map<std::string, Failure> kept;
  for (const JobListEntry& entry : list) {
    auto found = failures_.find(entry.fullName);
    if (found != failures_.end() && found->second.listed == ListedAs(entry))
      kept.insert(*found);
  }
  failures_ = std::move(kept);
}

}  // namespace engine
