// The measurements run inside the program, each in a child process of its own (see ChildRun.h):
//
// - job:     the job printer on one job file, on a runtime thread as a spooler window starts it,
//            printing to a folder printing system; the time from its start to its end.
// - raw:     the baseline: QPdfWriter alone, A4 at 1200 dpi, Liberation Mono 12 pt, each line of
//            the plain text drawn with one drawText at its position, a new page at each form
//            feed (or when the page is full). Its font is Qt's default one, or (raw-unshaped)
//            one made as the report engine makes its fonts, without text shaping.
// - preview: the job printer with the definition's preview on; the preview window is answered
//            "print" as soon as it opens. Ready is when it opens, that is when every page-image
//            file has been written; the whole run ends once the held pages are printed.
// - latency: a spooler window (interval 100, one second) on a folder; one-page job files are
//            dropped into it (written under another name, then renamed) and the time to the
//            document's acceptance by the printing system is taken for each.
#pragma once

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include "engine/JobPreview.h"
#include "engine/JobStart.h"
#include "engine/PrintSpoolFile.h"
#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "setup/NewDefinition.h"
#include "engine/StartSpoolers.h"
#include "ChildRun.h"
#include "platform/printing/FolderBackend.h"
#include "platform/printing/PrintBackend.h"
#include "platform/runtime/Runtime.h"
#include "platform/values/Decimal.h"
#include "platform/windows/Dialogs.h"
#include "platform/windows/ScriptedDialogs.h"
#include "platform/windows/UserInput.h"
#include "platform/windows/WindowView.h"
#include "preview/PreviewControls.h"
#include "preview/ReportPreview.h"

namespace jobbench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

inline double SecondsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double>(to - from).count();
}

inline const std::string kPrinter = "Laser";

// The folder printing system, with the time each document was accepted.
class TimedFolderBackend final : public platform::printing::PrintBackend {
 public:
  explicit TimedFolderBackend(const std::string& folder)
      : inner_(folder, std::vector<std::string>{kPrinter}, kPrinter) {}

  platform::printing::PrinterList ListPrinters() override { return inner_.ListPrinters(); }
  platform::printing::PrinterDefaults QueryPrinter(const std::string& name) override {
    return inner_.QueryPrinter(name);
  }
  platform::printing::SubmitResult Submit(const platform::printing::PrintRequest& request) override {
    platform::printing::SubmitResult result = inner_.Submit(request);
    if (result.accepted) {
      const std::lock_guard lock(mutex_);
      accepted_.push_back(Clock::now());
    }
    return result;
  }

  std::vector<Clock::time_point> Accepted() const {
    const std::lock_guard lock(mutex_);
    return accepted_;
  }
  std::vector<platform::printing::DeliveredJob> Delivered() const { return inner_.Delivered(); }

 private:
  platform::printing::FolderBackend inner_;
  mutable std::mutex mutex_;
  std::vector<Clock::time_point> accepted_;
};

// Print settings as the setup gives new definitions: 12 points normal, 7.5 condensed at 17 an
// inch, 24 expanded at 5 an inch, A4 portrait without margins.
inline engine::SetRecord BenchSettings() {
  engine::SetRecord set;
  set.RECORDIDLINK = 1;
  set.PAPERTYPE = 9;
  setup::FillDefaultPrintSettings(set);
  return set;
}

