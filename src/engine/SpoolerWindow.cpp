#include "engine/SpoolerWindow.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/JobCandidates.h"
#include "engine/JobStart.h"
#include "engine/OpenDataFile.h"
#include "engine/Records.h"
#include "engine/RejectedInput.h"
#include "engine/SpoolerQueues.h"
#include "engine/SpoolerState.h"
#include "engine/StartSpoolers.h"
#include "engine/UseCounters.h"
#include "platform/files/DirectoryListing.h"
#include "platform/files/FileErrors.h"
#include "platform/files/KeyedFile.h"
#include "platform/runtime/Runtime.h"
#include "platform/values/FixedString.h"
#include "platform/windows/Window.h"
#include "platform/windows/WindowView.h"

namespace engine {

namespace {

namespace files = platform::files;
namespace windows = platform::windows;
using platform::values::Clip;
using windows::EventKind;

enum SpoolerControl : int {
  kPrompt1 = 1,
  kPrinterName = 3,
  kSpoolerPath = 5,
  kTimer = 7,
  kFileExtension = 9,
  kJobList = 10,
};

// The job this window has handed to the job printer (PQ), with the file as it was listed then:
// its whole name tells it from files whose names agree in the 20 characters shown, and its
// date, time and size from a new file written under the same name.
struct JobInProgress {
  JobListEntry taken;
  std::uint64_t serial = 0;  // which job start it was
};

class Spooler {
 public:
  Spooler(const platform::runtime::Parameters& parameters)
      : runningNumberText_(parameters.size() > 0 ? parameters[0] : std::string()),
        recordId_(parameters.size() > 1 ? std::atoi(parameters[1].c_str()) : 0),
        runningNumber_(std::atoi(runningNumberText_.c_str())),
        window_("q4spooler$q4spo002", "P1$WINDOW") {
    window_.BindQueue(kJobList, jobList_);
  }

  void Run() {
    OpenSpoolerFiles();
    window_.Open();
    windowOpened_ = true;
    if (TakeCloseOnOpen(platform::runtime::CurrentThread())) windows::PostEvent(EventKind::CloseWindow);
    while (auto event = window_.Accept()) HandleEvent(*event);
    CloseSpoolerWindow();
  }

 private:
  void OpenSpoolerFiles() {
    UseCounters& counters = ThreadUseCounters();
    OpenCounted(DEF, counters.DefUseCount);
    OpenCounted(SET, counters.SetUseCount);
    filesOpened_ = true;
  }

  void HandleEvent(const windows::Event& event) {
    switch (event.kind) {
      case EventKind::OpenWindow:
        if (!firstRefreshDone_) RefreshSpoolerWindow();
        window_.Select(kPrompt1);
        break;
      case EventKind::GainFocus:
        RefreshSpoolerWindow();
        break;
      case EventKind::Timer:
        Tick();
        break;
      case EventKind::Rejected:
        AnswerRejectedInput(window_, event.field);
        break;
      default:
        break;
    }
  }

  void Tick() {
    platform::runtime::DispatchPendingTimers();
    SpoolerState& state = Shared();
    if (state.PauseState == kRunning && state.PrintingJob != 1 && !jobList_.empty() &&
        !job_.has_value()) {
      TryToStartAJob();
    }
    RefreshSpoolerWindow();
  }

  void TryToStartAJob() {
    SpoolerState& state = Shared();
    const auto now = JobCandidates::Clock::now();
    for (const JobListEntry* entry : candidates_.InOrder(jobList_, now)) {
      state.PrintingJob = 1;
      const std::string folder(Clip(DEFA.Record().SPOOLERPATH.View()));
      state.SplFileName = folder + "\\" + entry->fullName;
      const int error = SPL.Open(files::kReadWriteDenyWrite);
      if (error != files::kNoError) {
        state.PrintingJob = 0;
        candidates_.ProbeFailed(*entry, error, now);
        continue;
      }
      SPL.Close();
      candidates_.ProbeSucceeded(*entry);
      StartJob(*entry, folder);
      return;
    }
  }

  void StartJob(const JobListEntry& entry, const std::string& folder) {
    SpoolerState& state = Shared();
    job_ = JobInProgress{entry, JobsStarted() + 1};
    const int thread = platform::runtime::Start(
        JobProcedure(), kJobStack,
        {folder + "\\" + entry.fullName, std::to_string(DEFA.Record().RECORDID),
         runningNumberText_});
    if (thread == 0) {
      job_.reset();
      state.PrintingJob = 0;
      return;
    }
    CountJobStart();
  }

  void RefreshSpoolerWindow() {
    firstRefreshDone_ = true;
    window_.SetText(0, "Spooler " + std::to_string(runningNumber_));
    ReadDefinition();
    ShowDefinition();
    ScanFolder();
    window_.Display();
  }

