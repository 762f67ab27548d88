// The process-wide memory of files with consistent keys.
#include "platform/files/KeyCheckCache.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform::files {

namespace {

// A handful of settings files, each remembered once: a newer stamp replaces the older one.
constexpr std::size_t kMaxFiles = 32;

struct Cache {
  std::mutex mutex;
  std::vector<FileStamp> clean;
};

Cache& TheCache() {
  static auto* cache = new Cache();
  return *cache;
}

}  // namespace

bool KeyCheckCache::KnownClean(const FileStamp& stamp) {
  Cache& cache = TheCache();
  std::lock_guard guard(cache.mutex);
  return std::find(cache.clean.begin(), cache.clean.end(), stamp) != cache.clean.end();
}

void KeyCheckCache::RememberClean(const FileStamp& stamp) {
  Cache& cache = TheCache();
  std::lock_guard guard(cache.mutex);
  std::erase_if(cache.clean, [&](const FileStamp& known) { return known.identity == stamp.identity; });
  if (cache.clean.size() >= kMaxFiles) cache.clean.erase(cache.clean.begin());
  cache.clean.push_back(stamp);
}

}  // namespace platform::files
