// The printing system through libcups, on the local print server (CUPS_SERVER and the user's
// client.conf may name another). The only part of the program that includes <cups/cups.h>.
#pragma once

#include "platform/printing/PrintBackend.h"

namespace platform::printing {

// Each call opens (or reuses) the calling thread's own connection, so job threads may submit at
// the same time. A document goes as application/pdf, with the options of CupsOptionsFor and the
// title as the job's name (JobNameFromTitle).
class CupsBackend final : public PrintBackend {
 public:
  [[nodiscard]] PrinterList ListPrinters() override;
  [[nodiscard]] PrinterDefaults QueryPrinter(const std::string& deviceName) override;
  [[nodiscard]] PrinterCapabilities QueryCapabilities(const std::string& deviceName) override;
  [[nodiscard]] SubmitResult Submit(const PrintRequest& request) override;
};

}  // namespace platform::printing
