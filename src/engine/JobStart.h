// The job printer as the spooler windows start it: on a thread of its own, with the job file's
// path, the definition's record id and the spooler's running number as text.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/runtime/Runtime.h"

namespace engine {

inline constexpr std::size_t kJobStack = 35000;

// The procedure started for each job: the job printer by default; tests put their own in place.
platform::runtime::Procedure JobProcedure();
void SetJobProcedureForTesting(platform::runtime::Procedure procedure);

// Counts the jobs started in this process, so that a spooler window can tell that the job it
// started has ended even when that job's file is still there.
std::uint64_t JobsStarted();
void CountJobStart();

}  // namespace engine
