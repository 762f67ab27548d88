// The spooler setup window: edits the stored spooler definitions and their print settings one
// at a time, steps through them in record-id order, adds, deletes and saves them. Runs on a
// thread of its own, started from the frame's Tools menu; SetupOpen is 1 while it runs.
#pragma once

#include "platform/runtime/Runtime.h"

namespace setup {

// Takes no parameters; leaves ProcedureResponse at 2 (cancelled) when its window has closed.
void SpoolerSetup(const platform::runtime::Parameters& parameters);

}  // namespace setup
