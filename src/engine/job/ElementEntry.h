// One entry of the element queue BQ: a text element of the line being printed, with the font
// the attribute step gave it and, once laid out, its position and size in the detail band
// (thousandths of an inch).
#pragma once

#include <cstdint>

#include "platform/values/Decimal.h"
#include "platform/values/FixedString.h"

namespace engine {

struct ElementEntry {
  std::int32_t CONTROLID = 0;  // 1 for the leftmost element, then 2, 3, ... without gaps
  platform::values::FixedString<30> FONTNAME;
  std::int32_t FONTSTYLE = 0;  // weight plus 0x1000 italic and 0x2000 underline
  platform::values::DecimalField<7, 2> FONTSIZE;
  std::int32_t FONTCOLOR = 0;  // 0x00BBGGRR
  platform::values::FixedString<200> CONTENTS;
  std::int32_t LENGTH = 0;  // characters of the element, trailing blanks included
  std::int32_t XPOS = 0;
  std::int32_t YPOS = 0;
  std::int32_t WIDTH = 0;
  std::int32_t HEIGHT = 0;

  // Blank texts, zero numbers.
  void Clear() { *this = ElementEntry{}; }
};

}  // namespace engine