// A fresh folder with the settings files (one definition on the spool folder), the folder
// printing system and scripted message boxes that expect none.
class Workplace {
 public:
  Workplace(bool preview, int interval) {
    std::string pattern = (fs::temp_directory_path() / "q4jobbench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root_ = pattern;
    fs::create_directories(Spool());
    engine::SpoolerState& state = engine::Shared();
    state.DefFileName = (root_ / "spr-def.tps").string();
    state.SetFileName = (root_ / "spr-set.tps").string();
    state.PapFileName = (root_ / "spr-pap.tps").string();
    dialogs_ = std::make_shared<platform::windows::ScriptedDialogs>();
    platform::windows::SetDialogService(dialogs_);
    auto backend = std::make_unique<TimedFolderBackend>((root_ / "printed").string());
    backend_ = backend.get();
    platform::printing::SetBackend(std::move(backend));
    engine::SetPreviewProcedure(preview::ReportPreview);

    platform::runtime::LockGuard lock;
    ok_ = engine::DEF.Create() == 0 && engine::SET.Create() == 0 && engine::DEF.Open() == 0;
    if (!ok_) return;
    engine::DefRecord& definition = engine::DEF.Record();
    definition = engine::DefRecord{};
    definition.RECORDID = 1;
    definition.PRINTERNAME = kPrinter;
    definition.PREVIEW = preview ? 1 : 0;
    definition.SPOOLERPATH = Spool().string();
    definition.TIMER = interval;
    definition.FILEEXTENSION = "TXT";
    ok_ = engine::DEF.Add() == 0;
    engine::DEF.Close();
    if (!ok_ || engine::SET.Open() != 0) {
      ok_ = false;
      return;
    }
    engine::SET.Record() = BenchSettings();
    ok_ = engine::SET.Add() == 0;
    engine::SET.Close();
  }

  ~Workplace() {
    engine::SetPreviewProcedure(nullptr);
    platform::printing::SetBackend(nullptr);
    platform::windows::SetDialogService(nullptr);
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }

  bool Ok() const { return ok_; }
  fs::path Spool() const { return root_ / "spool"; }
  // The path as a spooler window hands it to the job printer.
  std::string JobPath(const std::string& name) const { return Spool().string() + "\\" + name; }
  TimedFolderBackend& Backend() { return *backend_; }
  // The message boxes shown, which a clean run has none of.
  std::vector<std::string> Unexpected() const { return dialogs_->Unexpected(); }

 private:
  fs::path root_;
  bool ok_ = false;
  std::shared_ptr<platform::windows::ScriptedDialogs> dialogs_;
  TimedFolderBackend* backend_ = nullptr;
};

// Qt draws the pages: a QGuiApplication on the offscreen platform.
class GuiApplication {
 public:
  GuiApplication() {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static int argc = 1;
    static char name[] = "bench_job_printing";
    static char* argv[] = {name, nullptr};
    application_ = std::make_unique<QGuiApplication>(argc, argv);
  }

