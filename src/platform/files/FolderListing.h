// The listing of a watched folder that a spooler window scans at every refresh: what
// ListDirectory gives, kept between scans and brought up to date from the folder watch's events,
// so that a scan of a folder of many waiting files reads only the files that changed.
//
// The folder is read whole where the events cannot tell everything: at the first scan, after
// the kernel dropped events, when the folder, its name's meaning or the pattern is another, and
// on every scan of a network file system (its other clients' changes raise no events). Writes
// the kernel reports to no watch (through a memory map, or through a hard link in another
// folder) are caught by reading a few of the kept files again at each scan, in turn.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/files/DirectoryListing.h"
#include "platform/files/FolderWatch.h"

namespace platform::files {

class FolderListing {
 public:
  // Files read again at each scan whatever the events say: a folder of 10,000 files is gone
  // through once every 40 scans.
  static constexpr std::size_t kRecheckedPerScan = 256;

  explicit FolderListing(std::size_t recheckedPerScan = kRecheckedPerScan)
      : recheckedPerScan_(recheckedPerScan) {}

  // The entries ListDirectory(programPattern) gives now, in the same order. `watch` watches the
  // pattern's folder (else the folder is read whole); its changed names are taken here.
  std::vector<DirectoryEntry> List(std::string_view programPattern, FolderWatch& watch);

  // Whether the last List read the folder whole.
  bool ReadWhole() const { return readWhole_; }

 private:
  void ReadAll(int folderFd, const FileMask& mask);
  void ReadAgain(int folderFd, const std::string& name, const FileMask& mask);
  void RecheckSome(int folderFd, const FileMask& mask);

  const std::size_t recheckedPerScan_;
  std::string pattern_;  // the pattern the kept entries were listed with; empty: none kept
  std::map<std::string, DirectoryEntry> entries_;
  std::string recheckFrom_;  // the name the next recheck starts at
  bool readWhole_ = false;
};

}  // namespace platform::files
