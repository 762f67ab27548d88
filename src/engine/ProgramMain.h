// The program's main procedure: fixes the settings-file names, switches full-window dragging
// off while the application frame runs and on again after it has closed.
#pragma once

#include "platform/runtime/Runtime.h"

namespace engine {

void ProgramMain(const platform::runtime::Parameters& = {});

// Builds DefFileName, SetFileName and PapFileName from the short current directory.
void BuildSettingsFileNames();

}  // namespace engine
