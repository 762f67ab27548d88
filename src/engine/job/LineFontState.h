// The face and size that the attribute step last gave an element (CurFontName, CurFontSize).
// During the printing of a line they are those of the line's last element; the line layout
// falls back to them for an element without a face or size.
#pragma once

#include "platform/values/Decimal.h"
#include "platform/values/FixedString.h"

namespace engine {

struct LineFontState {
  platform::values::FixedString<30> CurFontName;
  platform::values::DecimalField<7, 3> CurFontSize;
};

}  // namespace engine
