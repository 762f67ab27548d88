// The job list a spooler window shows, built from its folder's listing at every scan.
#pragma once

#include <string_view>
#include <vector>

#include "engine/SpoolerQueues.h"
#include "platform/files/DirectoryListing.h"

namespace engine {

// A row with `status` for each listed file, in the listing's order (ascending names).
std::vector<JobListEntry> JobListOf(const std::vector<platform::files::DirectoryEntry>& files,
                                    std::string_view status);

// Orders the rows by the time of day of their last write; rows of one time keep their order.
void SortByTimeOfDay(std::vector<JobListEntry>& list);

}  // namespace engine
