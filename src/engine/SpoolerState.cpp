#include "engine/SpoolerState.h"

namespace engine {

SpoolerState& Shared() {
  static SpoolerState state;
  return state;
}

ProcedureExchange& ThisThread() {
  thread_local ProcedureExchange exchange;
  return exchange;
}

void ResetSharedStateForTesting() { Shared() = SpoolerState{}; }

}  // namespace engine
