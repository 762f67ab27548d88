/*
 * Keeps one spooler state for the process and one exchange per thread; a reset assigns in place,
 * so held references stay valid.
 */
#include "engine/SpoolerState.h"

#include "engine/LeftJobFiles.h"

namespace engine {

SpoolerState& Shared() {
  static SpoolerState state;
  return state;
}

ProcedureExchange& ThisThread() {
  thread_local ProcedureExchange exchange;
  return exchange;
}

void ResetSharedStateForTesting() {
  Shared() = SpoolerState{};
  ForgetLeftJobFilesForTesting();
}

}  // namespace engine
