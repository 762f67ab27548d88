/*
 * Serves pictures from a map keyed by the exact path text, so two spellings decode separately and
 * a file changed later keeps its first result.
 */
#include "platform/reports/ImageCache.h"

#include "platform/reports/ImageLoader.h"
#include "platform/reports/Picture.h"

namespace platform::reports {

std::shared_ptr<const Picture> ImageCache::Get(std::string_view path) {
  std::string key(path);
  const auto found = pictures_.find(key);
  if (found != pictures_.end()) return found->second;
  std::shared_ptr<const Picture> picture = LoadPicture(key);
  pictures_.emplace(std::move(key), picture);
  return picture;
}

}  // namespace platform::reports
