// The job's corrections of its copy of the print settings: empty font fields get the font
// modes' defaults and impossible values become usable ones, before anything is printed. The
// settings file itself is never written.
#pragma once

#include "engine/Records.h"

namespace engine {

// Normal font (face, size, style), small font, expanded font, then copies, scale and print
// quality, in this order. Duplex is left as stored.
void CorrectPrintSettings(SetRecord& set);

}  // namespace engine
