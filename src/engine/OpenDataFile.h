// Opens a settings file for reading and writing with nothing denied, repairing what can be
// repaired: a locked file is waited for once more, a missing one is created, keys are rebuilt
// when the user agrees. Any other failure ends the program after its warning.
#pragma once

#include "platform/files/KeyedFile.h"

namespace engine {

void OpenDataFile(platform::files::KeyedFile& file);

}  // namespace engine