 private:
  std::unique_ptr<QGuiApplication> application_;
};

// Runs the job printer on `path` as a spooler window starts it; returns its seconds.
inline double RunJobPrinter(const std::string& path) {
  {
    platform::runtime::LockGuard lock;
    engine::Shared().PrintingJob = 1;
  }
  const auto started = Clock::now();
  const int thread = platform::runtime::Start(engine::PrintSpoolFile, engine::kJobStack, {path, "1", "1"});
  if (thread == 0) return -1;
  platform::runtime::WaitForAllThreads();
  return SecondsBetween(started, Clock::now());
}

inline bool Fail(const std::string& why) {
  std::fprintf(stderr, "%s\n", why.c_str());
  return false;
}

// Checks a job's outcome: one document, no message box, the job file gone.
inline bool CheckDelivered(Workplace& place, const std::string& name, std::size_t documents) {
  if (!place.Unexpected().empty()) return Fail("message box: " + place.Unexpected().front());
  if (place.Backend().Delivered().size() != documents) return Fail("no document delivered");
  if (fs::exists(place.Spool() / name)) return Fail("the job file is still there");
  return true;
}

// The delivered document is copied to Q4BENCH_KEEP_PDF, when named, for the parent to count its
// pages.
inline void KeepDocument(Workplace& place) {
  const char* keep = std::getenv("Q4BENCH_KEEP_PDF");
  if (keep == nullptr) return;
  std::error_code error;
  fs::copy_file(place.Backend().Delivered().front().path, keep, fs::copy_options::overwrite_existing, error);
}

inline int ChildJob(const std::string& jobFile) {
  GuiApplication gui;
  Workplace place(false, 100);
  if (!place.Ok()) return Fail("cannot write the settings files"), 1;
  fs::copy_file(jobFile, place.Spool() / "JOB.TXT");
  const double seconds = RunJobPrinter(place.JobPath("JOB.TXT"));
  if (seconds < 0 || !CheckDelivered(place, "JOB.TXT", 1)) return 1;
  Report("seconds", seconds);
  KeepDocument(place);
  return 0;
}

// `asTheReports`: the font as the report engine makes it (pixel size, no kerning, no shaping,
// no hinting) instead of Qt's defaults.
inline int ChildRaw(const std::string& textFile, const std::string& pdfFile, bool asTheReports) {
  GuiApplication gui;
  const auto started = Clock::now();
  std::ifstream in(textFile, std::ios::binary);
  std::string line;
  std::getline(in, line);
  in.seekg(0);
  QPdfWriter writer(QString::fromStdString(pdfFile));
  writer.setResolution(1200);
  writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  writer.setTitle(QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
  QPainter painter;
  if (!painter.begin(&writer)) return Fail("cannot write " + pdfFile), 1;
  QFont font(QStringLiteral("Liberation Mono"));
  if (asTheReports) {
    font.setPixelSize(200);  // 12 points at 1200 dpi
    font.setKerning(false);
    font.setStyleStrategy(QFont::PreferNoShaping);
    font.setHintingPreference(QFont::PreferNoHinting);
  } else {
    font.setPointSizeF(12);
  }
  painter.setFont(font);
  painter.setPen(Qt::black);
  const double ascent = QFontMetricsF(font, &writer).ascent();
  const double step = 167 * 1.2;  // the job's detail band: 167 thousandths at 1200 dpi
  const int rowsPerPage = static_cast<int>(11692 / 167);
  int row = 0;
  while (std::getline(in, line)) {
    if (!line.empty() && line[0] == '\f') {
      line.erase(0, 1);
      writer.newPage();
      row = 0;
    } else if (row == rowsPerPage) {
      writer.newPage();
      row = 0;
    }
    painter.drawText(QPointF(0, row * step + ascent),
                     QString::fromLatin1(line.data(), static_cast<qsizetype>(line.size())));
    ++row;
  }
  painter.end();
  Report("seconds", SecondsBetween(started, Clock::now()));
  return 0;
}

// A view that answers the preview window with Print as soon as it opens, from a thread of its
// own (a view never calls into the windows from its callbacks).
class PrintAtOnceView final : public platform::windows::WindowView {
 public:
  PrintAtOnceView() : answerer_([this] { Answer(); }) {}
  ~PrintAtOnceView() override {
    {
      const std::lock_guard lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    answerer_.join();
  }

  void WindowOpened(const platform::windows::WindowSnapshot& snapshot) override {
    if (snapshot.window.name != preview::kPreviewWindow) return;
    const std::lock_guard lock(mutex_);
    opened_ = Clock::now();
    windows_.push_back(snapshot.window.id);
    wake_.notify_all();
  }
  void WindowChanged(const platform::windows::WindowState&) override {}
  void ControlChanged(int, const platform::windows::ControlState&) override {}
  void ControlCreated(int, const platform::windows::ControlState&) override {}
  void ControlDestroyed(int, int) override {}
  void WindowClosed(int) override {}
  void RunStandardAction(int, platform::windows::StandardAction) override {}
  void Play(platform::windows::Sound) override {}

  std::optional<Clock::time_point> Opened() const {
    const std::lock_guard lock(mutex_);
    return opened_;
  }

 private:
  void Answer() {
    std::unique_lock lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return stop_ || !windows_.empty(); });
      if (stop_) return;
      const int window = windows_.front();
      windows_.pop_front();
      lock.unlock();
      static_cast<void>(platform::windows::SendInput(
          window, platform::windows::UserInput::Choose(preview::kPrintButton)));
      lock.lock();
    }
  }

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<int> windows_;
  std::optional<Clock::time_point> opened_;
  bool stop_ = false;
  std::thread answerer_;
};