  void ReadDefinition() {
    // The definition as read last time stands while the file shows no change since that read:
    // the window keeps DEF open for its life, and DEF's view of the file tells of every commit
    // through any connection and of another file under the name.
    const std::optional<files::FileVersion> version = DEF.Version();
    if (!version || version != definitionReadAt_) {
      definitionReadAt_.reset();
      (void)DEFA.Open();
      DEFA.ClearBuffer();
      DEFA.Record().RECORDID = recordId_;
      if (DEFA.Get(DEFAULTKEY) != files::kNoError) {
        windows::PostEvent(EventKind::CloseWindow);
        return;
      }
      DEFA.Close();
      definitionReadAt_ = version;  // taken before the read: a later commit changes it
    }
    const DefRecord& definition = DEFA.Record();
    window_.SetTimer(definition.TIMER);
    std::string pattern = std::string(Clip(definition.SPOOLERPATH.View())) + "\\*." +
                          std::string(Clip(definition.FILEEXTENSION.View()));
    pattern_ = pattern.substr(0, 200);
  }

  void ShowDefinition() {
    const DefRecord& definition = DEFA.Record();
    window_.SetText(kPrinterName, definition.USEDEFAULT == 1 ? std::string("Default Printer")
                                                            : definition.PRINTERNAME.Str());
    window_.SetText(kSpoolerPath, definition.SPOOLERPATH.Str());
    window_.SetText(kTimer, std::to_string(definition.TIMER));
    window_.SetText(kFileExtension, definition.FILEEXTENSION.Str());
  }

  void ScanFolder() {
    const SpoolerState& state = Shared();
    jobList_.clear();
    if (!pattern_.empty()) {
      for (const files::DirectoryEntry& file : files::ListDirectory(pattern_)) {
        JobListEntry entry;
        entry.FILENAME = file.name;
        entry.FILETIME = file.time;
        entry.FILESIZE = static_cast<std::int32_t>(file.size);
        entry.PRINTSTATUS = state.PauseState == kRunning ? kWaitingPrint : kJobPaused;
        entry.fullName = file.name;
        entry.fileDate = file.date;
        jobList_.push_back(std::move(entry));  // the listing comes in ascending name order
      }
    }
    if (job_.has_value()) MarkJobInProgress();
    std::stable_sort(jobList_.begin(), jobList_.end(),
                     [](const JobListEntry& a, const JobListEntry& b) {
                       return a.FILETIME < b.FILETIME;
                     });
    candidates_.Keep(jobList_);
  }

  // The job's file still listed: it is being printed, unless its job has ended without deleting
  // it, in which case it is not taken again as it was taken.
  void MarkJobInProgress() {
    auto found = std::find_if(jobList_.begin(), jobList_.end(), [&](const JobListEntry& entry) {
      return entry.fullName == job_->taken.fullName;
    });
    if (found == jobList_.end()) {
      job_.reset();
      return;
    }
    if (JobHasEnded()) {
      candidates_.FinishedButNotDeleted(job_->taken);
      job_.reset();
      return;
    }
    found->PRINTSTATUS = kProcessingPrintJob;
  }

  // Only one job prints at a time: ours has ended once no job prints or a later one was started.
  bool JobHasEnded() const {
    return Shared().PrintingJob == 0 || JobsStarted() != job_->serial;
  }

  void CloseSpoolerWindow() {
    if (filesOpened_) {
      UseCounters& counters = ThreadUseCounters();
      CloseCounted(DEF, counters.DefUseCount);
      CloseCounted(SET, counters.SetUseCount);
    }
    if (windowOpened_) window_.Close();
    SpoolerState& state = Shared();
    --state.SpoolerCount;
    ForgetSpoolerThread(platform::runtime::CurrentThread());
  }

  const std::string runningNumberText_;
  const std::int32_t recordId_;
  const std::int32_t runningNumber_;
  std::vector<JobListEntry> jobList_;  // SQ
  std::optional<JobInProgress> job_;   // PQ
  JobCandidates candidates_;
  std::string pattern_;
  std::optional<files::FileVersion> definitionReadAt_;  // the file's version at the last read
  windows::Window window_;
  bool firstRefreshDone_ = false;
  bool filesOpened_ = false;
  bool windowOpened_ = false;
};

}  // namespace

void SpoolerWindow(const platform::runtime::Parameters& parameters) {
  ProcedureExchange& exchange = ThisThread();
  exchange.ProcedureRequest = 0;
  exchange.ProcedureResponse = 0;
  const std::int32_t response = kCancelled;
  {
    Spooler spooler(parameters);
    spooler.Run();
  }
  exchange.ProcedureResponse = response;
}

}  // namespace engine
