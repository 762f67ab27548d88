// The folder watch over inotify.
#include "platform/files/FolderWatch.h"

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>
#include <vector>

namespace platform::files {

namespace {

constexpr std::uint32_t kEvents = IN_CREATE | IN_MODIFY | IN_CLOSE_WRITE | IN_ATTRIB |
                                  IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE | IN_DELETE_SELF |
                                  IN_MOVE_SELF | IN_ONLYDIR | IN_EXCL_UNLINK;

// Past this many changed names a whole read of the folder costs less than reading each again.
constexpr std::size_t kMostChangedNames = 4096;

std::optional<FileIdentity> IdentityOf(const std::string& path) {
  struct stat status;
  if (stat(path.c_str(), &status) != 0) return std::nullopt;
  return FileIdentity{status.st_dev, status.st_ino};
}

}  // namespace

void FolderWatch::Watch(const std::string& nativeFolder) {
  if (watch_ >= 0 && nativeFolder == folder_ && IdentityOf(nativeFolder) == identity_) return;
  if (watch_ >= 0) static_cast<void>(inotify_rm_watch(inotify_.Get(), watch_));
  Forget();
  folder_ = nativeFolder;
  if (!inotify_.Valid()) inotify_ = UniqueFd(inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
  if (!inotify_.Valid()) return;
  Update();  // events of an earlier watch, if any, are of no use now
  Forget();
  const std::optional<FileIdentity> before = IdentityOf(nativeFolder);
  watch_ = inotify_add_watch(inotify_.Get(), nativeFolder.c_str(), kEvents);
  if (watch_ < 0) return;
  if (!before || IdentityOf(nativeFolder) != before) {
    // The name stood for another folder meanwhile: which one is watched is not known.
    static_cast<void>(inotify_rm_watch(inotify_.Get(), watch_));
    Forget();
    return;
  }
  identity_ = *before;
}

void FolderWatch::Forget() {
  watch_ = -1;
  identity_ = {};
  names_.clear();
  movedAway_.clear();
  LoseChanges();
}

void FolderWatch::LoseChanges() {
  changed_.clear();
  changesComplete_ = false;
}

std::optional<std::set<std::string>> FolderWatch::TakeChangedNames() {
  Update();
  if (!changesComplete_) {
    changesComplete_ = Watching();
    return std::nullopt;
  }
  return std::exchange(changed_, {});
}

void FolderWatch::Update() {
  if (!inotify_.Valid()) return;
  alignas(inotify_event) char buffer[16 * 1024];
  std::vector<std::uint32_t> olderRenames;
  for (const auto& moved : movedAway_) olderRenames.push_back(moved.first);
  for (;;) {
    const ssize_t got = read(inotify_.Get(), buffer, sizeof buffer);
    if (got <= 0) break;  // EAGAIN: nothing more for now
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
      if (event->mask & IN_Q_OVERFLOW) {
        // Events were lost: what is known may be wrong, so nothing is known.
        names_.clear();
        movedAway_.clear();
        LoseChanges();
        continue;
      }
      if (event->wd != watch_) continue;  // of a watch given up before
      if (event->mask & (IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED)) {
        // The folder went away or moved: the next Watch starts on whatever has the name then.
        inotify_rm_watch(inotify_.Get(), watch_);
        Forget();
        folder_.clear();
        continue;
      }
      if (event->len == 0) {
        LoseChanges();  // the folder's own rights or times: whether it can be read may differ
        continue;
      }
      if (event->mask & IN_ISDIR) continue;
      Take(event->mask, event->cookie, std::string(event->name));
    }
  }
  // The two halves of a rename come together; one that has waited a whole round went elsewhere.
  for (const std::uint32_t cookie : olderRenames) movedAway_.erase(cookie);
}

void FolderWatch::Take(std::uint32_t mask, std::uint32_t cookie, const std::string& name) {
  if (changesComplete_) {
    changed_.insert(name);
    if (changed_.size() > kMostChangedNames) LoseChanges();
  }
  if (mask & (IN_CREATE | IN_MODIFY)) names_[name].writing = true;
  if (mask & IN_CLOSE_WRITE) names_[name].writing = false;
  if (mask & IN_DELETE) names_.erase(name);
  if (mask & IN_MOVED_FROM) {
    auto found = names_.find(name);
    if (found != names_.end()) {
      movedAway_[cookie] = found->second;
      names_.erase(found);
    }
  }
  if (mask & IN_MOVED_TO) {
    // Renamed within the folder: it goes on as it was. Moved in from elsewhere: unknown.
    auto found = movedAway_.find(cookie);
    if (found != movedAway_.end()) {
      names_[name] = found->second;
      movedAway_.erase(found);
    } else {
      names_.erase(name);
    }
  }
}

FolderWatch::Seen FolderWatch::StateOf(const std::string& name) const {
  auto found = names_.find(name);
  if (found == names_.end()) return Seen::kNothing;
  return found->second.writing ? Seen::kBeingWritten : Seen::kWritten;
}

}  // namespace platform::files
