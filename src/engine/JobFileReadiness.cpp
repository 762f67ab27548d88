/*
 * Tests deletability first, then writers, the folder watch and last the file's age; the first test
 * that settles the matter returns.
 */
#include "engine/JobFileReadiness.h"

namespace engine {

Readiness ReadinessOf(const platform::files::TextFile::JobFileFacts& facts,
                      const platform::files::FolderWatch::Seen seen,
                      std::chrono::system_clock::time_point now) {
  using platform::files::FolderWatch;
  using platform::files::Writers;
  // A file that could not be deleted after printing would be printed again and again.
  if (!facts.removable) return Readiness::kCannotBeDeleted;
  if (facts.writers == Writers::kNone) return Readiness::kReady;
  switch (seen) {
    case FolderWatch::Seen::kBeingWritten:
      return Readiness::kBeingWritten;
    case FolderWatch::Seen::kWritten:
      return Readiness::kReady;
    case FolderWatch::Seen::kNothing:
      break;
  }
  const std::chrono::system_clock::time_point changed{std::chrono::duration_cast<
      std::chrono::system_clock::duration>(std::chrono::nanoseconds(facts.stamp.changedNs))};
  // A change 1.5 seconds ago still counts as being written, one exactly 2 seconds ago as ready. A
  // change time later than `now` gives a negative age, so the file waits.
  return now - changed >= kSettleTime ? Readiness::kReady : Readiness::kBeingWritten;
}

}  // namespace engine
