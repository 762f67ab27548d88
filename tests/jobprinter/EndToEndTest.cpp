// The whole way through a real print server: the program binary, started in a working folder
// that holds its settings, picks up a job file dropped into its spooler's folder and prints it
// on the cups-pdf queue "PDF" of tools/cups-test-server.sh, a Letter layout on the queue's A4
// paper; the PDF that cups-pdf writes, and the server's record of the job, show what arrived.
// SIGTERM then ends the program normally.
//
// The suite's runner starts the server and sets Q4_CUPS_TEST=1; then a missing server is a
// failure. Without Q4_CUPS_TEST the test is skipped.
#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "engine/Records.h"
#include "engine/SpoolerState.h"
#include "jobprinter/JobPrinterFixture.h"
#include "jobprinter/ServerJobRecord.h"
#include "platform/printing/CupsBackend.h"
#include "reports/ReportTestSupport.h"
#include "support/TempFolder.h"

namespace jobprinter_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// cups-pdf writes into the submitting user's ~/PDF, "<title>-job_<id>.pdf".
fs::path OutputFolder() {
  const passwd* user = ::getpwuid(::geteuid());
  return fs::path(user != nullptr ? user->pw_dir : "/nonexistent") / "PDF";
}

// The output file whose name carries `token`, once it is complete; its job id in `jobId`.
fs::path FindOutput(const std::string& token, int& jobId) {
  std::error_code error;
  const std::regex suffix("-job_([0-9]+)\\.pdf$");
  for (const auto& entry : fs::directory_iterator(OutputFolder(), error)) {
    const std::string name = entry.path().filename().string();
    std::smatch match;
    if (name.find(token) == std::string::npos || !std::regex_search(name, match, suffix)) continue;
    if (entry.file_size(error) == 0) continue;
    // cups-pdf writes the file in place: it is complete once its end marker is there.
    if (report_tests::Run("tail -c 1024 '" + entry.path().string() + "'").find("%%EOF") == std::string::npos) continue;
    jobId = std::stoi(match[1]);
    return entry.path();
  }
  return {};
}

// The ink of one page rendered in grey at 150 dpi: which pixels are darker than mid-grey.
struct Ink {
  int width = 0, height = 0;
  std::vector<bool> dark;
  std::size_t count = 0;

  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < width && y < height && dark[static_cast<std::size_t>(y * width + x)];
  }
};

Ink InkOf(const std::string& pdf, int page, const fs::path& folder) {
  const std::string stem = (folder / ("ink-" + std::to_string(page))).string();
  report_tests::Run("pdftoppm -r 150 -gray -singlefile -f " + std::to_string(page) + " -l " +
                    std::to_string(page) + " '" + pdf + "' '" + stem + "' 2>/dev/null");
  std::ifstream in(stem + ".pgm", std::ios::binary);
  std::string magic;
  int maximum = 0;
  Ink ink;
  in >> magic >> ink.width >> ink.height >> maximum;
  in.get();
  const std::string pixels((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(magic, "P5");
  EXPECT_EQ(pixels.size(), static_cast<std::size_t>(ink.width) * ink.height) << "a short PGM";
  for (const char pixel : pixels) {
    ink.dark.push_back(static_cast<unsigned char>(pixel) < 128);
    ink.count += ink.dark.back();
  }
  return ink;
}

// The leftmost column that holds a dark pixel; -1 for a blank page.
int LeftmostInk(const Ink& ink) {
  int left = -1;
  for (int y = 0; y < ink.height; ++y) {
    for (int x = 0; x < ink.width && (left < 0 || x < left); ++x) {
      if (ink.At(x, y)) left = x;
    }
  }
  return left;
}

// Dark pixels of `a` with no dark pixel of `b` at most one pixel away.
std::size_t Unmatched(const Ink& a, const Ink& b) {
  std::size_t unmatched = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      if (!a.At(x, y)) continue;
      bool near = false;
      for (int dy = -1; dy <= 1 && !near; ++dy)
        for (int dx = -1; dx <= 1 && !near; ++dx) near = b.At(x + dx, y + dy);
      unmatched += !near;
    }
  }
  return unmatched;
}

// The print server rewrites the document with its own fonts, which carry no character map, so
// its text cannot be read back as text. Drawn, each page must show what the reference shows.
void ExpectSamePages(const std::string& arrived, const std::string& reference, int pages,
                     const fs::path& folder) {
  for (int page = 1; page <= pages; ++page) {
    const Ink got = InkOf(arrived, page, folder / "arrived");
    const Ink want = InkOf(reference, page, folder / "reference");
    ASSERT_EQ(got.width, want.width) << "page " << page;
    ASSERT_EQ(got.height, want.height) << "page " << page;
    ASSERT_GT(want.count, 0u) << "page " << page << " of the reference is blank";
    // Rendering differs by anti-aliasing only: allow one pixel in a hundred.
    EXPECT_LE(Unmatched(got, want), want.count / 100) << "page " << page << " shows ink the reference lacks";
    EXPECT_LE(Unmatched(want, got), want.count / 100) << "page " << page << " lacks ink the reference shows";
  }
}

