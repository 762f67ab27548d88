// SQLite results and errno values as file errors.
#include "platform/files/FileErrorMapping.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/files/FileErrors.h"

namespace platform::files {

// Each function tests a failure against the cases that have a runtime error of their own and hands
// the rest to SetError as 90, with the driver's code and text. SetError returns the code it
// stores, so one return statement both records and reports the failure.
int FailWithSqlite(const SqliteResult& result) {
  if (result.IsBusy()) return SetError(kFileLocked);
  if (result.IsUniqueConflict()) return SetError(kDuplicateKey);
  if (result.IsPermission()) return SetError(kAccessDenied);
  if (result.IsMissingFile()) return SetError(kFileNotFound);
  return SetError(kFileSystemError, std::to_string(result.code), result.message);
}

int FailWithErrno(int error, bool missingIsNotFound) {
  // With the flag false, ENOENT falls through to 90 with driver code "2".
  if (missingIsNotFound && (error == ENOENT || error == ENOTDIR)) return SetError(kFileNotFound);
  if (error == EACCES || error == EPERM || error == EROFS) return SetError(kAccessDenied);
  return SetError(kFileSystemError, std::to_string(error), std::strerror(error));
}

int FailCreation(const SqliteResult& result) {
  if (result.IsPermission()) return SetError(kAccessDenied);
  return SetError(kFileSystemError, std::to_string(result.code), result.message);
}

}  // namespace platform::files
