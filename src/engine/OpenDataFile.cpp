/*
 * Opens a keyed file and picks a repair by the error code. The ways out are an open file or a
 * warning, and what a warning does next is decided in ShowWarning.
 */
#include "engine/OpenDataFile.h"

#include "engine/ShowWarning.h"
#include "platform/files/FileErrors.h"
#include "platform/windows/Dialogs.h"

namespace engine {

namespace files = platform::files;

void OpenDataFile(files::KeyedFile& file) {
  const int access = files::kReadWriteDenyNone;
  int error = file.Open(access);
  if (error == files::kFileLocked) {
    file.Send("Recover=10");
    // The second result replaces the first, so whatever it reports, a lock included, goes through
    // the same checks below.
    error = file.Open(access);
  }
  // A file this thread already has open counts as success, so callers need not check first.
  if (error == files::kNoError || error == files::kFileAlreadyOpen) return;

  switch (error) {
    case files::kFileNotFound:
      if (file.Create() != files::kNoError) ShowWarning(kWarnFileCreationError, file.Name());
      if (file.Open(access) == files::kNoError) return;
      ShowWarning(kWarnCreatedFileOpenError, file.Name());
      return;  // not reached: the warning ends the program
    case files::kInvalidDeclaration:
      ShowWarning(kWarnInvalidFile, file.Name());
      return;
    case files::kRebuildKeys:
      ShowWarning(kWarnInvalidKey, file.Name());  // returns only when answered Yes
      if (file.Build() != files::kNoError) ShowWarning(kWarnKeyRebuildError, file.Name());
      // Not returned at once: the check after the switch judges this result.
      error = file.Open(access);
      break;
    default:
      break;
  }
  if (error != files::kNoError) {
    ShowWarning(kWarnFileAccessError, file.Name());
    platform::windows::HaltWithMessage("Disk Error");
  }
}

}  // namespace engine
