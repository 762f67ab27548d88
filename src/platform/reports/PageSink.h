// Where ended pages go: the printer's document or the preview's page-image files.
#pragma once

#include "platform/reports/Page.h"
#include "platform/reports/ReportStatus.h"

namespace platform::reports {

class PageSink {
 public:
  virtual ~PageSink() = default;
  [[nodiscard]] virtual Status AddPage(const Page& page) = 0;
  [[nodiscard]] virtual Status Close() = 0;
};

}  // namespace platform::reports
