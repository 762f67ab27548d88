// The delete-all window: asks every running spooler window to close and, once the last has
// closed, removes the definitions and print-settings files and ends a pause. The paper table
// stays. Runs on a thread of its own, started from the frame's Tools menu.
#pragma once

#include "platform/runtime/Runtime.h"

namespace setup {

// Takes no parameters; leaves ProcedureResponse at 2 (cancelled) when its window has closed.
void DeleteAllSpoolers(const platform::runtime::Parameters& parameters);

}  // namespace setup
