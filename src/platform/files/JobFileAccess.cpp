// Job files opened relative to their folder, checked on the descriptor, deleted through the folder.
#include "platform/files/JobFileAccess.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/system/Paths.h"

namespace platform::files {

namespace {

// Opens a job file in steps that each rest on a descriptor already held: the folder first, then
// the file relative to it, then the checks on the open file. OpenJobFile records the folder, name
// and stamp in the entry, and RemoveEntry later takes that entry to delete the file, comparing the
// stamp first. Failures of system calls pass through Failed, which turns the errno into a problem
// and closes the file.
JobFileProblem ProblemOfErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
      return JobFileProblem::kMissing;
    case ELOOP:  // O_NOFOLLOW met a symbolic link
      return JobFileProblem::kNotPlainFile;
    case EACCES:
    case EPERM:
      return JobFileProblem::kCannotRead;
    default:
      return JobFileProblem::kSystemError;
  }
}

// Only the file is closed: the entry keeps whatever was filled in before the failure, including
// the open folder.
JobFileOpening Failed(JobFileOpening opening, int error) {
  opening.problem = ProblemOfErrno(error);
  opening.error = error;
  opening.file.Reset();
  return opening;
}

}  // namespace

JobPath SplitJobPath(std::string_view programPath) {
  // Either separator: a name never holds a '/', and the spooler never hands over one with a
  // backslash.
  const std::size_t separator = programPath.find_last_of("\\/");
  if (separator == std::string_view::npos) return {".", std::string(programPath)};
  JobPath path;
  path.folder.assign(programPath.data(), separator);
  path.name.assign(programPath.data() + separator + 1, programPath.size() - separator - 1);
  // A separator at position 0 leaves the folder empty: "/a.job" gives "/" and "a.job", not the
  // current folder.
  if (path.folder.empty()) path.folder = "/";
  return path;
}

bool MayRemove(int folderFd, const struct stat& folder, const struct stat& file) {
  // AT_EACCESS tests the effective ids, the ones that count when the file is unlinked, where plain
  // access checks use the real ids.
  if (faccessat(folderFd, ".", W_OK | X_OK, AT_EACCESS) != 0) return false;
  if ((folder.st_mode & S_ISVTX) == 0) return true;
  // A sticky folder lets only the owner of the file or of the folder (or root) delete it.
  const uid_t me = geteuid();
  return me == 0 || me == file.st_uid || me == folder.st_uid;
}

JobFileOpening OpenJobFile(std::string_view programPath, bool forWriting, bool checkWriters) {
  JobFileOpening opening;
  const JobPath path = SplitJobPath(programPath);
  // A path that ends in a separator has an empty name and counts as a missing file.
  if (path.name.empty() || path.name.find('/') != std::string::npos) return Failed(std::move(opening), ENOENT);

  const std::string folder = system::ToNativePath(path.folder);
  opening.entry.folder = UniqueFd(open(folder.empty() ? "/" : folder.c_str(),
                                       O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opening.entry.folder.Valid()) return Failed(std::move(opening), errno);
  const int folderFd = opening.entry.folder.Get();
  opening.entry.name = path.name;

  // Not following a link, and not waiting on a pipe that stands under the name.
  opening.file = UniqueFd(openat(folderFd, path.name.c_str(),
                                 O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (!opening.file.Valid()) return Failed(std::move(opening), errno);
  struct stat file;
  struct stat folderStatus;
  if (fstat(opening.file.Get(), &file) != 0 || fstat(folderFd, &folderStatus) != 0)
    return Failed(std::move(opening), errno);
  if (!S_ISREG(file.st_mode)) {
    opening.problem = JobFileProblem::kNotPlainFile;
    opening.file.Reset();
    return opening;
  }
  // Taken from the descriptor, so it describes the file really opened, whatever the name stands
  // for by now.
  opening.entry.stamp = StampOfStatus(file);
  opening.removable = MayRemove(folderFd, folderStatus, file);

  if (checkWriters) {
    // Runs while this call holds the file read-only; the read-write open comes later, so its
    // descriptor cannot be the writer found here.
    const WriterCheck check = CheckForWriters(opening.file.Get());
    opening.writers = check.writers;
    if (check.writers == Writers::kPresent) {
      opening.problem = JobFileProblem::kWriterPresent;
      opening.file.Reset();
      return opening;
    }
    if (check.writers == Writers::kUnknown) return Failed(std::move(opening), check.error);
  }

  if (forWriting) {
    // A file without any write permission bit is read-only, for root as well.
    if ((file.st_mode & 0222) == 0) return Failed(std::move(opening), EACCES);
    // This second open goes by name again, so it may reach another file than the one checked; the
    // device and inode comparison below catches that, and the job then counts as missing.
    UniqueFd readWrite(openat(folderFd, path.name.c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK |
                                                               O_NOCTTY | O_CLOEXEC));
    if (!readWrite.Valid()) return Failed(std::move(opening), errno);
    struct stat again;
    if (fstat(readWrite.Get(), &again) != 0) return Failed(std::move(opening), errno);
    if (again.st_dev != file.st_dev || again.st_ino != file.st_ino)
      return Failed(std::move(opening), ENOENT);  // replaced between the two opens
    opening.file = std::move(readWrite);
  }
  // O_NONBLOCK was needed only for the opens; clearing it gives the caller an ordinary descriptor.
  // A failure here does not fail the opening.
  const int flags = fcntl(opening.file.Get(), F_GETFL);
  if (flags >= 0) static_cast<void>(fcntl(opening.file.Get(), F_SETFL, flags & ~O_NONBLOCK));
  return opening;
}

RemoveOutcome RemoveEntry(const FolderEntry& entry, int& error) {
  error = 0;
  struct stat now;
  // Looks at the entry itself: a symbolic link put under the name is seen as a link, and so ends
  // as kReplaced.
  if (fstatat(entry.folder.Get(), entry.name.c_str(), &now, AT_SYMLINK_NOFOLLOW) != 0) {
    error = errno;
    return error == ENOENT ? RemoveOutcome::kMissing : RemoveOutcome::kError;
  }
  if (!S_ISREG(now.st_mode) || !(StampOfStatus(now) == entry.stamp)) return RemoveOutcome::kReplaced;
  if (unlinkat(entry.folder.Get(), entry.name.c_str(), 0) != 0) {
    error = errno;
    // The name can still vanish after the look above, which gives the same outcome as not finding
    // it there.
    if (error == ENOENT) return RemoveOutcome::kMissing;
    if (error == EACCES || error == EPERM || error == EROFS) return RemoveOutcome::kDenied;
    return RemoveOutcome::kError;
  }
  return RemoveOutcome::kRemoved;
}

}  // namespace platform::files
