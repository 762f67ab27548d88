#include "engine/LeftJobFiles.h"

#include <sys/stat.h>

#include <map>
#include <string_view>
#include <utility>

#include "engine/SpoolerQueues.h"
#include "platform/system/Paths.h"

namespace engine {

namespace {

struct Left {
  platform::files::FileStamp stamp;
  const char* reason;
};

using Key = std::pair<std::string, std::string>;  // folder as the program names it, name

std::map<Key, Left>& Files() {
  static std::map<Key, Left> files;  // under the runtime lock
  return files;
}

}  // namespace

void RememberLeftJobFile(const std::string& folder, const std::string& name,
                         const platform::files::FileStamp& stamp, const char* reason) {
  Files()[{folder, name}] = {stamp, reason};
}

const char* ReasonLeft(const std::string& folder, const std::string& name) {
  std::map<Key, Left>& files = Files();
  if (files.empty()) return nullptr;  // the usual case: a scan pays nothing for this
  auto found = files.find({folder, name});
  if (found == files.end()) return nullptr;
  struct stat now;
  const std::string path = platform::system::ToNativePath(folder) + "/" + name;
  if (lstat(path.c_str(), &now) == 0 &&
      platform::files::StampOfStatus(now) == found->second.stamp) {
    return found->second.reason;
  }
  files.erase(found);
  return nullptr;
}

void TryRefusedJobFilesAgain(const std::string& folder) {
  std::erase_if(Files(), [&](const auto& entry) {
    // By text: the same literal may sit at another address in another part of the program.
    return entry.first.first == folder && std::string_view(entry.second.reason) == kPrinterRefused;
  });
}

void ForgetLeftJobFilesForTesting() { Files().clear(); }

}  // namespace engine