inline int ChildPreview(const std::string& jobFile) {
  GuiApplication gui;
  auto view = std::make_shared<PrintAtOnceView>();
  platform::windows::SetWindowView(view);
  int code = 0;
  {
    Workplace place(true, 100);
    if (!place.Ok()) return Fail("cannot write the settings files"), 1;
    fs::copy_file(jobFile, place.Spool() / "JOB.TXT");
    const auto started = Clock::now();
    const double seconds = RunJobPrinter(place.JobPath("JOB.TXT"));
    const std::optional<Clock::time_point> opened = view->Opened();
    if (seconds < 0 || !opened || !CheckDelivered(place, "JOB.TXT", 1)) {
      code = 1;
    } else {
      Report("ready", SecondsBetween(started, *opened));
      Report("seconds", seconds);
      KeepDocument(place);
    }
  }
  platform::windows::SetWindowView(nullptr);
  return code;
}

// A one-page job: a heading and ten invoice lines.
inline std::string OnePageJob(int number) {
  std::string bytes = "\x1B" "B+DROPPED JOB " + std::to_string(number) + "\x1B" "B-\r\n";
  for (int i = 1; i <= 10; ++i)
    bytes += "  " + std::to_string(i) + "  AR-000123  Copy paper A4, 80 g     5     23.90    119.50\r\n";
  return bytes;
}

inline int ChildLatency(int drops, int interval) {
  GuiApplication gui;
  Workplace place(false, interval);
  if (!place.Ok()) return Fail("cannot write the settings files"), 1;
  std::mutex mutex;
  std::vector<Clock::time_point> jobStarts;
  engine::SetJobProcedureForTesting([&](const platform::runtime::Parameters& parameters) {
    {
      const std::lock_guard lock(mutex);
      jobStarts.push_back(Clock::now());
    }
    engine::PrintSpoolFile(parameters);
  });
  {
    platform::runtime::LockGuard lock;
    engine::StartSpoolers();
  }
  const double period = interval / 100.0;
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  bool ok = platform::runtime::StartedThreadCount() == 1 || Fail("the spooler window did not start");
  for (int i = 0; ok && i < drops; ++i) {
    // Drops at phases spread over the window's timer period.
    const double phase = std::fmod(0.5 + i * 0.618034, 1.0);
    std::this_thread::sleep_for(std::chrono::duration<double>(period * (1 + phase)));
    const std::string name = "DROP" + std::to_string(i);
    const fs::path temporary = place.Spool() / (name + ".TMP");
    std::ofstream(temporary, std::ios::binary) << OnePageJob(i);
    const auto dropped = Clock::now();
    fs::rename(temporary, place.Spool() / (name + ".TXT"));
    const auto deadline = dropped + std::chrono::seconds(10 + 3 * static_cast<int>(period));
    while (place.Backend().Accepted().size() <= static_cast<std::size_t>(i) && Clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (place.Backend().Accepted().size() <= static_cast<std::size_t>(i)) {
      ok = Fail("drop " + std::to_string(i) + " was not printed in time");
      break;
    }
    // The job ends (file deleted, no job printing) before the next drop.
    while (Clock::now() < deadline) {
      bool idle;
      {
        platform::runtime::LockGuard lock;
        idle = engine::Shared().PrintingJob == 0;
      }
      if (idle && !fs::exists(place.Spool() / (name + ".TXT"))) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    const Clock::time_point accepted = place.Backend().Accepted()[static_cast<std::size_t>(i)];
    Clock::time_point started;
    {
      const std::lock_guard lock(mutex);
      started = jobStarts.at(static_cast<std::size_t>(i));
    }
    const std::string n = std::to_string(i);
    Report("latency." + n, SecondsBetween(dropped, accepted));
    Report("to_start." + n, SecondsBetween(dropped, started));
    Report("job." + n, SecondsBetween(started, accepted));
  }
  Report("interval", period);
  {
    platform::runtime::LockGuard lock;
    engine::CloseAllSpoolers();
  }
  platform::runtime::WaitForAllThreads();
  engine::SetJobProcedureForTesting({});
  if (ok && !place.Unexpected().empty()) ok = Fail("message box: " + place.Unexpected().front());
  return ok ? 0 : 1;
}

}  // namespace jobbench
