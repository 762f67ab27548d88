// Whether a job file that opened with writing denied to others may be taken now.
//
// Writing cannot be denied on Linux, only looked for. Where the writer check saw every process
// (a read lease, which a program gets on its own files, or a look at all open descriptors), its
// word is final. Where it could not (another account's file), the folder watch decides for the
// files it has seen written: one not closed after its last write is still being written. For a
// file the watch knows nothing of (there before the watch began, moved in, written over the
// network), the file is taken once it has not changed for kSettleTime, as its change time shows.
#pragma once

#include <chrono>
#include <string>

#include "platform/files/FolderWatch.h"
#include "platform/files/TextFile.h"

namespace engine {

inline constexpr std::chrono::seconds kSettleTime{2};

enum class Readiness {
  kReady,
  kBeingWritten,   // wait for a later tick
  kCannotBeDeleted,
};

Readiness ReadinessOf(const platform::files::TextFile::JobFileFacts& facts,
                      const platform::files::FolderWatch::Seen seen,
                      std::chrono::system_clock::time_point now);

}  // namespace engine
