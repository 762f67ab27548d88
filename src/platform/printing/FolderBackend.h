// A printing system for tests: the printers are the ones the test names, and each accepted
// document is copied as a PDF into a folder the test names, as "<n>-<title>.pdf": n counts the
// accepted jobs from 1 and is the job id; the title is the job name with each character but
// ASCII letters, digits, '-', '.' and '_' made '_', at most 64 of them, "untitled" when empty.
// Every request is recorded, the accepted ones with the options CUPS would have been given.
// Thread-safe: job threads may submit while the test reads.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "platform/printing/PrintBackend.h"

namespace platform::printing {

// The paper a folder printer holds is defaults.paperSize, or else the size its defaults.media
// names; with neither it holds no known paper, as a queue without a default media.
struct FolderPrinter {
  std::string deviceName;
  PrinterDefaults defaults;  // found and deviceName are filled in by the backend
};

struct DeliveredJob {
  int jobId = 0;
  std::string deviceName;  // the queue it went to (the default's name for a blank request)
  std::string title;       // as requested, Windows-1252
  std::string jobName;     // as CUPS would have got it
  PrinterSettings settings;
  std::vector<CupsOption> options;
  std::string path;  // the copy in the folder
};

class FolderBackend final : public PrintBackend {
 public:
  // The first printer of `printers` named `defaultPrinter` is the default; a blank
  // `defaultPrinter` leaves the system without one.
  FolderBackend(std::string folder, std::vector<FolderPrinter> printers,
                std::string defaultPrinter);
  // Printers with plain defaults (copies 1, scale 100, one-sided, monochrome, A4).
  FolderBackend(std::string folder, const std::vector<std::string>& deviceNames,
                std::string defaultPrinter);

  [[nodiscard]] PrinterList ListPrinters() override;
  [[nodiscard]] PrinterDefaults QueryPrinter(const std::string& deviceName) override;
  [[nodiscard]] SubmitResult Submit(const PrintRequest& request) override;

  // While unavailable every call is refused, as when the print server is down.
  void SetAvailable(bool available);
  std::vector<DeliveredJob> Delivered() const;
  // The requests refused so far, with their reasons.
  std::vector<std::string> Refusals() const;

 private:
  const FolderPrinter* Find(const std::string& deviceName, std::string& reason) const;

  const std::string folder_;
  const std::vector<FolderPrinter> printers_;
  const std::string defaultPrinter_;
  mutable std::mutex mutex_;
  bool available_ = true;
  std::vector<DeliveredJob> delivered_;
  std::vector<std::string> refusals_;
};

}  // namespace platform::printing
