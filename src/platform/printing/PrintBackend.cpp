// The process-wide printing system.
#include "platform/printing/PrintBackend.h"

#include <mutex>

#include "platform/printing/CupsBackend.h"
#include "platform/printing/PrinterSelection.h"

namespace platform::printing {
namespace {

// Holds the one printing system of the process behind a mutex: Backend creates a CupsBackend on
// first use when none was set, and SetBackend swaps in another and then clears the printer
// selection.
std::mutex backendMutex;
std::unique_ptr<PrintBackend> current;

}  // namespace

void SetBackend(std::unique_ptr<PrintBackend> backend) {
  {
    std::lock_guard lock(backendMutex);
    current = std::move(backend);
  }
  // Runs after backendMutex is released, so this thread does not hold it while
  // ResetPrinterSelection takes the selection's own mutex.
  ResetPrinterSelection();  // the old system's printer means nothing to the new one
}

PrinterCapabilities PrintBackend::QueryCapabilities(const std::string& deviceName) {
  PrinterCapabilities capabilities;
  capabilities.deviceName = deviceName;
  capabilities.reason = "the printing system tells nothing of its printers' options";
  return capabilities;
}

PrintBackend& Backend() {
  std::lock_guard lock(backendMutex);
  if (!current) current = std::make_unique<CupsBackend>();
  return *current;
}

}  // namespace platform::printing
