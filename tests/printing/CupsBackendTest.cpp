// CupsBackend against real print servers: one that is not there (always), and the test server
// of tools/cups-test-server.sh with its cups-pdf queue "PDF" (when Q4_CUPS_TEST=1 says it runs).
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "platform/printing/CupsBackend.h"
#include "platform/printing/PaperNumbers.h"
#include "platform/printing/PrintDialogChoices.h"
#include "platform/printing/PrinterSelection.h"
#include "printing/OnePagePdf.h"
#include "support/TempFolder.h"

namespace platform::printing {
namespace {

using printing_test::OnePagePdf;

// Runs `body` in a child process and returns what it wrote to `out`.
template <typename Body>
std::string InChildProcess(Body body) {
  // The child writes its result into the pipe and the parent collects it. What `body` does to the
  // environment or to library state stays in the child, so the tests that run later in this
  // process do not see it.
  int fds[2];
  // The message becomes the result, so the caller's comparison fails and shows it.
  if (::pipe(fds) != 0) return "pipe failed";
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(fds[0]);
    // The child has its own copy of the parent's memory, so `body` may use variables it captured
    // by reference, but changes to them are lost; only the returned text gets back.
    const std::string text = body();
    (void)!::write(fds[1], text.data(), text.size());
    ::_exit(0);
  }
  ::close(fds[1]);
  // The parent's own write end has to be closed before this, or read would never report the end of
  // the data once the child is done.
  std::string text;
  char buffer[512];
  ssize_t n;
  while ((n = ::read(fds[0], buffer, sizeof buffer)) > 0) text.append(buffer, n);
  ::close(fds[0]);
  // Waiting removes the ended child from the process table; its exit status is not looked at,
  // since the text tells the result.
  int status = 0;
  ::waitpid(child, &status, 0);
  return text;
}

TEST(CupsBackend, AServerThatIsNotThereRefusesWithAReason) {
  testing_support::TempFolder temp;
  temp.Write("doc.pdf", OnePagePdf());
  const std::string pdf = temp / "doc.pdf";
  const std::string socket = temp / "no-cupsd.sock";
  // The temporary folder holds no such socket, so every request has to fail at the connection,
  // whether or not a print server runs on this machine.
  const std::string reasons = InChildProcess([&] {
    ::setenv("CUPS_SERVER", socket.c_str(), 1);
    std::string text;
    // A fresh thread reads the server setting afresh.
    std::thread([&] {
      // Five different calls, since each must report the dead server by itself; the blank printer
      // name needs the server too, to learn its default.
      CupsBackend cups;
      const SubmitResult named = cups.Submit({"PDF", "t", pdf, {}});
      const SubmitResult blank = cups.Submit({"", "t", pdf, {}});
      const PrinterDefaults query = cups.QueryPrinter("PDF");
      const PrinterList list = cups.ListPrinters();
      const PrinterCapabilities offered = cups.QueryCapabilities("PDF");
      text = std::to_string(named.accepted) + std::to_string(blank.accepted) +
             std::to_string(query.found) + std::to_string(list.ok) + std::to_string(offered.found) + "|" +
             named.reason + "|" + blank.reason + "|" + query.reason + "|" + list.reason + "|" + offered.reason;
    }).join();
    // The thread has been joined, so the text is complete and no longer shared.
    return text;
  });
  // Only the start of the message, up to the socket's path, is compared; what follows the path is
  // left open.
  const std::string down = "the printing system does not answer (cannot reach " + socket;
  // Five results of 0 and the first separator make up the six characters.
  EXPECT_EQ(reasons.substr(0, 6), "00000|") << reasons;
  std::size_t at = 0;
  // Moving `at` one past each match lets the next search find the following one, so the loop ends.
  int found = 0;
  while ((at = reasons.find(down, at)) != std::string::npos) ++found, ++at;
  EXPECT_EQ(found, 5) << "got " << reasons << ", expected five times: " << down;
}

// The end-to-end test needs the test print server; CI starts it and sets Q4_CUPS_TEST=1. Then a
// missing server or queue is a failure, not a reason to skip.
class CupsServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* flag = std::getenv("Q4_CUPS_TEST");
    if (flag == nullptr || std::string(flag) != "1") {
      // Skipping returns from SetUp at once, and GoogleTest then does not run the test's body.
      GTEST_SKIP() << "no test print server: start it with tools/cups-test-server.sh and set "
                      "Q4_CUPS_TEST=1";
    }
    temp.Write("doc.pdf", OnePagePdf());
  }

  // cups-pdf writes into the submitting user's home folder, ~/PDF, "<title>-job_<id>.pdf".
  static std::filesystem::path OutputFolder() {
    // The home folder comes from the user database for the effective user, not from HOME, which
    // may be set to something else.
    const passwd* user = ::getpwuid(::geteuid());
    return std::filesystem::path(user != nullptr ? user->pw_dir : "/nonexistent") / "PDF";
  }

  // The output file of job `jobId`, whose title carried `token` (job ids start again at 1 with
  // a fresh server, so the suffix alone could find an older file).
  static std::filesystem::path WaitForOutput(const std::string& token, int jobId) {
    // With job 12 the file has to end in "-job_12.pdf"; the leading dash and the word keep job 2
    // from matching it.
    const std::string suffix = "-job_" + std::to_string(jobId) + ".pdf";
    // A steady clock keeps the 90 seconds right even if the system time is changed meanwhile.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(90);
    while (std::chrono::steady_clock::now() < deadline) {
      // With an error code, a folder that does not exist yet gives an empty listing instead of an
      // exception, and the loop tries again.
      std::error_code error;
      for (const auto& entry : std::filesystem::directory_iterator(OutputFolder(), error)) {
        const std::string name = entry.path().filename().string();
        // An empty file is taken as one still being written and is looked at again in the next
        // round.
        if (name.find(token) != std::string::npos && name.ends_with(suffix) &&
            entry.file_size(error) > 0) {
          return entry.path();
        }
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    // An empty path means that the time ran out; callers test for it.
    return {};
  }

  testing_support::TempFolder temp;
  CupsBackend cups;
};

TEST_F(CupsServerTest, ListsAndQueriesThePdfQueue) {
  const PrinterList list = cups.ListPrinters();
  ASSERT_TRUE(list.ok) << list.reason;
  bool seen = false;
  for (const PrinterEntry& printer : list.printers) seen = seen || printer.deviceName == "PDF";
  EXPECT_TRUE(seen) << "the queue PDF is not listed";

  // The lower-case name must find the queue, and the answer must carry the server's own spelling.
  const PrinterDefaults pdf = cups.QueryPrinter("pdf");
  ASSERT_TRUE(pdf.found) << pdf.reason;
  EXPECT_EQ(pdf.deviceName, "PDF");
  EXPECT_NE(pdf.paper, 0) << "media " << pdf.media;
  EXPECT_EQ(pdf.paper, PaperNumberFromMedia(pdf.media));
  // The paper the queue holds, as exactly as the queue gives it: within a millimetre of what its
  // media's name says (not libcups' Letter for a queue the user set no media for).
  const PaperSize named = PaperSizeFromMedia(pdf.media);
  ASSERT_TRUE(named.Known()) << "media " << pdf.media;
  // Paper sizes count in hundredths of a millimetre here, so 100 is the one millimetre allowed.
  EXPECT_NEAR(pdf.paperSize.width, named.width, 100) << pdf.media << ": got " << pdf.paperSize.width;
  EXPECT_NEAR(pdf.paperSize.length, named.length, 100) << pdf.media << ": got " << pdf.paperSize.length;
  EXPECT_TRUE(pdf.colorSupported);
  EXPECT_EQ(pdf.settings.color, kColorColor);
  EXPECT_EQ(pdf.settings.duplex, kDuplexOneSided);
  EXPECT_GT(pdf.settings.resolution, 0);
}

// The queue's offers as the print dialog lists them.
TEST_F(CupsServerTest, TheDialogListsWhatThePdfQueueOffers) {
  const PrinterCapabilities offered = cups.QueryCapabilities("pdf");
  ASSERT_TRUE(offered.found) << offered.reason;
  EXPECT_EQ(offered.deviceName, "PDF");
  // Only the paper is set, to the number of Letter; the other lists have to fall back on the
  // queue's defaults, which the checks below rely on.
  const PrintDialogChoices choices = ChoicesFor(offered, {.paper = 1});
  // Returns a pointer into the list, valid as long as `choices` lives, or null when no item has
  // the label.
  const auto find = [](const ChoiceList& list, const std::string& label) -> const DialogChoice* {
    for (const DialogChoice& choice : list.items) {
      if (choice.label == label) return &choice;
    }
    return nullptr;
  };
  const DialogChoice* letter = find(choices.paper, "Letter (8.5 x 11 in)");
  ASSERT_NE(letter, nullptr);
  EXPECT_EQ(letter->value, 1);
  // The dialog counts in tenths of a millimetre: 8.5 inches * 254 = 2159.
  EXPECT_EQ(letter->width, 2159);
  EXPECT_EQ(letter->height, 2794);
  ASSERT_NE(choices.paper.Current(), nullptr);
  EXPECT_EQ(choices.paper.Current()->label, "Letter (8.5 x 11 in)") << "the shown paper, offered";
  EXPECT_NE(find(choices.paper, "A4 (210 x 297 mm)"), nullptr);
  const DialogChoice* custom = find(choices.paper, "Custom (16 x 20 in)");
  ASSERT_NE(custom, nullptr) << "a size without a Windows number is offered as the custom paper";
  EXPECT_EQ(custom->value, kCustomPaperNumber);
  EXPECT_EQ(custom->width, 4064);
  EXPECT_EQ(custom->height, 5080);
  for (const DialogChoice& paper : choices.paper.items) {
    // CUPS lists the smallest and largest custom size as media named custom_min and custom_max;
    // this prefix catches both.
    EXPECT_EQ(paper.label.find("custom_m"), std::string::npos) << "the size limits are no papers";
  }
  ASSERT_NE(choices.sides.Current(), nullptr);
  EXPECT_EQ(choices.sides.Current()->label, "One-sided");
  ASSERT_NE(choices.color.Current(), nullptr);
  EXPECT_EQ(choices.color.Current()->label, "Colour") << "the queue's default";
  EXPECT_NE(find(choices.color, "Monochrome"), nullptr);
  ASSERT_NE(choices.resolution.Current(), nullptr);
  EXPECT_EQ(choices.resolution.Current()->label, std::to_string(offered.defaultResolution.x) + " dpi");
  EXPECT_NE(find(choices.resolution, "600 dpi"), nullptr);
  EXPECT_GT(choices.maxCopies, 1);

  const PrinterCapabilities missing = cups.QueryCapabilities("NoSuchQueue");
  EXPECT_FALSE(missing.found);
  EXPECT_EQ(missing.reason, "no printer named NoSuchQueue");
}

TEST_F(CupsServerTest, PrintsAPdfWithAWindows1252Title) {
  // The process id tells this run's file from those that earlier runs left in the same folder.
  const std::string token = "q4check" + std::to_string(::getpid());
  // The title mixes two Windows-1252 letters above ASCII with an escape sequence. A hex escape
  // takes in every hex digit after it, so the character that follows each one must not be a digit
  // or a letter from A to F.
  PrintRequest request{"PDF", "Caf\xE9 \x1B(s3B\x80 " + token, temp / "doc.pdf", {}};
  request.settings.color = kColorColor;
  request.settings.resolution = 600;
  request.settings.paperBin = kBinAuto;
  const SubmitResult result = cups.Submit(request);
  // Both checks are fatal, because the wait below would otherwise spend its full time on a job
  // that does not exist.
  ASSERT_TRUE(result.accepted) << result.reason;
  ASSERT_GT(result.jobId, 0);

  const std::filesystem::path output = WaitForOutput(token, result.jobId);
  ASSERT_FALSE(output.empty()) << "no file with " << token << " ending in -job_" << result.jobId
                               << ".pdf in " << OutputFolder();
  EXPECT_EQ(printing_test::ReadFile(output).substr(0, 5), "%PDF-");
  // The output lies in the user's home folder, outside the temporary one, so it has to be removed
  // here.
  std::filesystem::remove(output);
}

TEST_F(CupsServerTest, ABlankSelectionIsTheServersDefaultPrinter) {
  const PrinterList list = cups.ListPrinters();
  ASSERT_TRUE(list.ok) << list.reason;
  std::string defaultName;
  for (const PrinterEntry& printer : list.printers) {
    if (printer.isDefault) defaultName = printer.deviceName;
  }
  ASSERT_FALSE(defaultName.empty()) << "the test server has no default printer";

  // The selection functions use a backend shared by the whole process, not the fixture's `cups`,
  // so one is installed for this test.
  SetBackend(std::make_unique<CupsBackend>());
  // A named printer is selected first, so that the blank name has a selection to replace.
  SetPrinterDevice("PDF");
  SetPrinterDevice("");
  EXPECT_EQ(PrinterDevice(), defaultName);
  EXPECT_TRUE(CurrentPrinter().found) << CurrentPrinter().reason;
  // Taken out again so that later tests do not inherit it; the checks above are not fatal, so this
  // line is reached even when they fail.
  SetBackend(nullptr);
}

TEST_F(CupsServerTest, RefusesAQueueThatDoesNotExist) {
  const SubmitResult result = cups.Submit({"NoSuchQueue", "t", temp / "doc.pdf", {}});
  EXPECT_FALSE(result.accepted);
  // The same words as a query for capabilities gives, so a missing queue reads alike wherever it
  // is noticed.
  EXPECT_EQ(result.reason, "no printer named NoSuchQueue");
}

}  // namespace
}  // namespace platform::printing
