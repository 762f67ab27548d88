// The name of a print job, taken from its file's first line.
#pragma once

#include "platform/values/FixedString.h"

namespace engine {

inline constexpr char kUntitledJob[] = "Spooler Print Job";

// "Spooler Print Job" for a line of blanks only; otherwise the line without its leading blanks,
// cut to 100 characters, escape codes and all.
platform::values::FixedString<100> JobTitleOf(const platform::values::FixedString<200>& firstLine);

}  // namespace engine
