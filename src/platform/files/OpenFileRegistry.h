// Which disk files this process holds open through keyed-file instances, by device and inode.
//
// Linux lets an open file be removed or replaced, and its holders would go on working on a
// ghost; CREATE and REMOVE ask here first and refuse while any instance, in any thread, has the
// file open. Files are identified with stat() only: opening and closing a descriptor of a
// SQLite database would drop the process's POSIX locks on it.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>

namespace platform::files {

struct FileIdentity {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const FileIdentity&, const FileIdentity&) = default;
};

// What stat() says of a file: who it is and the marks that change when it is written.
struct FileStamp {
  FileIdentity identity;
  std::int64_t size = 0;
  std::int64_t modifiedNs = 0;
  std::int64_t changedNs = 0;
  friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The file's stamp, or the errno of a failed stat().
struct StampResult {
  std::optional<FileStamp> stamp;
  int error = 0;
};
[[nodiscard]] StampResult StampOf(const std::string& path);
// The stamp of a file from what stat(), fstat() or fstatat() returned for it.
FileStamp StampOfStatus(const struct stat& status);

class OpenFileRegistry {
 public:
  static void Add(const FileIdentity& file);
  static void Remove(const FileIdentity& file);  // one Add undone
  static bool IsOpen(const FileIdentity& file);
};

}  // namespace platform::files
