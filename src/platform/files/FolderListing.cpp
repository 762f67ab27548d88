// The kept folder listing: a whole read where the watch cannot vouch for it, else a read of the
// changed names and of the next few kept files.
#include "platform/files/FolderListing.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/stat.h>
#include <sys/vfs.h>

#include <optional>
#include <set>

#include "platform/files/UniqueFd.h"

namespace platform::files {

namespace {

// File systems whose every change is made by this machine's kernel, so that inotify hears of
// it. Any other (NFS, SMB, FUSE, cluster file systems, ones not known here) is read whole.
bool ChangesAreAllLocal(int folderFd) {
  struct statfs system;
  if (fstatfs(folderFd, &system) != 0) return false;
  switch (static_cast<unsigned long>(system.f_type)) {
    case EXT4_SUPER_MAGIC:  // ext2, ext3 and ext4 alike
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case RAMFS_MAGIC:
    case F2FS_SUPER_MAGIC:
    case OVERLAYFS_SUPER_MAGIC:
    case MSDOS_SUPER_MAGIC:
    case EXFAT_SUPER_MAGIC:
    case REISERFS_SUPER_MAGIC:
    case NILFS_SUPER_MAGIC:
    case 0x2fc12fc1UL:  // zfs
    case 0x3153464aUL:  // jfs
    case 0xca451a4eUL:  // bcachefs
      return true;
    default:
      return false;
  }
}

}  // namespace

std::vector<DirectoryEntry> FolderListing::List(std::string_view programPattern,
                                                FolderWatch& watch) {
  const ListingPattern pattern = SplitPattern(programPattern);
  // Taken first: a change made from here on is either in this scan's reads or in the next take.
  const std::optional<std::set<std::string>> changed = watch.TakeChangedNames();
  const UniqueFd folder(open(pattern.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  struct stat status;
  if (!folder.Valid() || fstat(folder.Get(), &status) != 0) {
    // Missing or not readable (the folder, or a folder on its path): nothing is listed.
    pattern_.clear();
    entries_.clear();
    readWhole_ = true;
    return {};
  }
  const FileMask mask(pattern.mask);
  const bool watched = watch.Watching() &&
                       watch.Folder() == FileIdentity{status.st_dev, status.st_ino};
  readWhole_ = !changed || !watched || programPattern != pattern_ ||
               !ChangesAreAllLocal(folder.Get());
  if (readWhole_) {
    ReadAll(folder.Get(), mask);
    pattern_ = programPattern;
  } else {
    for (const std::string& name : *changed) ReadAgain(folder.Get(), name, mask);
    RecheckSome(folder.Get(), mask);
  }
  std::vector<DirectoryEntry> listed;
  listed.reserve(entries_.size());
  for (const auto& kept : entries_) listed.push_back(kept.second);
  return listed;
}

void FolderListing::ReadAll(int folderFd, const FileMask& mask) {
  entries_.clear();
  for (DirectoryEntry& entry : ReadEntries(folderFd, mask)) {
    std::string name = entry.name;
    entries_.emplace(std::move(name), std::move(entry));
  }
  recheckFrom_.clear();
}

void FolderListing::ReadAgain(int folderFd, const std::string& name, const FileMask& mask) {
  std::optional<DirectoryEntry> entry = EntryOf(folderFd, name, mask);
  if (entry)
    entries_.insert_or_assign(name, std::move(*entry));
  else
    entries_.erase(name);  // gone, or no longer a file to list
}

void FolderListing::RecheckSome(int folderFd, const FileMask& mask) {
  if (entries_.empty()) return;
  auto next = entries_.lower_bound(recheckFrom_);
  for (std::size_t checked = 0; checked < recheckedPerScan_ && checked < entries_.size();
       ++checked) {
    if (next == entries_.end()) next = entries_.begin();
    std::optional<DirectoryEntry> entry = EntryOf(folderFd, next->first, mask);
    if (entry) {
      next->second = std::move(*entry);
      ++next;
    } else {
      next = entries_.erase(next);
    }
  }
  recheckFrom_ = next == entries_.end() ? std::string() : next->first;
}

}  // namespace platform::files
