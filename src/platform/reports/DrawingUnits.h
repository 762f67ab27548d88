// Pages are painted in drawing units of 1/1200 inch: the device pixels of the printer's PDF
// (1200 dpi), 1.2 to a thousandth of an inch. Fonts are sized in these units by pixel size (a
// whole number), which keeps text the same on every device a page is drawn on, the preview's
// recordings included; 12, 24 and 7.5 points are exactly 200, 400 and 125 units, so a 12-point
// monospaced face advances its design width of 100 thousandths a character, and any other size
// is within half a unit.
#pragma once

namespace platform::reports {

inline constexpr double kUnitsPerThousandth = 1.2;
inline constexpr double kUnitsPerInch = 1200.0;
inline constexpr double kUnitsPerPoint = kUnitsPerInch / 72.0;

}  // namespace platform::reports
