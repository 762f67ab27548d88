// Files whose keys were found consistent with their records, remembered by stamp.
//
// Checking index content against the table reads the whole file. The spooler windows open the
// definitions file every second each, so a clean result is kept for as long as the file's
// identity, size and times stay the same; any write changes them and the next open checks
// again.
#pragma once

#include "platform/files/OpenFileRegistry.h"

namespace platform::files {

class KeyCheckCache {
 public:
  static bool KnownClean(const FileStamp& stamp);
  static void RememberClean(const FileStamp& stamp);
};

}  // namespace platform::files
