// The calling thread's file error state: the code and text of the last file operation, and for
// error 90 the driver's own code and text.
#pragma once

#include <string>

namespace platform::files {

enum FileError : int {
  kNoError = 0,
  kFileNotFound = 2,
  kAccessDenied = 5,
  kFileLocked = 32,
  kRecordNotAvailable = 33,
  kFileNotOpen = 37,  // a read of a text file that is not open
  kRecordNotFound = 35,
  kDuplicateKey = 40,
  kRebuildKeys = 46,
  kInvalidDeclaration = 47,
  kFileAlreadyOpen = 52,
  kFileSystemError = 90,
};

int ErrorCode();
std::string ErrorText();       // the runtime's text of ErrorCode(): "File Not Found", ...
std::string FileErrorCode();   // the driver's own code, for error 90 (SQLite's code, errno)
std::string FileErrorText();   // the driver's own text, for error 90

// Sets the state and returns `code`.
int SetError(int code, std::string driverCode = {}, std::string driverText = {});
std::string TextOfError(int code);

}  // namespace platform::files
