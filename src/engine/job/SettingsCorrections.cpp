#include "engine/job/SettingsCorrections.h"

namespace engine {

using platform::values::Decimal;

void CorrectPrintSettings(SetRecord& set) {
  if (set.NORMALFONT.IsBlank()) set.NORMALFONT = "DKM Base";
  if (set.NORMALFONTSIZE.Value().IsZero()) set.NORMALFONTSIZE = Decimal(12);
  if (set.NORMALFONTSTYLE == 0) set.NORMALFONTSTYLE = 400;

  if (set.SMALLFONT.IsBlank()) set.SMALLFONT = "DKM Double Height";
  if (set.SMALLFONTSIZE.Value().IsZero()) set.SMALLFONTSIZE = Decimal::FromScaled(75, 1);
  if (set.SMALLFONTSTYLE == 0) set.SMALLFONTSTYLE = 400;

  if (set.EXPANDEDFONT.IsBlank()) set.EXPANDEDFONT = "DKM Half Height";
  if (set.EXPANDEDFONTSIZE.Value().IsZero()) set.EXPANDEDFONTSIZE = Decimal(24);
  if (set.EXPANDEDFONTSTYLE == 0) set.EXPANDEDFONTSTYLE = 400;

  if (set.COPIES == 0) set.COPIES = 1;
  if (set.PERCENT == 0) set.PERCENT = 100;
  if (set.PRINTQUALITY > 2) set.PRINTQUALITY = 1;  // a BYTE: anything but 0, 1 or 2
  // DUPLEX stays as stored: 1 (the ticked box) and 2 print on both sides turned on the long
  // edge, 3 on the short edge, anything else one-sided (the printing layer maps them).
}

}  // namespace engine
