// Where a report's printed pages go. The report renders them into one PDF document and, when it
// closes, hands the finished file to `deliver` (the printing layer submits it to the printer);
// the file is removed once `deliver` has returned.
//
// The paper is the one the printer holds. Every page is made that size (turned for a landscape
// report), with the layout drawn at its own positions from the paper's top left corner, so that
// the printing system has nothing to fit; what lies beyond the paper's edge is cut off. Without
// a known paper the page takes the size of the report's form.
#pragma once

#include <functional>
#include <string>

#include "platform/reports/ReportStatus.h"

namespace platform::reports {

// `title` is the report's text decoded from Windows-1252 to UTF-8, as it stands in the PDF.
using DocumentHandler = std::function<Status(const std::string& pdfPath, const std::string& title)>;

struct PrintTarget {
  DocumentHandler deliver;
  int scalePercent = 100;  // the printer's scale, applied when the pages are drawn
  int paperWidth = 0;      // thousandths of an inch, portrait; 0 when the paper is not known
  int paperHeight = 0;
};

}  // namespace platform::reports
