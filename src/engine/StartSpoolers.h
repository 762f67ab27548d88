// The spooler start: one spooler window per stored definition, each on a thread of its own, in
// ascending record id; and the close request that close-all and reset-all send them.
#pragma once

#include <cstddef>

#include "platform/runtime/Runtime.h"

namespace engine {

inline constexpr std::size_t kSpoolerStack = 35000;

void StartSpoolers();

// Posts a close request to every spooler window of the last start, then empties the list, so
// that no later thread that takes over a freed thread number is ever asked to close by it.
// A thread whose window has not opened yet is noted instead, and TakeCloseOnOpen tells its
// window to close as soon as it opens.
void CloseAllSpoolers();
bool TakeCloseOnOpen(int thread);

// Drops a spooler window's thread from the list when its window closes (its number may go to
// another window next).
void ForgetSpoolerThread(int thread);

// The procedure started for each definition, with its running number and record id as text.
// The spooler window's by default; tests put their own in its place.
using SpoolerProcedure = platform::runtime::Procedure;
void SetSpoolerProcedureForTesting(SpoolerProcedure procedure);

}  // namespace engine
