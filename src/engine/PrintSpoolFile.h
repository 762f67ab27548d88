// The job printer: prints one job file and deletes it.
#pragma once

#include "platform/runtime/Runtime.h"

namespace engine {

// Parameters: the job file's path, the definition's record id, the spooler's running number.
void PrintSpoolFile(const platform::runtime::Parameters& parameters);

}  // namespace engine
