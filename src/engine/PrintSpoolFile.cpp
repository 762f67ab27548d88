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

#include "engine/LeftJobFiles.h"
#include "engine/JobPreview.h"
#include "engine/Records.h"
#include "engine/SpoolerQueues.h"
#include "engine/SpoolerState.h"
#include "engine/job/JobTitle.h"
#include "engine/job/PageMetrics.h"
#include "engine/job/ReportLayout.h"
#include "engine/job/SettingsCorrections.h"
#include "engine/jobprinter/JobLines.h"
#include "engine/jobprinter/JobReport.h"
#include "platform/files/FileErrors.h"
#include "platform/files/JobFileAccess.h"
#include "platform/files/KeyedFile.h"
#include "platform/printing/PrinterSelection.h"
#include "platform/system/Paths.h"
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
           "The job file " + platform::system::ToNativePath(Shared().JobFilePath) + " stays in its folder.",
       "Printer Error");
}

// What the job did with its file, for the finish step.
enum class JobFileEnd {
  kDelete,    // the job is over: the file goes
  kLeaveBe,   // not the file the spooler window found ready, or no longer ready: not touched
};

// A job file the job has to leave behind is recorded, so that no spooler window takes it again
// as it is.
void RememberLeft(const platform::files::FileStamp& stamp, const char* reason) {
  const platform::files::JobPath path = platform::files::SplitJobPath(Shared().JobFilePath);
  RememberLeftJobFile(path.folder, path.name, stamp, reason);
}

// Whether the spooler window that started the job handed over the stamp of the file it found
// ready. A job started otherwise (a benchmark, a test of the job printer alone) takes the file
// as it finds it.
bool WindowFoundAFile() { return Shared().JobFileStamp.identity.inode != 0; }

// Whether the job in progress has its file open (or had, before the finish step closed it).
bool jobFileOpened = false;  // under the runtime lock: one job at a time

// Deletes the job file through the folder it was opened in (a job that did not get as far as
// opening it opens the folder now), while the name still stands for the file the spooler
// window found ready, unchanged.
platform::files::RemoveOutcome RemoveJobFile() {
  namespace files = platform::files;
  if (jobFileOpened) {
    if (LSPL.Remove() == kNoError) return files::RemoveOutcome::kRemoved;
    return LSPL.LastRemove().value_or(files::RemoveOutcome::kError);
  }
  files::JobFileOpening opening =
      files::OpenJobFile(Shared().JobFilePath, /*forWriting=*/false, /*checkWriters=*/false);
  if (opening.problem == files::JobFileProblem::kMissing) return files::RemoveOutcome::kMissing;
  if (opening.problem != files::JobFileProblem::kNone) return files::RemoveOutcome::kReplaced;
  if (WindowFoundAFile() && !(opening.entry.stamp == Shared().JobFileStamp))
    return files::RemoveOutcome::kReplaced;
  opening.file.Reset();
  int error = 0;
  return files::RemoveEntry(opening.entry, error);
}

// The finish step of every path. The report is closed first, so that a document the printer
// refused keeps its job file.
void FinishJob(JobReport& report, JobFileEnd end = JobFileEnd::kDelete) {
  namespace files = platform::files;
  CloseReport(report);
  LSPL.Close();
  if (end == JobFileEnd::kDelete) {
    const files::FileStamp stamp = jobFileOpened ? LSPL.LastOpen().stamp : Shared().JobFileStamp;
    if (!report.Delivered()) {
      RememberLeft(stamp, kPrinterRefused);
    } else {
      // A failed deletion is not reported; the file is passed over from now on. One that is
      // gone, or was written anew since, leaves nothing of this job behind.
      const files::RemoveOutcome outcome = RemoveJobFile();
      if (outcome == files::RemoveOutcome::kDenied || outcome == files::RemoveOutcome::kError)
        RememberLeft(stamp, kCannotBeDeleted);
    }
  }
  jobFileOpened = false;
  Shared().JobFileStamp = {};
  Shared().PrintingJob = 0;
}

// The job file opens for reading with writing denied to others, and only as the file the
// spooler window found ready. A file that is no longer ready, or has been replaced (a symbolic
// link, another file) is left as it is: the window tries it again or drops it.
bool OpenJobFile(JobReport& report) {
  namespace files = platform::files;
  if (LSPL.Open(files::kReadOnlyDenyWrite) == kNoError) {
    if (!WindowFoundAFile() || LSPL.LastOpen().stamp == Shared().JobFileStamp) {
      jobFileOpened = true;
      return true;
    }
    LSPL.Close();
    FinishJob(report, JobFileEnd::kLeaveBe);
    return false;
  }
  switch (LSPL.LastOpen().problem) {
    case files::JobFileProblem::kMissing:
    case files::JobFileProblem::kNotPlainFile:
    case files::JobFileProblem::kWriterPresent:
      FinishJob(report, JobFileEnd::kLeaveBe);
      return false;
    default:
      break;
  }
  Tell(kFirstRecordError + ErrorText(), kSpoolerError);
  FinishJob(report);
  return false;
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
  jobFileOpened = false;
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

  if (!OpenJobFile(report)) return;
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
