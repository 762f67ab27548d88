// The job printer: the definition and its print settings read and corrected, the job file
// opened, the definition's printer selected and set up, the report laid out for the page and
// named after the file's first line, every line printed, the pages previewed when the
// definition asks for it, the previous printer selected again, and the finish step.
//
// Every failure is shown in a message box and ends the job through the finish step, which
// deletes the job file, so that the spooler windows may start the next job. A document that the
// printing system refuses is the exception: the user is told, and the file stays.
#include "engine/PrintSpoolFile.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/JobPreview.h"
#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "engine/job/JobTitle.h"
#include "engine/job/PageMetrics.h"
#include "engine/job/ReportLayout.h"
#include "engine/job/SettingsCorrections.h"
#include "engine/jobprinter/JobLines.h"
#include "engine/jobprinter/JobReport.h"
#include "platform/files/FileErrors.h"
#include "platform/printing/PrinterSelection.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/Window.h"

namespace engine {

namespace {

using platform::files::ErrorText;
using platform::files::kNoError;
using platform::runtime::DispatchPendingTimers;

constexpr char kLineBreak[] = "\r\n";
constexpr char kSpoolerError[] = "Spooler Error";
constexpr char kFirstRecordError[] = "Aborting - error accessing first Spooler record - ";

// A record id as the spooler window passes it: decimal text.
Long RecordIdOf(const std::string& text) {
  return static_cast<Long>(std::strtol(text.c_str(), nullptr, 10));
}

void Tell(const std::string& text, const char* caption) {
  static_cast<void>(platform::windows::ShowMessage(text, caption));
}

// Closes the report, delivering what is pending; tells the user when the printer refused it.
void CloseReport(JobReport& report) {
  const std::optional<std::string> failure = report.Close();
  if (!failure) return;
  Tell("Could not print on " + report.PrinterDescription() + ": " + *failure + "." + kLineBreak +
           "The job file " + Shared().JobFileName.Str() + " stays in its folder.",
       "Printer Error");
}

// The finish step of every path. The report is closed first, so that a document the printer
// refused keeps its job file.
void FinishJob(JobReport& report) {
  CloseReport(report);
  LSPL.Close();
  if (report.Delivered()) static_cast<void>(LSPL.Remove());  // a failed deletion is not reported
  Shared().PrintingJob = 0;
}

void SelectDefinitionsPrinter(const DefRecord& definition, FixedString<30>& savedPrinterName) {
  savedPrinterName = platform::printing::PrinterDevice();  // cut to 30 characters
  platform::printing::SetPrinterDevice(definition.PRINTERNAME.View());
}

void PassSettingsToPrinter(const SetRecord& set) {
  namespace printing = platform::printing;
  printing::SetPrinterCopies(set.COPIES);
  printing::SetPrinterPercent(set.PERCENT);
  printing::SetPrinterDuplex(set.DUPLEX);
  printing::SetPrinterResolution(set.RESOLUTION);
  printing::SetPrinterYResolution(set.RESOLUTIONY);
  printing::SetPrinterColor(set.COLOR);
  printing::SetPrinterPaperBin(set.PAPERBIN);
  printing::SetPrinterFontMode(set.FONTMODE);
}

}  // namespace

void PrintSpoolFile(const platform::runtime::Parameters& parameters) {
  const std::string jobPath = parameters.size() > 0 ? parameters[0] : std::string();
  const std::string recordId = parameters.size() > 1 ? parameters[1] : std::string();
  JobReport report;
  const platform::windows::Window progressWindow("q4spooler$q4spo002", "P10$PROGRESSWINDOW");
  std::vector<std::string> printPreviewQueue;
  SpoolerState& state = Shared();
  state.JobFileName = jobPath;  // cut to 100 characters
  state.JobFilePath = jobPath;

  // The definition and its print settings, as they are now.
  static_cast<void>(DEFA.Open());  // a failed open shows in the read
  DEFA.ClearBuffer();
  DefRecord& definition = DEFA.Record();
  definition.RECORDID = RecordIdOf(recordId);
  if (DEFA.Get(DEFAULTKEY) != kNoError) {
    Tell("Aborting - Can not retrieve Printer defaults record " +
             std::to_string(definition.RECORDID) + "." + kLineBreak + ErrorText(),
         "Printer Defaults Error");
    return FinishJob(report);
  }
  DEFA.Close();

  static_cast<void>(SET.Open());
  SET.ClearBuffer();
  SetRecord& set = SET.Record();
  set.RECORDIDLINK = definition.RECORDID;
  if (SET.Get(RECORDIDLINKKEY) != kNoError) {
    Tell("Aborting - Can not retrieve Settings defaults record " +
             std::to_string(definition.RECORDID) + "." + kLineBreak + ErrorText(),
         "Printer Settings Error");
    return FinishJob(report);
  }
  SET.Close();

  CorrectPrintSettings(set);
  ThisThread().ProcedureRequest = 0;
  ThisThread().ProcedureResponse = 0;

  if (LSPL.Open(platform::files::kReadWriteDenyWrite) != kNoError) {
    Tell(kFirstRecordError + ErrorText(), kSpoolerError);
    return FinishJob(report);
  }
  LSPL.Send("QUICKSCAN=on");
  DispatchPendingTimers();

  FixedString<30> savedPrinterName;
  SelectDefinitionsPrinter(definition, savedPrinterName);
  DispatchPendingTimers();
  const PageMetrics ldm = ComputePageSize(set);
  PassSettingsToPrinter(set);

  report.Open();
  report.LayOut(LayOutReport(ldm, set, definition));
  if (definition.PREVIEW == 1) report.HoldPagesFor(printPreviewQueue);

  // The job is named after its first line.
  LSPL.ClearBuffer();
  static_cast<void>(LSPL.SetToStart());  // the file is open: a failure shows in the read
  if (LSPL.Next() != kNoError) {
    Tell(kFirstRecordError + ErrorText(), kSpoolerError);
    return FinishJob(report);
  }
  report.SetTitle(JobTitleOf(LSPL.DATA()).View());

  if (PrintJobLines(report, set) != kNoError) {
    Tell("Aborting - progress error in Spooler file - " + ErrorText(), "Spooler Progress Error");
    return FinishJob(report);
  }

  LSPL.Send("QUICKSCAN=off");
  report.EndPage();  // no empty page when the last line has ended its page
  DispatchPendingTimers();

  if (definition.PREVIEW == 1) {
    ShowPreview(printPreviewQueue);
    if (ThisThread().ProcedureResponse == kCompleted) report.SendHeldPages();
  }
  CloseReport(report);  // the held page images are deleted, printed or not
  printPreviewQueue.clear();
  DispatchPendingTimers();

  platform::printing::SetPrinterDevice(savedPrinterName.View());
  FinishJob(report);
}

}  // namespace engine
