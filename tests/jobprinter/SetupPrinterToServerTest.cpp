// The printer button on the test print server's queue "PDF", the whole way to a printed job:
// the choices the queue offers, taken in the dialog, are stored by the setup as the print
// settings' numbers, and the job printer passes them on so that the server's record of the job
// shows the colour mode, resolution, sides and copies chosen. Needs the server of
// tools/cups-test-server.sh (Q4_CUPS_TEST=1); skipped without it.
#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <thread>

#include "engine/JobStart.h"
#include "engine/PrintSpoolFile.h"
#include "platform/printing/CupsBackend.h"
#include "platform/printing/PrintDialogChoices.h"
#include "jobprinter/ServerJobRecord.h"
#include "setup/SetupFixture.h"

namespace setup_test {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The id of the job whose cups-pdf output (~/PDF/<title>-job_<id>.pdf) carries `token`; 0 while
// there is none.
int PrintedJob(const std::string& token) {
  const passwd* user = ::getpwuid(::geteuid());
  const fs::path folder = fs::path(user != nullptr ? user->pw_dir : "/nonexistent") / "PDF";
  const std::regex suffix("-job_([0-9]+)\\.pdf$");
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    const std::string name = entry.path().filename().string();
    std::smatch match;
    if (name.find(token) != std::string::npos && std::regex_search(name, match, suffix)) {
      fs::remove(entry.path(), error);
      return std::stoi(match[1]);
    }
  }
  return 0;
}

const printing::DialogChoice& Find(const printing::ChoiceList& list, const std::string& label) {
  for (const printing::DialogChoice& choice : list.items) {
    if (choice.label == label) return choice;
  }
  ADD_FAILURE() << "the dialog does not offer " << label;
  static const printing::DialogChoice none;
  return none;
}

class PrinterToServerTest : public SetupFixture {
 protected:
  void SetUp() override {
    // The fixture's own set-up first: its tear-down runs after a skip too.
    SetupFixture::SetUp();
    const char* flag = std::getenv("Q4_CUPS_TEST");
    if (flag == nullptr || std::string(flag) != "1") {
      GTEST_SKIP() << "no test print server: start it with tools/cups-test-server.sh and set Q4_CUPS_TEST=1";
    }
    ASSERT_EQ(std::system("command -v ipptool >/dev/null 2>&1"), 0) << "ipptool (cups-ipp-utils) is needed";
    printing::SetBackend(std::make_unique<printing::CupsBackend>());
  }
};

TEST_F(PrinterToServerTest, TheChoicesTakenReachTheJobAsTheQueueOfferedThem) {
  WritePaperTable();
  fs::create_directories(settings.Path() / "in");
  Store({1, "PDF", settings / "in", "TXT"});
  OpenSetup();

  // What the dialog offers for the queue, and what it hands back for the user's choice.
  const printing::PrinterCapabilities offered = printing::Backend().QueryCapabilities("PDF");
  ASSERT_TRUE(offered.found) << offered.reason;
  const printing::PrintDialogChoices choices = printing::ChoicesFor(offered, {});
  const printing::DialogChoice& letter = Find(choices.paper, "Letter (8.5 x 11 in)");
  const printing::DialogChoice& resolution = Find(choices.resolution, "600 dpi");
  win::PrintDialogAnswer answer{true, {}};
  answer.settings = {.device = "PDF", .paper = letter.value, .paperWidth = letter.width,
                     .paperHeight = letter.height, .percent = 100, .copies = 2,
                     .duplex = Find(choices.sides, "One-sided").value, .resolution = resolution.value,
                     .yResolution = resolution.height, .color = Find(choices.color, "Monochrome").value};
  dialogs->AnswerPrintDialog(answer);
  Choose(5);
  ASSERT_TRUE(Eventually([&] { return Shown(4) == "PDF"; })) << "got " << Shown(4);
  Choose(107);
  Settle();
  ASSERT_TRUE(dialogs->Messages().empty()) << dialogs->Messages().front().text;
  const engine::SetRecord stored = Settings(1).value_or(engine::SetRecord{});
  EXPECT_EQ(stored.PAPERTYPE, 1);
  EXPECT_EQ(stored.PAPERNAME.Str(), "Letter 8 1/2 x 11 in");
  EXPECT_EQ(stored.PAPERWIDTH, 2159);
  EXPECT_EQ(stored.PAPERHEIGHT, 2794);
  EXPECT_EQ(stored.COLOR, printing::kColorMonochrome);
  EXPECT_EQ(stored.RESOLUTION, 600);
  EXPECT_EQ(stored.DUPLEX, 0);
  EXPECT_EQ(stored.COPIES, 2);
  CloseSetup();

  // The job printer prints a job with the stored settings.
  const std::string token = "q4dialog" + std::to_string(::getpid()) + "x" +
                            std::to_string(Clock::now().time_since_epoch().count() % 1000000);
  const fs::path job = settings.Path() / "in" / "DIALOG.TXT";
  std::ofstream(job, std::ios::binary) << token << "\r\nchosen in the dialog\r\n";
  {
    platform::runtime::LockGuard guard;
    engine::Shared().PrintingJob = 1;
  }
  ASSERT_NE(platform::runtime::Start(engine::PrintSpoolFile, engine::kJobStack, {job.string(), "1", "1"}), 0);
  ASSERT_TRUE(Eventually([&] { return Locked<int>([] { return engine::Shared().PrintingJob; }) == 0; }, 90));
  ASSERT_TRUE(dialogs->Messages().empty()) << dialogs->Messages().front().text;

  int jobId = 0;
  const auto deadline = Clock::now() + std::chrono::seconds(90);
  while ((jobId = PrintedJob(token)) == 0 && Clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  ASSERT_NE(jobId, 0) << "the job did not arrive at the queue PDF";
  const std::string record = jobprinter_test::JobRecord(settings.Path(), jobId, "copies,sides,print-color-mode,printer-resolution");
  EXPECT_NE(record.find("print-color-mode (keyword) = monochrome"), std::string::npos) << record;
  EXPECT_NE(record.find("printer-resolution (resolution) = 600dpi"), std::string::npos) << record;
  EXPECT_NE(record.find("sides (keyword) = one-sided"), std::string::npos) << record;
  EXPECT_NE(record.find("copies (integer) = 2"), std::string::npos) << record;
}

}  // namespace
}  // namespace setup_test
