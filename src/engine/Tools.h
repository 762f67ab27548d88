// The procedures that the frame's Tools menu starts on threads of their own: the spooler setup
// and the delete-all window. They live with the setup; the program puts them in place at its
// start, and until then the items start a procedure that does nothing.
#pragma once

#include "platform/runtime/Runtime.h"

namespace engine {

void SetToolProcedures(platform::runtime::Procedure spoolerSetup,
                       platform::runtime::Procedure deleteAllSpoolers);
platform::runtime::Procedure SpoolerSetupProcedure();
platform::runtime::Procedure DeleteAllSpoolersProcedure();

}  // namespace engine
