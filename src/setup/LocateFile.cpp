/*
 * Lets the user choose a folder or a picture file and stores the path in the field the caller
 * passes. The mode is normalised first and picks the dialog; the field's present text gives the
 * dialog its starting point. The choice travels in an optional that stays empty for an unknown
 * mode, and the field is written only when it holds a path.
 */
#include "setup/LocateFile.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "platform/system/Paths.h"
#include "platform/values/FixedString.h"
#include "platform/windows/Dialogs.h"

namespace setup {

namespace {

namespace windows = platform::windows;

// Trailing blanks go first, so "DIR  " becomes "dir". The lambda takes unsigned char because
// tolower is undefined for negative char values.
std::string LowerCaseMode(std::string_view mode) {
  std::string lower(platform::values::Clip(mode));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// The error_code overload makes a path that can't be examined count as no folder instead of
// throwing.
bool IsFolder(const std::string& programPath) {
  if (programPath.empty()) return false;
  std::error_code error;
  return std::filesystem::is_directory(platform::system::ToNativePath(programPath), error);
}

// Puts the current directory back as it was before a dialog, whatever the dialog did to it.
class KeepCurrentDirectory {
 public:
  // When the directory can't be read, error_ stays set and the destructor restores nothing.
  KeepCurrentDirectory() { saved_ = std::filesystem::current_path(error_); }
  ~KeepCurrentDirectory() {
    if (error_) return;
    std::error_code ignored;
    // Uses the error_code overloads so that a failed restore doesn't throw out of the destructor.
    if (std::filesystem::current_path(ignored) != saved_) std::filesystem::current_path(saved_, ignored);
  }
  KeepCurrentDirectory(const KeepCurrentDirectory&) = delete;
  KeepCurrentDirectory& operator=(const KeepCurrentDirectory&) = delete;

 private:
  std::error_code error_;
  std::filesystem::path saved_;
};

}  // namespace

void LocateFile(std::string_view mode, platform::files::FieldRef target) {
  // Checked before a dialog opens, so a wrong field type fails without asking the user anything.
  if (target.Type() != platform::files::FieldType::String) {
    throw std::logic_error("LocateFile needs a text field");
  }
  const std::string which = LowerCaseMode(mode);
  const std::string current(target.Text());
  std::optional<std::string> chosen;
  // Must be constructed before the dialogs; its destructor then runs on return and also when a
  // dialog throws.
  KeepCurrentDirectory keep;
  if (which == "dir") {
    windows::FolderDialogRequest request;
    request.title = "Locate Folder";
    request.initialFolder = IsFolder(current) ? current : platform::system::ShortCurrentDirectory();
    chosen = windows::ShowFolderDialog(request);
  } else if (which == "file") {
    windows::FileDialogRequest request;
    request.title = "Locate File";
    request.filter = kPictureFilter;
    request.initialFile = current;
    request.initialFolder = platform::system::ShortCurrentDirectory();
    chosen = windows::ShowFileDialog(request);
  }
  if (chosen) target.SetText(*chosen);
}

}  // namespace setup
