// Whether any process holds a file open for writing: the check behind "writing denied to
// others", which Linux cannot enforce but can test at open time.
#pragma once

#include <sys/types.h>

namespace platform::files {

enum class Writers {
  kNone,         // nobody holds the file open for writing
  kPresent,      // some descriptor, in any process, has write access to it
  kNoneVisible,  // no writer among the processes this one may look at; others may hold it
  kUnknown,      // the check itself failed; `error` holds the errno
};

struct WriterCheck {
  Writers writers;
  int error = 0;
};

// Asks about the file open on `readOnlyFd` (opened O_RDONLY). A read lease is granted only when
// no descriptor anywhere has the file open for writing, so the lease is taken and released at
// once. Where leases are refused for another reason (a file system without them, a file of
// another owner without CAP_LEASE), the descriptors of all processes are looked at instead.
[[nodiscard]] WriterCheck CheckForWriters(int readOnlyFd);

// The fallback on its own: every /proc/<pid>/fd entry that refers to the file (device, inode)
// and whose flags in fdinfo carry write access. An unprivileged process may look only at its
// own account's descriptors: when others could not be read and none of the readable ones
// writes, the answer is kNoneVisible.
[[nodiscard]] WriterCheck ScanProcessesForWriters(dev_t device, ino_t inode);

}  // namespace platform::files
