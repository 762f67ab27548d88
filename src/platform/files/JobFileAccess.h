// Job files opened in their folder without trusting the name twice. A producer may replace a job
// file by a symbolic link, a pipe or another file at any moment, so the folder is opened once,
// the file is opened in it without following links and checked on the descriptor, and it is
// deleted later only through that folder and only while the entry still is the file opened.
//
// On Linux the rights that decide whether a job can be printed and removed are read access to
// the file and write and search access to its folder (and, in a sticky folder, owning the file
// or the folder); the file's own write bit plays no part.
#pragma once

#include <sys/stat.h>

#include <string>
#include <string_view>

#include "platform/files/OpenFileRegistry.h"
#include "platform/files/UniqueFd.h"
#include "platform/files/WriterCheck.h"

namespace platform::files {

// A program path split at its last separator, '\' or '/': the folder, still in the program's
// form (mapped with ToNativePath when opened), and the file's name exactly as the folder listing
// gave it (the spooler passes over names with a backslash, which would split wrongly).
struct JobPath {
  std::string folder;
  std::string name;
};
JobPath SplitJobPath(std::string_view programPath);

// The folder a job file was opened in, held open, and the file's name and stamp there.
struct FolderEntry {
  UniqueFd folder;
  std::string name;
  FileStamp stamp;
};

enum class JobFileProblem {
  kNone,
  kMissing,        // no such file, or no such folder
  kNotPlainFile,   // a symbolic link, folder, pipe or device under the name
  kCannotRead,     // no read access to it or to its folder
  kWriterPresent,  // some process holds it open for writing
  kSystemError,    // anything else; `error` holds the errno
};

struct JobFileOpening {
  JobFileProblem problem = JobFileProblem::kNone;
  int error = 0;
  UniqueFd file;       // read-only, or read-write when asked; valid when problem is kNone
  FolderEntry entry;   // filled when the file could be opened
  Writers writers = Writers::kNone;  // what the writer check saw (kNoneVisible: not everything)
  bool removable = false;            // this process may delete the file from its folder
};

// Opens the file of `programPath` for reading (and writing when `forWriting`). With
// `checkWriters` the open fails with kWriterPresent while a process that this one can see holds
// the file open for writing (CheckForWriters).
[[nodiscard]] JobFileOpening OpenJobFile(std::string_view programPath, bool forWriting,
                                         bool checkWriters);

enum class RemoveOutcome {
  kRemoved,
  kMissing,   // nothing under the name any more
  kReplaced,  // the name now stands for another file, or the file was written since
  kDenied,    // the folder's rights do not allow it
  kError,     // `error` holds the errno
};

// Deletes the entry's name from its folder while it still is the file of the entry's stamp.
[[nodiscard]] RemoveOutcome RemoveEntry(const FolderEntry& entry, int& error);

// Whether this process may delete `file` from `folder` (open on `folderFd`).
[[nodiscard]] bool MayRemove(int folderFd, const struct stat& folder, const struct stat& file);

}  // namespace platform::files
