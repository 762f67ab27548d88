// The escape codes of a job line: ESC (0x1B) followed by two characters, compared in upper
// case. A pair outside the sixteen known codes is consumed without effect.
#pragma once

#include "engine/job/TextAttributes.h"

namespace engine {

inline constexpr char kEscape = 0x1B;

// Applies the code made of `first` and `second` (either case) to `state`.
void ApplyEscapeCode(char first, char second, TextAttributes& state);

}  // namespace engine
