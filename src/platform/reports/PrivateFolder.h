// A folder of this process's own under the system's temporary folder, made with mkdtemp (so
// readable by its owner only, 0700), and removed with everything in it when the object goes.
#pragma once

#include <string>
#include <string_view>

#include "platform/reports/ReportStatus.h"

namespace platform::reports {

class PrivateFolder {
 public:
  PrivateFolder() = default;
  ~PrivateFolder() { static_cast<void>(Remove()); }
  PrivateFolder(const PrivateFolder&) = delete;
  PrivateFolder& operator=(const PrivateFolder&) = delete;

  // Makes the folder, its name starting with `prefix`, when it does not exist yet.
  [[nodiscard]] Status Make(std::string_view prefix);
  bool Exists() const { return !path_.empty(); }
  const std::string& Path() const { return path_; }
  // Removes the folder and its files; fails when something of it is left.
  [[nodiscard]] Status Remove();

 private:
  std::string path_;
};

// Writes `size` bytes to a new file at `path` (refused when the file exists), readable by its
// owner only.
[[nodiscard]] Status WritePrivateFile(const std::string& path, const char* data, std::size_t size);

}  // namespace platform::reports
