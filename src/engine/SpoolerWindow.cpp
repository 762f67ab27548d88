#include "engine/SpoolerWindow.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "engine/JobCandidates.h"
#include "engine/JobFileReadiness.h"
#include "engine/JobList.h"
#include "engine/JobStart.h"
#include "engine/LeftJobFiles.h"
#include "engine/OpenDataFile.h"
#include "engine/Records.h"
#include "engine/RejectedInput.h"
#include "engine/SpoolerQueues.h"
#include "engine/SpoolerState.h"
#include "engine/StartSpoolers.h"
#include "engine/UseCounters.h"
#include "platform/files/DirectoryListing.h"
#include "platform/files/FileErrors.h"
#include "platform/files/FolderListing.h"
#include "platform/files/FolderWatch.h"
#include "platform/files/KeyedFile.h"
#include "platform/files/TextFile.h"
#include "platform/runtime/Runtime.h"
#include "platform/system/Paths.h"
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
      if (!Probe(*entry, now)) {
        state.PrintingJob = 0;
        continue;
      }
      candidates_.Taken(*entry);
      state.JobFileStamp = probed_;
      StartJob(*entry, folder);
      return;
    }
  }

  // Opens the file with writing denied to others, as a readiness check, and closes it again.
  // Only a file that can be read, has no writer and can be deleted afterwards is taken.
  bool Probe(const JobListEntry& entry, JobCandidates::Clock::time_point now) {
    const int error = SPL.Open(files::kReadOnlyDenyWrite);
    const files::TextFile::JobFileFacts facts = SPL.LastOpen();
    if (error != files::kNoError) {
      switch (facts.problem) {
        case files::JobFileProblem::kWriterPresent:
          candidates_.NotReady(entry, now);
          break;
        case files::JobFileProblem::kCannotRead:
          candidates_.PassOver(entry, kCannotBeRead, now);
          break;
        case files::JobFileProblem::kMissing:       // gone: the next scan drops it
        case files::JobFileProblem::kNotPlainFile:  // replaced by a link or such
          candidates_.PassOver(entry, nullptr, now);
          break;
        default:
          candidates_.NotReady(entry, now);
          break;
      }
      return false;
    }
    SPL.Close();
    watch_.Update();
    switch (ReadinessOf(facts, watch_.StateOf(entry.fullName), std::chrono::system_clock::now())) {
      case Readiness::kReady:
        probed_ = facts.stamp;
        return true;
      case Readiness::kBeingWritten:
        candidates_.NotReady(entry, now);
        return false;
      case Readiness::kCannotBeDeleted:
        candidates_.PassOver(entry, kCannotBeDeleted, now);
        return false;
    }
    return false;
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
      state.JobFileStamp = {};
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
      const DefRecord lastRead = DEFA.Record();
      const int openError = DEFA.Open();
      DEFA.ClearBuffer();
      DEFA.Record().RECORDID = recordId_;
      const int error = DEFA.Get(DEFAULTKEY);
      if ((openError == files::kFileLocked || error == files::kFileLocked) && definitionRead_) {
        // Another program holds the file for a moment (a save, a sqlite3 shell): the
        // definition is not gone, so the window goes on with what it read last time.
        DEFA.Close();
        DEFA.Record() = lastRead;
        return;
      }
      if (error != files::kNoError) {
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
    // Watched before it is listed, so that no file written after the listing goes unseen.
    watch_.Watch(platform::system::ToNativePath(Clip(definition.SPOOLERPATH.View())));
    if (!definitionRead_) TryRefusedJobFilesAgain(std::string(Clip(definition.SPOOLERPATH.View())));
    definitionRead_ = true;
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
      const std::string folder(Clip(DEFA.Record().SPOOLERPATH.View()));
      // The listing takes in the watch's events at every scan, so the kernel's queue stays short.
      jobList_ = JobListOf(listing_.List(pattern_, watch_),
                           state.PauseState == kRunning ? kWaitingPrint : kJobPaused);
      candidates_.Keep(jobList_);
      for (JobListEntry& entry : jobList_) ShowWhyNotPrinted(entry, folder);
    }
    if (job_.has_value()) MarkJobInProgress();
    SortByTimeOfDay(jobList_);
  }

  // A file that will not print as it is shows why, paused or not, for as long as it stays so.
  void ShowWhyNotPrinted(JobListEntry& entry, const std::string& folder) {
    const char* reason = nullptr;
    // The job path is the folder, a backslash and the name: a backslash in the name would make
    // it name another file, and SplFileName holds no more than 255 characters.
    if (entry.fullName.find('\\') != std::string::npos) {
      reason = kBackslashInName;
    } else if (folder.size() + 1 + entry.fullName.size() > decltype(SpoolerState::SplFileName)::kLength) {
      reason = kPathTooLong;
    } else if ((reason = ReasonLeft(folder, entry.fullName)) == nullptr) {
      reason = candidates_.StatusOf(entry);
      if (reason != nullptr) entry.PRINTSTATUS = reason;
      return;  // still tried when nothing else is ready: its rights may change
    }
    entry.PRINTSTATUS = reason;
    entry.printable = false;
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
      // A file its job had to leave is in the left-files record; any other is a new job.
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
  files::FolderWatch watch_;     // the folder of the definition, watched from the first refresh
  files::FolderListing listing_;  // its listing, kept from scan to scan
  files::FileStamp probed_;      // the file the last successful probe found ready
  std::string pattern_;
  std::optional<files::FileVersion> definitionReadAt_;  // the file's version at the last read
  windows::Window window_;
  bool firstRefreshDone_ = false;
  bool definitionRead_ = false;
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
