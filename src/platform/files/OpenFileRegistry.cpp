// The process-wide table of open keyed files.
#include "platform/files/OpenFileRegistry.h"

#include <sys/stat.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace platform::files {

namespace {

// Counts the open instances of each file in one list shared by all threads, under one mutex.
// Entries are matched by device and inode, so a file reached through two paths has a single count.
// Each Add needs one Remove with the same identity, which the caller must keep, since a path may
// later lead to another file.
struct Entry {
  FileIdentity file;
  int instances = 0;
};

struct Registry {
  std::mutex mutex;
  std::vector<Entry> entries;
};

// Never destroyed: instances of ending threads unregister while the process exits.
Registry& TheRegistry() {
  static auto* registry = new Registry();
  return *registry;
}

std::int64_t Nanoseconds(const timespec& time) {
  return static_cast<std::int64_t>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
}

}  // namespace

StampResult StampOf(const std::string& path) {
  struct stat status {};
  // The path is followed through symbolic links, so the stamp describes the target.
  if (::stat(path.c_str(), &status) != 0) return {std::nullopt, errno};
  return {StampOfStatus(status), 0};
}

FileStamp StampOfStatus(const struct stat& status) {
  FileStamp stamp;
  stamp.identity = {status.st_dev, status.st_ino};
  stamp.size = static_cast<std::int64_t>(status.st_size);
  stamp.modifiedNs = Nanoseconds(status.st_mtim);
  stamp.changedNs = Nanoseconds(status.st_ctim);
  return stamp;
}

void OpenFileRegistry::Add(const FileIdentity& file) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.mutex);
  for (Entry& entry : registry.entries) {
    if (entry.file == file) {
      ++entry.instances;
      return;
    }
  }
  // The first instance creates the entry with a count of 1.
  registry.entries.push_back({file, 1});
}

void OpenFileRegistry::Remove(const FileIdentity& file) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.mutex);
  for (auto it = registry.entries.begin(); it != registry.entries.end(); ++it) {
    if (it->file == file) {
      // Erasing at zero lets IsOpen test for mere presence. The erase invalidates the iterator, so
      // the loop has to end here.
      if (--it->instances <= 0) registry.entries.erase(it);
      return;
    }
  }
}

bool OpenFileRegistry::IsOpen(const FileIdentity& file) {
  Registry& registry = TheRegistry();
  std::lock_guard guard(registry.mutex);
  for (const Entry& entry : registry.entries)
    if (entry.file == file) return true;
  return false;
}

}  // namespace platform::files
