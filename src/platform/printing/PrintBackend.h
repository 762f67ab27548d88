// The printing system behind the printer properties and the report's printed documents, as
// plain requests and answers. CupsBackend talks to CUPS; FolderBackend writes into a folder for
// tests. Policy (which printer is selected, what its settings are) stays above this interface.
//
// A device name is a queue's name, optionally with "/instance"; a blank name stands for the
// default printer. A refusal always comes with the printing system's reason in plain words,
// and nothing is ever printed on a printer other than the one named.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/printing/CupsOptions.h"
#include "platform/printing/PaperSize.h"
#include "platform/printing/PrinterCapabilities.h"
#include "platform/printing/PrinterSettings.h"

namespace platform::printing {

struct PrinterEntry {
  std::string deviceName;
  bool isDefault = false;
};

struct PrinterList {
  bool ok = false;                     // false: the printing system could not be asked
  std::vector<PrinterEntry> printers;  // may be empty with ok: there is no printer
  std::string reason;                  // why not ok
};

// What a printer starts with when it is selected, and what it can do.
struct PrinterDefaults {
  bool found = false;
  std::string deviceName;    // the queue's own name (the default printer's for a blank one)
  std::string reason;        // why not found
  PrinterSettings settings;  // copies 1, scale 100, the queue's sides, colour, resolution
  int paper = 0;             // Windows paper number of the default media; 0 unknown
  std::string media;         // the default media as the queue names it
  PaperSize paperSize;       // the default media's size; unknown when the queue does not say
  bool colorSupported = false;
  bool duplexSupported = false;
};

struct PrintRequest {
  std::string deviceName;  // blank: the default printer
  std::string title;       // Windows-1252 bytes
  std::string pdfPath;     // a finished PDF file
  PrinterSettings settings;
};

struct SubmitResult {
  bool accepted = false;
  int jobId = 0;
  std::string reason;  // why not accepted
};

class PrintBackend {
 public:
  virtual ~PrintBackend() = default;

  [[nodiscard]] virtual PrinterList ListPrinters() = 0;
  [[nodiscard]] virtual PrinterDefaults QueryPrinter(const std::string& deviceName) = 0;
  // What the queue offers, for the print dialog. A system that cannot tell says so (not found).
  [[nodiscard]] virtual PrinterCapabilities QueryCapabilities(const std::string& deviceName);
  // Accepted once the printing system has taken the whole document.
  [[nodiscard]] virtual SubmitResult Submit(const PrintRequest& request) = 0;
};

// The process's printing system: CupsBackend until a test sets another. Set it before any
// thread prints; the backend stays alive until it is replaced. Setting one also forgets the
// printer selection (ResetPrinterSelection).
void SetBackend(std::unique_ptr<PrintBackend> backend);
PrintBackend& Backend();

}  // namespace platform::printing
