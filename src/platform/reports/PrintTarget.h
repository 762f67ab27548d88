// Where a report's printed pages go. The report renders them into one PDF document and, when it
// closes, hands the finished file to `deliver` (the printing layer submits it to the printer);
// the file is removed once `deliver` has returned.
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
};

}  // namespace platform::reports
