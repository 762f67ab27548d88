// A folder of this process's own under the system's temporary folder, made with mkdtemp (so
// readable by its owner only, 0700), and removed with everything in it when the object goes.
//
// Its name tells which run made it: the prefix, the process id and the process's start time
// ("q4print-4711-123456-Ab3xYz"), so that a later run can tell a folder left by a run that was
// killed from one that a running instance still uses.
#pragma once

#include <initializer_list>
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

// Removes what earlier runs of this program left in the temporary folder: the folders with one
// of `prefixes` whose run has ended, owned by this account. A running instance's folder stays,
// and so does every folder of another account and every name of another shape. Returns how many
// were removed.
int RemoveLeftoverFolders(std::initializer_list<std::string_view> prefixes);

// The prefixes of the folders the report engine makes.
inline constexpr std::string_view kPrintFolderPrefix = "q4print-";
inline constexpr std::string_view kPreviewFolderPrefix = "q4preview-";

// Writes `size` bytes to a new file at `path` (refused when the file exists), readable by its
// owner only.
[[nodiscard]] Status WritePrivateFile(const std::string& path, const char* data, std::size_t size);

}  // namespace platform::reports
