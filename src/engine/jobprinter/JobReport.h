// The report a job prints on (P10$REPORT of q4spooler$q4spo002), tied to the printer that is
// selected when it opens: its device name and settings go with the printed document, its scale
// is drawn into the pages, and its pages are the size of the paper it holds (of the layout's
// paper when the printing system does not say which). The document is delivered when the report closes; a printer that
// the printing system refuses (no such queue, no printer at all, the server down) leaves the
// job undelivered, with the printing system's reason.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/job/PlacedElement.h"
#include "engine/job/ReportLayout.h"
#include "platform/printing/PrinterSelection.h"
#include "platform/reports/Report.h"

namespace engine {

class JobReport {
 public:
  JobReport();
  // Closes the report when it is still open, delivering what is pending.
  ~JobReport();
  JobReport(const JobReport&) = delete;
  JobReport& operator=(const JobReport&) = delete;

  // Opens the report on the printer selected now, with its settings as they stand.
  void Open();
  bool IsOpen() const { return report_.IsOpen(); }

  // Moves and sizes the page form, bands and images, names the pictures, hides the last-page
  // footer image, and turns the page for landscape.
  void LayOut(const ReportLayout& layout);
  // The print job's name, Windows-1252 (trailing blanks are not part of it).
  void SetTitle(std::string_view title);
  // From now on ended pages are held as page-image files named in `queue`.
  void HoldPagesFor(std::vector<std::string>& queue);

  // One line: the string controls 101 and up in the detail band with the placed elements'
  // texts, fonts, positions and sizes, the band printed once, the page ended when `endPage`,
  // then controls 101 to 100 + `elementCount` destroyed.
  void PrintLine(const std::vector<PlacedElement>& placed, std::size_t elementCount, bool endPage);
  void EndPage();
  // Sends the held pages to the printer, in page order.
  void SendHeldPages();

  // Ends the pending page and delivers the document. Returns why it did not reach its printer
  // (the printing system's reason or the report's failure), or nothing when it did or there was
  // nothing to print. Closing a report that is not open returns nothing.
  std::optional<std::string> Close();
  // False once the job's document has failed to reach its printer.
  bool Delivered() const { return !failure_.has_value(); }
  // The printer the report prints on, as a message names it: "printer PDF", "the default printer".
  std::string PrinterDescription() const;

 private:
  void Note(const platform::reports::Status& status);
  platform::reports::Status Deliver(const std::string& pdfPath);

  platform::printing::SelectedPrinter printer_;
  std::string title_;
  std::optional<std::string> failure_;  // the first failure, kept until the job ends
  platform::reports::Report report_;    // last: it is released first, while the above still live
};

}  // namespace engine
