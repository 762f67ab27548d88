// Shared helpers of the job-logic tests: job lines written with '^' for ESC, and print settings
// as a job sees them after its corrections.
#pragma once

#include <string>
#include <string_view>

#include "engine/Records.h"
#include "engine/job/EscapeCodes.h"
#include "platform/values/Decimal.h"
#include "platform/values/FixedString.h"

namespace joblogic_test {

using platform::values::Decimal;
using platform::values::FixedString;

inline constexpr std::int32_t kNormalColour = 0x101010;
inline constexpr std::int32_t kSmallColour = 0x202020;
inline constexpr std::int32_t kExpandedColour = 0x303030;

// The text with every '^' turned into ESC (0x1B).
inline std::string WithEscapes(std::string_view text) {
  std::string bytes(text);
  for (char& c : bytes)
    if (c == '^') c = engine::kEscape;
  return bytes;
}

// A line as the reader delivers it: 200 columns, blank padded.
inline FixedString<200> Line(std::string_view text) { return FixedString<200>(WithEscapes(text)); }

// The default print settings: normal 12 points, small 7.5 at pitch 17 with offset 30 and factor
// 0.70, expanded 24 at pitch 5 with offset -133 and factor 1.75; each font its own colour.
inline engine::SetRecord DefaultJobSettings() {
  engine::SetRecord set;
  set.NORMALFONT = "DKM Base";
  set.NORMALFONTSIZE = Decimal(12);
  set.NORMALFONTSTYLE = 400;
  set.NORMALFONTCOLOR = kNormalColour;
  set.SMALLFONT = "DKM Double Height";
  set.SMALLFONTSIZE = Decimal::Parse("7.5");
  set.SMALLFONTSTYLE = 400;
  set.SMALLFONTCOLOR = kSmallColour;
  set.SMALLVPOSITION = Decimal(30);
  set.SMALLVFACTOR = Decimal::Parse("0.70");
  set.SMALLCPI = Decimal(17);
  set.EXPANDEDFONT = "DKM Half Height";
  set.EXPANDEDFONTSIZE = Decimal(24);
  set.EXPANDEDFONTSTYLE = 400;
  set.EXPANDEDFONTCOLOR = kExpandedColour;
  set.EXPANDEDVPOSITION = Decimal(-133);
  set.EXPANDEDVFACTOR = Decimal::Parse("1.75");
  set.EXPANDEDCPI = Decimal(5);
  return set;
}

}  // namespace joblogic_test
