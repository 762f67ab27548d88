// Decoded pictures by file name, each file decoded once: the same header picture prints on
// every page. A file that is missing or damaged is remembered as such and draws nothing.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

namespace platform::reports {

class Picture;

class ImageCache {
 public:
  // The picture of the file at the native path `path`; nullptr when there is none.
  std::shared_ptr<const Picture> Get(std::string_view path);

 private:
  std::unordered_map<std::string, std::shared_ptr<const Picture>> pictures_;
};

}  // namespace platform::reports
