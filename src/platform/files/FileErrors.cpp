// The calling thread's file error state and the runtime's error texts.
#include "platform/files/FileErrors.h"

#include <utility>

namespace platform::files {

namespace {

// Keeps one error record per thread, which SetError overwrites as a whole and the getters read
// through ThisThread. The getters return copies, so a text already fetched survives a later
// SetError.
struct ErrorState {
  int code = kNoError;
  std::string driverCode;
  std::string driverText;
};

// Built at a thread's first call, with kNoError and empty strings; no lock is needed, as each
// thread reaches only its own.
ErrorState& ThisThread() {
  thread_local ErrorState state;
  return state;
}

}  // namespace

int ErrorCode() { return ThisThread().code; }

std::string ErrorText() { return TextOfError(ThisThread().code); }

std::string FileErrorCode() { return ThisThread().driverCode; }

std::string FileErrorText() { return ThisThread().driverText; }

int SetError(int code, std::string driverCode, std::string driverText) {
  ErrorState& state = ThisThread();
  state.code = code;
  // Replaced even when the caller passes only a code, so the driver's details of an earlier 90 do
  // not linger.
  state.driverCode = std::move(driverCode);
  state.driverText = std::move(driverText);
  return code;
}

std::string TextOfError(int code) {
  switch (code) {
    case kFileNotFound: return "File Not Found";
    case kAccessDenied: return "Access Denied";
    case kFileLocked: return "File Is Already Locked";
    case kRecordNotAvailable: return "Record Not Available";
    case kRecordNotFound: return "Record Not Found";
    case kDuplicateKey: return "Creates Duplicate Key";
    case kRebuildKeys: return "Key File Must Be Rebuilt";
    case kInvalidDeclaration: return "Invalid Record Declaration";
    case kFileAlreadyOpen: return "File Already Open";
    case kFileNotOpen: return "File Not Open";
    case kFileSystemError: return "File System Error";
    // Codes without a text, kNoError among them, give an empty string.
    default: return {};
  }
}

}  // namespace platform::files
