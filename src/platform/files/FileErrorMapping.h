// How failures of SQLite and of the operating system become the runtime's file errors. Each
// function sets the calling thread's error state and returns the code.
#pragma once

#include "platform/files/SqliteDatabase.h"

namespace platform::files {

// Busy: 32; a unique index refused the row: 40; access refused: 5; no such file: 2; anything
// else: 90 with SQLite's extended code and message as the driver's.
int FailWithSqlite(const SqliteResult& result);

// An errno: ENOENT and ENOTDIR give 2 when `missingIsNotFound`; EACCES, EPERM and EROFS give 5;
// anything else 90 with the errno and its strerror text as the driver's.
int FailWithErrno(int error, bool missingIsNotFound);

// CREATE's view: access refused is 5, everything else the driver's 90.
int FailCreation(const SqliteResult& result);

}  // namespace platform::files
