#include "engine/JobCandidates.h"

#include "platform/files/FileErrors.h"

namespace engine {

JobCandidates::Stamp JobCandidates::StampOf(const JobListEntry& entry) {
  return {entry.fileDate, entry.FILETIME, entry.FILESIZE};
}

bool JobCandidates::PassedOver(const JobListEntry& entry, Clock::time_point now) const {
  auto failure = failures_.find(entry.fullName);
  if (failure == failures_.end()) return false;
  return failure->second.permanent || now - failure->second.since >= kPassOverAfter;
}

std::vector<const JobListEntry*> JobCandidates::InOrder(const std::vector<JobListEntry>& list,
                                                        Clock::time_point now) const {
  std::vector<const JobListEntry*> first, later;
  for (const JobListEntry& entry : list) {
    auto printed = printed_.find(entry.fullName);
    if (printed != printed_.end() && printed->second == StampOf(entry)) continue;
    (PassedOver(entry, now) ? later : first).push_back(&entry);
  }
  // A file waiting for its producer holds back the files behind it.
  if (!first.empty()) first.resize(1);
  first.insert(first.end(), later.begin(), later.end());
  return first;
}

void JobCandidates::ProbeFailed(const JobListEntry& entry, int error, Clock::time_point now) {
  auto [failure, added] = failures_.try_emplace(entry.fullName, Failure{now, false});
  // No write access, or the file is not there under its listed name: waiting will not help.
  if (error == platform::files::kAccessDenied || error == platform::files::kFileNotFound) {
    failure->second.permanent = true;
  }
}

void JobCandidates::ProbeSucceeded(const JobListEntry& entry) { failures_.erase(entry.fullName); }

void JobCandidates::FinishedButNotDeleted(const JobListEntry& entry) {
  printed_[entry.fullName] = StampOf(entry);
}

void JobCandidates::Keep(const std::vector<JobListEntry>& list) {
  auto listed = [&](const std::string& name) {
    for (const JobListEntry& entry : list)
      if (entry.fullName == name) return true;
    return false;
  };
  std::erase_if(failures_, [&](const auto& item) { return !listed(item.first); });
  std::erase_if(printed_, [&](const auto& item) { return !listed(item.first); });
}

}  // namespace engine
