// Folder listing with Windows masks, over opendir/lstat.
#include "platform/files/DirectoryListing.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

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

std::vector<DirectoryEntry> ListDirectory(std::string_view programPattern) {
  const std::string pattern = system::ToNativePath(programPattern);
  const std::size_t slash = pattern.rfind('/');
  std::string folder;
  std::string mask;
  if (slash == std::string::npos) {
    folder = ".";
    mask = pattern;
  } else {
    folder = slash == 0 ? "/" : pattern.substr(0, slash);
    mask = pattern.substr(slash + 1);
  }

  std::vector<DirectoryEntry> entries;
  entries.reserve(64);
  DIR* dir = opendir(folder.c_str());
  if (dir == nullptr) return entries;
  const FileMask fileMask(mask);
  const int folderFd = dirfd(dir);
  while (const dirent* item = readdir(dir)) {
    const std::string_view name = item->d_name;
    if (name.empty() || name.front() == '.') continue;  // hidden files, "." and ".."
    // The entry's type, where the file system gives it, spares a stat of folders and links.
    if (item->d_type != DT_REG && item->d_type != DT_UNKNOWN) continue;
    if (!fileMask.Matches(name)) continue;
    struct stat file;
    if (fstatat(folderFd, item->d_name, &file, AT_SYMLINK_NOFOLLOW) != 0) continue;  // gone meanwhile
    if (!S_ISREG(file.st_mode)) continue;

    // Whole seconds: the time of the last write without its fraction.
    const values::LocalDayAndTime written = values::ToLocalDayAndTime(
        std::chrono::system_clock::from_time_t(file.st_mtim.tv_sec));
    DirectoryEntry& entry = entries.emplace_back();
    entry.name = name;
    if (IsShortName(name)) entry.shortName = entry.name;
    entry.date = written.day;
    entry.time = written.time;
    entry.size = static_cast<std::uint32_t>(static_cast<std::uint64_t>(file.st_size));
    entry.attributes = (file.st_mode & 0222) == 0 ? kAttributeReadOnly : kAttributeArchive;
  }
  closedir(dir);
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
