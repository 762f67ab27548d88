// The directory listing: the plain files of one folder whose names match a mask.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/FileNameMatch.h"

namespace platform::files {

inline constexpr std::uint8_t kAttributeReadOnly = 0x01;
inline constexpr std::uint8_t kAttributeArchive = 0x20;

struct DirectoryEntry {
  std::string name;
  std::string shortName;   // the name itself when it has the 8.3 shape, else empty
  int date = 0;                // day of the last write, local time: day 0 is 28 December 1800
  int time = 0;                // its time of day: hundredths of a second since midnight + 1
  std::uint32_t size = 0;      // the low 32 bits of the size in bytes
  std::uint8_t attributes = 0; // kAttributeReadOnly when no write bit is set, else kAttributeArchive
};

// `programPattern` is a folder, a backslash and a file mask, the way the program builds it
// ("C:\QVSPOOL\*.001"); the folder is mapped with platform::system::ToNativePath, the mask
// matched as FileNameMatch.h says. Only regular files are listed: no folders, no symbolic
// links, no hidden (dot) files. A folder that is missing or cannot be read gives an empty list.
// Entries come in ascending byte order of their names.
std::vector<DirectoryEntry> ListDirectory(std::string_view programPattern);

// A pattern taken apart: its folder as this system names it, and its mask.
struct ListingPattern {
  std::string folder;
  std::string mask;
};
ListingPattern SplitPattern(std::string_view programPattern);

// The entry of `name` in the folder open as `folderFd`, when it is a file ListDirectory lists.
std::optional<DirectoryEntry> EntryOf(int folderFd, std::string_view name, const FileMask& mask);
// Every entry ListDirectory lists from the folder open as `folderFd`, in the folder's own order;
// the descriptor stays open. Empty when the folder cannot be read.
std::vector<DirectoryEntry> ReadEntries(int folderFd, const FileMask& mask);

// Whether `name` has the 8.3 shape: 1 to 8 characters, optionally a dot and 1 to 3 more, none
// of them a blank or one of  " * + , / : ; < = > ? [ \ ] |
bool IsShortName(std::string_view name);

}  // namespace platform::files
