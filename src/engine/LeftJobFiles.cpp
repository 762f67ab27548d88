#include "engine/LeftJobFiles.h"

#include <sys/stat.h>

#include <map>
#include <utility>

#include "platform/system/Paths.h"

namespace engine {

namespace {

struct Left {
  platform::files::FileStamp stamp;
  const char* reason;
};

using Key = std::pair<std::string, std::string>;  // native folder, name

std::map<Key, Left>& Files() {
  static std::map<Key, Left> files;  // under the runtime lock
  return files;
}

}  // namespace

void RememberLeftJobFile(const std::string& folder, const std::string& name,
                         const platform::files::FileStamp& stamp, const char* reason) {
  Files()[{platform::system::ToNativePath(folder), name}] = {stamp, reason};
}

const char* ReasonLeft(const std::string& folder, const std::string& name) {
  std::map<Key, Left>& files = Files();
  if (files.empty()) return nullptr;
  const std::string nativeFolder = platform::system::ToNativePath(folder);
  auto found = files.find({nativeFolder, name});
  if (found == files.end()) return nullptr;
  struct stat now;
  if (lstat((nativeFolder + "/" + name).c_str(), &now) == 0 &&
      platform::files::StampOfStatus(now) == found->second.stamp) {
    return found->second.reason;
  }
  files.erase(found);
  return nullptr;
}

void ForgetLeftJobFilesForTesting() { Files().clear(); }

}  // namespace engine
