// Printer settings as CUPS job options: the one place that decides which Windows value becomes
// which IPP attribute. Pure, so that it can be checked without a print server.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/printing/PrinterSettings.h"

namespace platform::printing {

struct CupsOption {
  std::string name;
  std::string value;

  friend bool operator==(const CupsOption&, const CupsOption&) = default;
};

// The job options for `settings`, in a fixed order: copies, sides, print-color-mode,
// print-quality or printer-resolution and Resolution, media-source. A value without a CUPS
// meaning adds nothing, so the queue's own default applies. The scale and the TrueType option
// add nothing: the scale is drawn into the pages, the TrueType option has no meaning here.
//
// - copies: the count when it is 1 or more.
// - sides: duplex 1 (the setup's ticked box) and 2 are two-sided-long-edge, 3 is
//   two-sided-short-edge, anything else one-sided.
// - print-color-mode: 1 monochrome, 2 color.
// - print-quality: the quality codes -1 and -2 are 3 (draft), -3 is 4 (normal), -4 is 5 (high).
// - printer-resolution and the PPD option Resolution: a positive resolution as "<x>dpi", or
//   "<x>x<y>dpi" when the vertical resolution is set and differs, the way PPD choices are
//   spelt. A driverless queue reads the first, a queue with a PPD the second.
// - media-source: the Windows bin as the IPP keyword (upper "top", lower "bottom", ...).
std::vector<CupsOption> CupsOptionsFor(const PrinterSettings& settings);

// A queue's default sides as the print settings store duplex: two-sided-long-edge 2,
// two-sided-short-edge 3; one-sided and anything else (no default) 0, so that copying a
// one-sided printer's default into the settings leaves their Duplex box cleared.
int DuplexFromSides(std::string_view sides);

}  // namespace platform::printing
