// Folder listing with Windows masks, over readdir and fstatat.
#include "platform/files/DirectoryListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include "platform/files/FileNameMatch.h"
#include "platform/system/Paths.h"
#include "platform/values/Clock.h"

namespace platform::files {

namespace {

bool IsShortNamePart(std::string_view part, std::size_t maxLength) {
  if (part.empty() || part.size() > maxLength) return false;
  constexpr std::string_view kNotAllowed = " \"*+,/:;<=>?[\\]|.";
  for (const char c : part) {
    if (static_cast<unsigned char>(c) < 0x20 || kNotAllowed.find(c) != std::string_view::npos)
      return false;
  }
  return true;
}

}  // namespace

bool IsShortName(std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) return IsShortNamePart(name, 8);
  return IsShortNamePart(name.substr(0, dot), 8) && IsShortNamePart(name.substr(dot + 1), 3);
}

ListingPattern SplitPattern(std::string_view programPattern) {
  const std::string pattern = system::ToNativePath(programPattern);
  const std::size_t slash = pattern.rfind('/');
  if (slash == std::string::npos) return {".", pattern};
  return {slash == 0 ? "/" : pattern.substr(0, slash), pattern.substr(slash + 1)};
}

std::optional<DirectoryEntry> EntryOf(int folderFd, std::string_view name, const FileMask& mask) {
  if (name.empty() || name.front() == '.') return std::nullopt;  // hidden files, "." and ".."
  if (!mask.Matches(name)) return std::nullopt;
  const std::string path(name);
  struct stat file;
  if (fstatat(folderFd, path.c_str(), &file, AT_SYMLINK_NOFOLLOW) != 0) return std::nullopt;
  if (!S_ISREG(file.st_mode)) return std::nullopt;

  // Whole seconds: the time of the last write without its fraction.
  const values::LocalDayAndTime written = values::ToLocalDayAndTime(
      std::chrono::system_clock::from_time_t(file.st_mtim.tv_sec));
  DirectoryEntry entry;
  entry.name = path;
  if (IsShortName(name)) entry.shortName = entry.name;
  entry.date = written.day;
  entry.time = written.time;
  entry.size = static_cast<std::uint32_t>(static_cast<std::uint64_t>(file.st_size));
  entry.attributes = (file.st_mode & 0222) == 0 ? kAttributeReadOnly : kAttributeArchive;
  return entry;
}

std::vector<DirectoryEntry> ReadEntries(int folderFd, const FileMask& mask) {
  std::vector<DirectoryEntry> entries;
  // A listing of its own on a second descriptor: closedir closes that one, not the caller's.
  DIR* dir = fdopendir(fcntl(folderFd, F_DUPFD_CLOEXEC, 0));
  if (dir == nullptr) return entries;
  rewinddir(dir);  // the duplicate shares its position with the caller's descriptor
  entries.reserve(64);
  while (const dirent* item = readdir(dir)) {
    // The entry's type, where the file system gives it, spares a stat of folders and links.
    if (item->d_type != DT_REG && item->d_type != DT_UNKNOWN) continue;
    std::optional<DirectoryEntry> entry = EntryOf(folderFd, item->d_name, mask);
    if (entry) entries.push_back(std::move(*entry));  // else gone meanwhile, or not listed
  }
  closedir(dir);
  return entries;
}

std::vector<DirectoryEntry> ListDirectory(std::string_view programPattern) {
  const ListingPattern pattern = SplitPattern(programPattern);
  const int folderFd = open(pattern.folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd < 0) return {};
  std::vector<DirectoryEntry> entries = ReadEntries(folderFd, FileMask(pattern.mask));
  close(folderFd);
  // Sorted through their positions, so that each entry moves once.
  std::vector<std::uint32_t> order(entries.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::uint32_t a, std::uint32_t b) { return entries[a].name < entries[b].name; });
  std::vector<DirectoryEntry> sorted;
  sorted.reserve(entries.size());
  for (const std::uint32_t i : order) sorted.push_back(std::move(entries[i]));
  return sorted;
}

}  // namespace platform::files
