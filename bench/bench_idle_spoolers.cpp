// The cost of idle spoolers: 63 spooler windows (the most the runtime can start), each on an
// empty folder of its own and polling once a second, run for a while; the process's CPU time
// over that span is what 63 idle spoolers cost.
//
//   bench_idle_spoolers [--seconds S] [--spoolers N]
//
// Defaults: 60 seconds, 63 spoolers. The start-up is not measured: the span begins once every
// window runs.
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

#include "IdleDefinitions.h"
#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "engine/StartSpoolers.h"
#include "platform/runtime/Runtime.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double FlagValue(int argc, char** argv, const char* name, double fallback) {
  for (int i = 1; i + 1 < argc; ++i)
    if (std::strcmp(argv[i], name) == 0) return std::atof(argv[i + 1]);
  return fallback;
}

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The settings folder with one definition per spooler, each on an empty folder of its own.
bool Prepare(const fs::path& root, int spoolers) {
  engine::SpoolerState& state = engine::Shared();
  state.DefFileName = (root / "spr-def.tps").string();
  state.SetFileName = (root / "spr-set.tps").string();
  state.PapFileName = (root / "spr-pap.tps").string();
  if (engine::DEF.Create() != 0 || engine::DEF.Open() != 0) return false;
  const bool added = bench::AddIdleDefinitions(root, "spool", 1, spoolers);
  engine::DEF.Close();
  return added;
}

}  // namespace

int main(int argc, char** argv) {
  const double seconds = FlagValue(argc, argv, "--seconds", 60);
  const int spoolers = static_cast<int>(FlagValue(argc, argv, "--spoolers", 63));
  std::string pattern = (fs::temp_directory_path() / "q4bench-XXXXXX").string();
  if (::mkdtemp(pattern.data()) == nullptr) return 1;
  const fs::path root = pattern;

  {
    platform::runtime::LockGuard guard;
    if (!Prepare(root, spoolers)) {
      std::fprintf(stderr, "could not write the definitions under %s\n", root.c_str());
      return 1;
    }
    engine::StartSpoolers();
  }
  // Every window has opened once its thread has had the lock and waits for its events.
  const auto deadline = Clock::now() + std::chrono::seconds(20);
  while (platform::runtime::StartedThreadCount() < spoolers && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  std::this_thread::sleep_for(std::chrono::seconds(2));
  const int running = platform::runtime::StartedThreadCount();

  const double cpuBefore = CpuSeconds();
  const auto wallBefore = Clock::now();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  const double cpu = CpuSeconds() - cpuBefore;
  const double wall = std::chrono::duration<double>(Clock::now() - wallBefore).count();

  {
    platform::runtime::LockGuard guard;
    engine::CloseAllSpoolers();
  }
  platform::runtime::WaitForAllThreads();
  std::error_code ignored;
  fs::remove_all(root, ignored);

  std::printf("%d idle spoolers (interval 1 s) for %.1f s: %.3f CPU seconds, %.2f%% of one core\n",
              running, wall, cpu, 100.0 * cpu / wall);
  return running == spoolers ? 0 : 1;
}
