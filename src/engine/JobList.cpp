/*
 * Turns a folder listing into window rows one for one, then reorders such rows in place. Neither
 * function touches the disk; all they know comes from the listing passed in.
 */
#include "engine/JobList.h"

#include <algorithm>
#include <cstdint>
#include <utility>

namespace engine {

std::vector<JobListEntry> JobListOf(const std::vector<platform::files::DirectoryEntry>& files,
                                    std::string_view status) {
  std::vector<JobListEntry> list(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const platform::files::DirectoryEntry& file = files[i];
    JobListEntry& entry = list[i];
    entry.FILENAME = file.name;
    entry.FILETIME = file.time;
    entry.FILESIZE = static_cast<std::int32_t>(file.size);
    entry.PRINTSTATUS = status;
    entry.fullName = file.name;
    entry.fileDate = file.date;
  }
  return list;
}

// Only FILETIME is compared, not fileDate, so a file written today at 08:00 comes before one
// written yesterday at 09:00.
void SortByTimeOfDay(std::vector<JobListEntry>& list) {
  // Sorted through their positions, so that each row moves once: a folder may hold thousands.
  std::vector<std::uint32_t> order(list.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  // Positions start ascending and the sort is stable: times 9, 8, 9 give the order 1, 0, 2.
  std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
    return list[a].FILETIME < list[b].FILETIME;
  });
  std::vector<JobListEntry> sorted;
  sorted.reserve(list.size());
  for (const std::uint32_t i : order) sorted.push_back(std::move(list[i]));
  list = std::move(sorted);
}

}  // namespace engine
