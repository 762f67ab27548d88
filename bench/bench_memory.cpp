// Resident memory over many jobs and over idle time: the job printer runs one-page jobs one
// after the other, as the spooler windows start them, printing to a folder printing system;
// then 63 spooler windows poll empty folders once a second. The resident size is sampled
// throughout.
//
//   bench_memory [--jobs N] [--warmup W] [--idle-seconds S] [--spoolers K]
//
// Defaults: 1000 jobs after a warm-up of 150, then 300 idle seconds with 63 spoolers. The idle
// growth is given as measured and as its least-squares slope over 20 minutes, since a full
// 20-minute run is long.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <algorithm>
#include <chrono>
#include <thread>
#include <fstream>
#include <string>
#include <vector>

#include "IdleDefinitions.h"
#include "jobprinting/ProgramRuns.h"

namespace {

namespace fs = std::filesystem;

int IntFlag(int argc, char** argv, const char* name, int fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atoi(argv[i + 1]);
  return fallback;
}

// The resident size in megabytes, from /proc/self/statm.
double ResidentMegabytes() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(::sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Least-squares slope of y over x.
double Slope(const std::vector<double>& x, const std::vector<double>& y) {
  const double n = static_cast<double>(x.size());
  double sx = 0, sy = 0, sxx = 0, sxy = 0;
  for (std::size_t i = 0; i < x.size(); ++i) {
    sx += x[i];
    sy += y[i];
    sxx += x[i] * x[i];
    sxy += x[i] * y[i];
  }
  const double d = n * sxx - sx * sx;
  return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

bool RunJobs(jobbench::Workplace& place, int from, int count) {
  for (int i = from; i < from + count; ++i) {
    const std::string name = "JOB" + std::to_string(i % 1000) + ".TXT";
    std::ofstream(place.Spool() / name, std::ios::binary)
        << "Invoice " << i << "\r\nline one\r\nline two\r\n";
    if (jobbench::RunJobPrinter(place.JobPath(name)) < 0) return jobbench::Fail("job not started");
    if (!place.Unexpected().empty()) return jobbench::Fail("message box: " + place.Unexpected().front());
    if (fs::exists(place.Spool() / name)) return jobbench::Fail("the job file is still there");
  }
  return true;
}

// Definitions 2.. on empty folders of their own, beside the jobs' definition 1.
bool AddIdleDefinitions(const fs::path& root, int spoolers) {
  platform::runtime::LockGuard lock;
  if (engine::DEF.Open() != 0) return false;
  const bool added = bench::AddIdleDefinitions(root, "idle", 2, spoolers);
  engine::DEF.Close();
  return added;
}

}  // namespace

int main(int argc, char** argv) {
  const int jobs = IntFlag(argc, argv, "--jobs", 1000);
  const int warmup = IntFlag(argc, argv, "--warmup", 150);
  const int idleSeconds = IntFlag(argc, argv, "--idle-seconds", 300);
  const int spoolers = IntFlag(argc, argv, "--spoolers", 63);

  jobbench::GuiApplication gui;
  jobbench::Workplace place(false, 100);
  if (!place.Ok()) return jobbench::Fail("cannot write the settings files"), 1;

  const double atStart = ResidentMegabytes();
  if (!RunJobs(place, 0, warmup)) return 1;
  const double afterWarmup = ResidentMegabytes();
  double highest = afterWarmup;
  std::printf("jobs: %.1f MB at start, %.1f MB after %d warm-up jobs\n", atStart, afterWarmup, warmup);
  for (int done = 0; done < jobs; done += 100) {
    if (!RunJobs(place, warmup + done, std::min(100, jobs - done))) return 1;
    const double now = ResidentMegabytes();
    highest = std::max(highest, now);
    std::printf("  after %4d more jobs: %.1f MB\n", std::min(done + 100, jobs), now);
  }
  const double afterJobs = ResidentMegabytes();
  std::printf("jobs: %+.2f MB over %d jobs after warm-up (highest %+.2f MB)\n", afterJobs - afterWarmup,
              jobs, highest - afterWarmup);

  // Idle: the spooler windows of a spooler start, the jobs' one among them.
  const fs::path root = place.Spool().parent_path();
  if (!AddIdleDefinitions(root, spoolers - 1)) return jobbench::Fail("cannot add the idle definitions"), 1;
  {
    platform::runtime::LockGuard lock;
    engine::StartSpoolers();
  }
  std::this_thread::sleep_for(std::chrono::seconds(30));  // every window open and settled
  std::vector<double> seconds, megabytes;
  const auto idleStart = jobbench::Clock::now();
  for (int t = 0; t <= idleSeconds; t += 10) {
    std::this_thread::sleep_until(idleStart + std::chrono::seconds(t));
    seconds.push_back(t);
    megabytes.push_back(ResidentMegabytes());
  }
  const double slope = Slope(seconds, megabytes);
  std::printf("idle: %d spoolers, %.1f MB after settling, %.1f MB %d s later (%+.2f MB); "
              "slope %+.3f MB per 20 minutes\n",
              platform::runtime::StartedThreadCount(), megabytes.front(), megabytes.back(), idleSeconds,
              megabytes.back() - megabytes.front(), slope * 1200);
  {
    platform::runtime::LockGuard lock;
    engine::CloseAllSpoolers();
  }
  platform::runtime::WaitForAllThreads();
  return 0;
}
