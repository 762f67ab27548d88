// A folder watched with inotify, so that a spooler can tell a job file that is still being
// written by a process it may not look at (another account's) from one whose writing has ended.
// A file created or modified since the watch began and not closed after writing since is still
// being written; a file created, or renamed within the folder, and closed after its last write
// has been written. Of the rest (files there before the watch began, files moved in from
// elsewhere, files written from another machine over a network file system, and everything
// after the kernel dropped events) the watch knows nothing.
//
// The same events tell a listing kept between scans which names to read again.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "platform/files/OpenFileRegistry.h"
#include "platform/files/UniqueFd.h"

namespace platform::files {

class FolderWatch {
 public:
  enum class Seen {
    kNothing,       // no event tells how far its writing has got
    kBeingWritten,  // created or modified, and not closed after writing since
    kWritten,       // created or modified, and closed after its last write
  };

  // Watches `nativeFolder` from now on; a call for the folder already watched changes nothing,
  // unless the name now stands for another folder (renamed, replaced, mounted over). A folder
  // that cannot be watched (missing, or inotify refused) is tried again at the next call, and
  // until then every file is kNothing.
  void Watch(const std::string& nativeFolder);
  bool Watching() const { return watch_ >= 0; }
  // The folder watched, while Watching().
  const FileIdentity& Folder() const { return identity_; }

  // Takes in the events that have come since the last call.
  void Update();
  Seen StateOf(const std::string& name) const;

  // The names whose entries have changed since the last call, after taking in the events:
  // created, written, renamed, deleted, their rights or times changed. Nothing when the events
  // cannot tell them all (the watch has just begun, the folder's own rights changed, the kernel
  // dropped events): the folder has to be read whole, and from this call on the changes are
  // counted again.
  std::optional<std::set<std::string>> TakeChangedNames();

 private:
  struct NameState {
    bool writing = false;  // a create or modify without a close after writing since
  };
  void Forget();
  void Take(std::uint32_t mask, std::uint32_t cookie, const std::string& name);
  void LoseChanges();

  UniqueFd inotify_;
  int watch_ = -1;
  std::string folder_;
  FileIdentity identity_;
  std::map<std::string, NameState> names_;
  // Files renamed away from a name, until the other half of the rename comes (same cookie).
  std::map<std::uint32_t, NameState> movedAway_;
  std::set<std::string> changed_;
  bool changesComplete_ = false;  // changed_ holds every name changed since the last take
};

}  // namespace platform::files
