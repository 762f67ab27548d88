// One folder scan of a spooler window over a folder of many waiting job files, done the way the
// window does it at every refresh: the watched folder's listing, the job-list entries built from
// it, the stable sort by time of day, and the pass-over bookkeeping kept to the listed files.
//
//   bench_folder_scan [--files N] [--runs R] [--changes C]
//
// Prints the median, fastest and slowest of R scans of N files (defaults: 10000 files, 15 runs),
// with C of the files written again before each scan (default 0: a folder at rest), and the
// first scan, which reads the folder whole.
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
#include "engine/JobList.h"
#include "engine/SpoolerQueues.h"
#include "platform/files/FolderListing.h"
#include "platform/files/FolderWatch.h"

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

struct Window {
  platform::files::FolderWatch watch;
  platform::files::FolderListing listing;
  std::vector<engine::JobListEntry> jobList;
  engine::JobCandidates candidates;
};

// The scan as the window runs it; returns the number of entries listed.
std::size_t Scan(const std::string& pattern, Window& window) {
  std::vector<engine::JobListEntry>& jobList = window.jobList;
  jobList = engine::JobListOf(window.listing.List(pattern, window.watch), engine::kWaitingPrint);
  window.candidates.Keep(jobList);
  engine::SortByTimeOfDay(jobList);
  return jobList.size();
}

// Appends a line to `count` of the files, spread over the folder, as producers would.
void WriteAgain(const fs::path& folder, int files, int count, int round) {
  for (int i = 0; i < count; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "job%05d.txt", (round * 7919 + i * 97) % files);
    std::ofstream(folder / name, std::ios::app) << "again\r\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  const int files = IntFlag(argc, argv, "--files", 10000);
  const int runs = std::max(1, IntFlag(argc, argv, "--runs", 15));
  const int changes = std::clamp(IntFlag(argc, argv, "--changes", 0), 0, files);
  const fs::path folder = MakeFolder(files);
  const std::string pattern = folder.string() + "\\*.txt";

  Window window;
  window.watch.Watch(folder.string());
  const auto firstStart = Clock::now();
  Scan(pattern, window);
  const double firstScan =
      std::chrono::duration<double, std::milli>(Clock::now() - firstStart).count();
  std::vector<double> milliseconds;
  for (int run = 0; run < runs; ++run) {
    WriteAgain(folder, files, changes, run);
    const auto start = Clock::now();
    const std::size_t listed = Scan(pattern, window);
    milliseconds.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (listed != static_cast<std::size_t>(files)) {
      std::fprintf(stderr, "listed %zu files, expected %d\n", listed, files);
      return 1;
    }
  }
  std::sort(milliseconds.begin(), milliseconds.end());
  std::printf(
      "folder scan of %d files, %d changed before each, %d runs: median %.2f ms, fastest %.2f ms, "
      "slowest %.2f ms; first scan (whole folder read) %.2f ms\n",
      files, changes, runs, milliseconds[milliseconds.size() / 2], milliseconds.front(),
      milliseconds.back(), firstScan);
  std::error_code ignored;
  fs::remove_all(folder, ignored);
  return 0;
}
