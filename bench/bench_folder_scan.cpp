// One folder scan of a spooler window over a folder of many waiting job files, done the way the
// window does it at every refresh: the directory listing, the job-list entries built from it,
// the stable sort by time of day, and the pass-over bookkeeping kept to the listed files.
//
//   bench_folder_scan [--files N] [--runs R]
//
// Prints the median, fastest and slowest of R scans of N files (defaults: 10000 files, 15 runs).
#include <fcntl.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/JobCandidates.h"
#include "engine/SpoolerQueues.h"
#include "platform/files/DirectoryListing.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

int IntFlag(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
  return fallback;
}

// N job files with times of day spread over a day, in an order unlike their names.
fs::path MakeFolder(int files) {
  std::string pattern = (fs::temp_directory_path() / "q4bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) std::abort();
  const fs::path folder = pattern;
  const std::time_t midnight = std::time(nullptr) / 86400 * 86400;
  for (int i = 0; i < files; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "job%05d.txt", i);
    const fs::path path = folder / name;
    std::ofstream(path) << "line " << i << "\r\n";
    const std::time_t written = midnight + (static_cast<long>(i) * 7919) % 86400;
    const timespec times[2] = {{written, 0}, {written, 0}};
    if (::utimensat(AT_FDCWD, path.c_str(), times, 0) != 0) std::abort();
  }
  return folder;
}

// The scan as the window runs it; returns the number of entries listed.
std::size_t Scan(const std::string& pattern, std::vector<engine::JobListEntry>& jobList,
                 engine::JobCandidates& candidates) {
  jobList.clear();
  for (const platform::files::DirectoryEntry& file : platform::files::ListDirectory(pattern)) {
    engine::JobListEntry entry;
    entry.FILENAME = file.name;
    entry.FILETIME = file.time;
    entry.FILESIZE = static_cast<std::int32_t>(file.size);
    entry.PRINTSTATUS = engine::kWaitingPrint;
    entry.fullName = file.name;
    entry.fileDate = file.date;
    jobList.push_back(std::move(entry));
  }
  std::stable_sort(jobList.begin(), jobList.end(),
                   [](const engine::JobListEntry& a, const engine::JobListEntry& b) {
                     return a.FILETIME < b.FILETIME;
                   });
  candidates.Keep(jobList);
  return jobList.size();
}

}  // namespace

int main(int argc, char** argv) {
  const int files = IntFlag(argc, argv, "--files", 10000);
  const int runs = std::max(1, IntFlag(argc, argv, "--runs", 15));
  const fs::path folder = MakeFolder(files);
  const std::string pattern = folder.string() + "\\*.txt";

  std::vector<engine::JobListEntry> jobList;
  engine::JobCandidates candidates;
  Scan(pattern, jobList, candidates);  // warms the directory cache
  std::vector<double> milliseconds;
  for (int run = 0; run < runs; ++run) {
    const auto start = Clock::now();
    const std::size_t listed = Scan(pattern, jobList, candidates);
    milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (listed != static_cast<std::size_t>(files)) {
      std::fprintf(stderr, "listed %zu files, expected %d\n", listed, files);
      return 1;
    }
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf("folder scan of %d files, %d runs: median %.2f ms, fastest %.2f ms, slowest %.2f ms\n",
              files, runs, milliseconds[milliseconds.size() / 2], milliseconds.front(),
              milliseconds.back());
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
