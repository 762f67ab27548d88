// The writer check: a read lease taken and released, with a scan of /proc where leases fail.
#include "platform/files/WriterCheck.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace platform::files {

namespace {

bool IsNumber(const char* name) {
  if (*name == '\0') return false;
  for (; *name != '\0'; ++name)
    if (*name < '0' || *name > '9') return false;
  return true;
}

// The open flags of a descriptor as /proc/<pid>/fdinfo/<fd> lists them ("flags:\t0100002",
// octal); none when the entry cannot be read.
std::optional<unsigned long> DescriptorFlags(const std::string& fdinfoPath) {
  FILE* info = std::fopen(fdinfoPath.c_str(), "re");
  if (info == nullptr) return std::nullopt;
  std::optional<unsigned long> flags;
  char line[256];
  while (std::fgets(line, sizeof line, info) != nullptr) {
    unsigned long read = 0;
    if (std::sscanf(line, "flags: %lo", &read) == 1) {
      flags = read;
      break;
    }
  }
  std::fclose(info);
  return flags;
}

}  // namespace

WriterCheck ScanProcessesForWriters(dev_t device, ino_t inode) {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return {Writers::kUnknown, errno};
  WriterCheck result{Writers::kNone};
  bool hidden = false;  // some process's descriptors could not be looked at
  while (const dirent* process = readdir(proc)) {
    if (!IsNumber(process->d_name)) continue;
    const std::string base = std::string("/proc/") + process->d_name;
    DIR* fds = opendir((base + "/fd").c_str());
    if (fds == nullptr) {
      if (errno == EACCES || errno == EPERM) hidden = true;  // else gone meanwhile
      continue;
    }
    while (const dirent* fd = readdir(fds)) {
      if (!IsNumber(fd->d_name)) continue;
      struct stat target;
      if (stat((base + "/fd/" + fd->d_name).c_str(), &target) != 0) continue;
      if (target.st_dev != device || target.st_ino != inode) continue;
      const std::optional<unsigned long> flags = DescriptorFlags(base + "/fdinfo/" + fd->d_name);
      if (!flags) continue;
      const unsigned long access = *flags & O_ACCMODE;
      if (access == O_WRONLY || access == O_RDWR) {
        result.writers = Writers::kPresent;
        break;
      }
    }
    closedir(fds);
    if (result.writers == Writers::kPresent) break;
  }
  closedir(proc);
  if (result.writers == Writers::kNone && hidden) result.writers = Writers::kNoneVisible;
  return result;
}

WriterCheck CheckForWriters(int readOnlyFd) {
  // A writer that opens the file while the lease is held breaks it, and the kernel then
  // signals the lease holder. SIGIO would end the process; SIGURG is ignored by default.
  if (fcntl(readOnlyFd, F_SETSIG, SIGURG) == 0 && fcntl(readOnlyFd, F_SETLEASE, F_RDLCK) == 0) {
    if (fcntl(readOnlyFd, F_SETLEASE, F_UNLCK) != 0) return {Writers::kUnknown, errno};
    return {Writers::kNone};
  }
  if (errno == EAGAIN) return {Writers::kPresent};

  struct stat file;
  if (fstat(readOnlyFd, &file) != 0) return {Writers::kUnknown, errno};
  return ScanProcessesForWriters(file.st_dev, file.st_ino);
}

}  // namespace platform::files