// The program binary as a child process in `folder`, its output kept in q4spooler.log there.
class ProgramProcess {
 public:
  ProgramProcess(const std::string& binary, const fs::path& folder) : log_(folder / "q4spooler.log") {
    pid_ = ::fork();
    if (pid_ == 0) {
      if (::chdir(folder.c_str()) != 0) ::_exit(126);
      ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
      const std::string log = log_.string();
      if (std::freopen(log.c_str(), "w", stdout) == nullptr) ::_exit(126);
      ::dup2(::fileno(stdout), 2);
      ::execl(binary.c_str(), binary.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
  }
  ~ProgramProcess() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
  }
  ProgramProcess(const ProgramProcess&) = delete;
  ProgramProcess& operator=(const ProgramProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  bool Running() {
    if (exited_) return false;
    const pid_t done = ::waitpid(pid_, &status_, WNOHANG);
    if (done == pid_) exited_ = true;
    return !exited_;
  }
  // Sends SIGTERM and waits up to `seconds` for the exit; the exit code, or -1 when it did not
  // exit normally in time.
  int Terminate(int seconds) {
    if (!Running()) return ExitCode();
    ::kill(pid_, SIGTERM);
    const auto deadline = Clock::now() + std::chrono::seconds(seconds);
    while (Running() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return ExitCode();
  }
  std::string Log() const { return report_tests::Run("cat '" + log_.string() + "'"); }

 private:
  int ExitCode() const { return exited_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1; }

  fs::path log_;
  pid_t pid_ = -1;
  int status_ = 0;
  bool exited_ = false;
};

class EndToEndTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* flag = std::getenv("Q4_CUPS_TEST");
    if (flag == nullptr || std::string(flag) != "1") {
      GTEST_SKIP() << "no test print server: start it with tools/cups-test-server.sh and set Q4_CUPS_TEST=1";
    }
    report_tests::RequirePoppler();
    ASSERT_EQ(std::system("command -v ipptool >/dev/null 2>&1"), 0)
        << "ipptool (Debian package cups-ipp-utils) is needed to read the server's job records";
    ASSERT_EQ(std::system("lpstat -r 2>/dev/null | grep -q 'is running'"), 0)
        << "Q4_CUPS_TEST=1 but no print server is running";
    ASSERT_EQ(std::system("lpstat -p PDF >/dev/null 2>&1"), 0) << "the print server has no queue PDF";
    ASSERT_TRUE(fs::exists(kBinary)) << kBinary << " is not built";
  }

  // Settings for one spooler on the queue PDF, watching `spool`, written into `work` as the
  // program finds them there.
  void WriteSettings() {
    engine::ResetSharedStateForTesting();
    engine::Shared().DefFileName = work / "spr-def.tps";
    engine::Shared().SetFileName = work / "spr-set.tps";
    engine::Shared().PapFileName = work / "spr-pap.tps";
    ASSERT_EQ(engine::DEF.Create(), 0);
    ASSERT_EQ(engine::DEF.Open(), 0);
    engine::DEF.ClearBuffer();
    engine::DefRecord& definition = engine::DEF.Record();
    definition.RECORDID = 1;
    definition.PRINTERNAME = "PDF";
    definition.SPOOLERPATH = spool.Path().string();
    definition.FILEEXTENSION = "TXT";
    definition.TIMER = 20;
    ASSERT_EQ(engine::DEF.Add(), 0);
    engine::DEF.Close();

    // A Letter layout for the queue's A4 paper, half an inch from the left and an inch down.
    engine::SetRecord set = PlainSettings(1);
    set.PAPERTYPE = 1;
    set.LEFTMARGIN = 500;
    set.TOPMARGIN = 1000;
    set.COPIES = 2;
    set.DUPLEX = 1;  // the setup's ticked Duplex box
    ASSERT_EQ(engine::SET.Create(), 0);
    ASSERT_EQ(engine::SET.Open(), 0);
    engine::SET.Record() = set;
    ASSERT_EQ(engine::SET.Add(), 0);
    engine::SET.Close();

    const fs::path paperTable = fs::path(Q4_BINARY_DIR) / "spr-pap.tps";
    ASSERT_TRUE(fs::exists(paperTable)) << paperTable << " is not built: without it the layout is A4";
    fs::copy_file(paperTable, work.Path() / "spr-pap.tps");
  }

  // The same job printed in this process by the job printer on a folder printer named PDF: what
  // the program hands to the print server.
  std::string PrintReference(const std::string& job) {
    auto dialogs = std::make_shared<platform::windows::ScriptedDialogs>();
    platform::windows::SetDialogService(dialogs);
    auto folder = std::make_unique<platform::printing::FolderBackend>(
        reference / "out", std::vector<std::string>{"PDF"}, "PDF");
    platform::printing::FolderBackend& printer = *folder;
    platform::printing::SetBackend(std::move(folder));
    reference.Write("REFERENCE.TXT", job);
    {
      platform::runtime::LockGuard lock;
      engine::Shared().PrintingJob = 1;
    }
    const int thread = platform::runtime::Start(engine::PrintSpoolFile, engine::kJobStack,
                                                {reference / "REFERENCE.TXT", "1", "1"});
    if (thread != 0) platform::runtime::WaitForAllThreads();
    const std::vector<DeliveredJob> delivered = printer.Delivered();
    platform::printing::SetBackend(nullptr);
    platform::windows::SetDialogService(nullptr);
    EXPECT_TRUE(dialogs->Messages().empty()) << dialogs->Messages().front().text;
    return delivered.size() == 1 ? delivered.front().path : std::string();
  }

  const std::string kBinary = Q4_BINARY_DIR "/q4spooler";
  testing_support::TempFolder reference;
  testing_support::TempFolder work;
  testing_support::TempFolder spool;
};

TEST_F(EndToEndTest, AJobDroppedIntoTheFolderArrivesAtThePrintServer) {
  const platform::printing::PrinterDefaults queue = platform::printing::CupsBackend().QueryPrinter("PDF");
  ASSERT_EQ(queue.media, "iso_a4_210x297mm") << "the test server's queue PDF is to hold A4 paper";
  ASSERT_NO_FATAL_FAILURE(WriteSettings());
  const std::string token = "q4e2e" + std::to_string(::getpid()) + "x" +
                            std::to_string(Clock::now().time_since_epoch().count() % 1000000);
  const std::string title = token + " Invoice 42";
  const std::string job = JobLines({"   " + title, "Amount due 120.00^FF", "Page two follows", "Thank you"});

  // What the program will send, its text read back the usual way.
  const std::string referencePdf = PrintReference(job);
  if (!referencePdf.empty()) {
    const std::string text = report_tests::PdfText(referencePdf);
    std::size_t at = 0;
    for (const char* line : {"Invoice 42", "Amount due 120.00", "Page two follows", "Thank you"}) {
      const std::size_t found = text.find(line, at);
      EXPECT_NE(found, std::string::npos) << line << " missing or out of order in\n" << text;
      if (found != std::string::npos) at = found;
    }
    EXPECT_NE(report_tests::PdfText(referencePdf, 2).find("Page two follows"), std::string::npos);
  }

  ProgramProcess program(kBinary, work.Path());
  ASSERT_TRUE(program.Started());
  // Written under another name and renamed, as a producer hands over a finished file.
  spool.Write("job.tmp", job);
  fs::rename(spool.Path() / "job.tmp", spool.Path() / "E2E.TXT");

  int jobId = 0;
  fs::path output;
  const auto deadline = Clock::now() + std::chrono::seconds(90);
  while (Clock::now() < deadline && program.Running()) {
    if (!fs::exists(spool.Path() / "E2E.TXT") && (output = FindOutput(token, jobId), !output.empty())) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ASSERT_TRUE(program.Running()) << "the program ended early:\n" << program.Log();
  ASSERT_FALSE(fs::exists(spool.Path() / "E2E.TXT")) << "the job file is still there:\n" << program.Log();
  ASSERT_FALSE(output.empty()) << "no PDF with " << token << " arrived in " << OutputFolder() << "\n"
                               << program.Log();

  ASSERT_FALSE(referencePdf.empty()) << "the reference job printed nothing";
  EXPECT_EQ(report_tests::PdfPages(output.string()), 2);
  // The Letter layout arrives on A4 pages at its own positions: the server had nothing to fit.
  for (const std::string& pdf : {referencePdf, output.string()}) {
    const auto [width, height] = report_tests::PdfPageSize(pdf);
    EXPECT_NEAR(width, 595, 1.0) << pdf;
    EXPECT_NEAR(height, 842, 1.0) << pdf;
  }
  fs::create_directories(work.Path() / "arrived");
  fs::create_directories(work.Path() / "reference");
  ASSERT_NO_FATAL_FAILURE(ExpectSamePages(output.string(), referencePdf, 2, work.Path()));
  // At 150 dots per inch the left margin of 500 is 75 dots; the glyphs' own bearing adds a few.
  const int left = LeftmostInk(InkOf(output.string(), 2, work.Path() / "arrived"));
  EXPECT_GE(left, 74) << "the text starts left of the margin";
  EXPECT_LE(left, 80) << "the text starts right of the margin";

  // The server's record of the job: its name, copies and sides.
  const std::string record = JobRecord(work.Path(), jobId, "job-name,copies,sides,job-state");
  EXPECT_NE(record.find("job-name (nameWithoutLanguage) = " + title), std::string::npos) << record;
  EXPECT_NE(record.find("copies (integer) = 2"), std::string::npos) << record;
  EXPECT_NE(record.find("sides (keyword) = two-sided-long-edge"), std::string::npos) << record;

  EXPECT_EQ(program.Terminate(30), 0) << "SIGTERM did not end the program with exit code 0:\n"
                                      << program.Log();
  std::error_code ignored;
  fs::remove(output, ignored);
}

}  // namespace
}  // namespace jobprinter_test
