/*
 * Keeps the procedure that job threads run and the count of jobs started, each in a static built
 * at first use.
 */
#include "engine/JobStart.h"

#include <utility>

#include "engine/PrintSpoolFile.h"

namespace engine {

namespace {

platform::runtime::Procedure& Slot() {
  static platform::runtime::Procedure procedure = PrintSpoolFile;
  return procedure;
}

std::uint64_t& StartedCount() {
  static std::uint64_t count = 0;  // changed under the runtime lock only
  return count;
}

}  // namespace

platform::runtime::Procedure JobProcedure() { return Slot(); }

void SetJobProcedureForTesting(platform::runtime::Procedure procedure) {
  // An empty argument restores PrintSpoolFile, so the slot is not left without a procedure to
  // start.
  Slot() = procedure ? std::move(procedure) : platform::runtime::Procedure(PrintSpoolFile);
}

std::uint64_t JobsStarted() { return StartedCount(); }
void CountJobStart() { ++StartedCount(); }

}  // namespace engine
