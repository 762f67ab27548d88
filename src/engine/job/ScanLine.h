// The scan of one job line: cuts the line's 200 columns into text elements at its escape
// codes, applies each code to the attribute state, and stores the elements in the element
// queue in ascending CONTROLID.
//
// A line always yields at least one element: one more than the escape codes that begin in
// columns 2 to 200. A line of blanks only yields one element of one blank. An ESC in column 199
// or 200 has no room for its code: it ends the element before it, changes nothing, and an empty
// last element follows; nothing beyond column 200 is read.
#pragma once

#include <vector>

#include "engine/Records.h"
#include "engine/job/ElementEntry.h"
#include "engine/job/LineFontState.h"
#include "engine/job/TextAttributes.h"
#include "platform/values/FixedString.h"

namespace engine {

inline constexpr int kLineColumns = 200;

// Empties `bq` (keeping its storage) and fills it with the elements of `line`.
void ScanLine(const FixedString<kLineColumns>& line, TextAttributes& state, const SetRecord& set,
              LineFontState& font, std::vector<ElementEntry>& bq);

}  // namespace engine
