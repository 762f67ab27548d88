// What a job prints and where: one PDF per job on the definition's printer, its lines in order,
// its pages ended by the page-end code, its name from the first line, its settings corrected on
// the way to the printer, the printer selected before it selected again, and its file deleted.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/JobPreview.h"
#include "jobprinter/JobPrinterFixture.h"
#include "platform/windows/UserInput.h"
#include "platform/windows/WindowView.h"
#include "preview/PreviewControls.h"
#include "preview/ReportPreview.h"
#include "support/DesktopMirror.h"

namespace jobprinter_test {
namespace {

using platform::printing::CupsOption;
using platform::printing::PrinterSettings;
using report_tests::NumberedLine;
using report_tests::PdfPages;
using report_tests::PdfText;

// Lines first..last appear in `text` in order, and the line after last does not appear.
void ExpectLinesInOrder(const std::string& text, int first, int last, int page) {
  // Each search starts where the line before was found, so a line that stands too early on the
  // page counts as missing.
  std::size_t at = 0;
  for (int line = first; line <= last; ++line) {
    const std::size_t found = text.find(NumberedLine(line), at);
    ASSERT_NE(found, std::string::npos) << NumberedLine(line) << " missing or out of order on page " << page;
    at = found;
  }
  EXPECT_EQ(text.find(NumberedLine(last + 1)), std::string::npos)
      << NumberedLine(last + 1) << " is on page " << page << ", expected on the next page";
}

// Returns the value of the first option named sides. The fallback is no value that a case expects,
// so a job sent without the option fails with a readable message.
std::string SidesOf(const DeliveredJob& job) {
  for (const CupsOption& option : job.options)
    if (option.name == "sides") return option.value;
  return "(none)";
}

TEST_F(JobPrinterTest, PrintsEveryLineInOrderAndEndsPagesAtThePageEndCode) {
  ASSERT_NO_FATAL_FAILURE(SaveSpooler());
  std::vector<std::string> lines;
  for (int line = 1; line <= 100; ++line) {
    // Line 10 ends its page; so does the last line, which must not leave an empty page behind.
    lines.push_back(NumberedLine(line) + (line == 10 || line == 100 ? " ^FF" : ""));
  }
  const std::string path = WriteJob("ORDER.TXT", JobLines(lines));

  ASSERT_NO_FATAL_FAILURE(RunJob(path));

  const DeliveredJob job = OnlyDocument();
  EXPECT_EQ(job.deviceName, kDefaultPrinter);
  // The title is the text of the first line, which carries no page-end code here.
  EXPECT_EQ(job.title, "Line0001");
  // 67 bands of 167 fill the 11208 of an A4 detail area.
  ASSERT_EQ(PdfPages(job.path), 3) << "pages: 1-10 (page-end code), 11-77 (full), 78-100";
  // The helper's ASSERTs leave only the helper itself; the wrapper is what stops the test at the
  // first wrong page.
  ASSERT_NO_FATAL_FAILURE(ExpectLinesInOrder(PdfText(job.path, 1), 1, 10, 1));
  ASSERT_NO_FATAL_FAILURE(ExpectLinesInOrder(PdfText(job.path, 2), 11, 77, 2));
  ASSERT_NO_FATAL_FAILURE(ExpectLinesInOrder(PdfText(job.path, 3), 78, 100, 3));
  EXPECT_EQ(PdfText(job.path, 2).find(NumberedLine(10)), std::string::npos);

  EXPECT_FALSE(Exists(path)) << "the job file was not deleted";
  EXPECT_EQ(engine::Shared().PrintingJob, 0);
  EXPECT_TRUE(dialogs->Messages().empty());
}

TEST_F(JobPrinterTest, NamesThePrintJobAfterTheFirstLine) {
  ASSERT_NO_FATAL_FAILURE(SaveSpooler());
  // The rows cover a blank and an empty first line, which fall back to a fixed title, leading
  // spaces, which are dropped, and a caret code, which reaches the title as an escape byte. The
  // expected literal is split after \x1B because the B that follows is a hex digit and would be
  // read as part of the escape.
  const struct {
    const char* firstLine;
    std::string title;
  } cases[] = {
      {"     ", "Spooler Print Job"},
      {"", "Spooler Print Job"},
      {"   Invoice 42", "Invoice 42"},
      {"^B+Bold heading^B-", "\x1B" "B+Bold heading\x1B" "B-"},
  };
  for (const auto& c : cases) {
    ASSERT_NO_FATAL_FAILURE(RunJob(WriteJob("TITLE.TXT", JobLines({c.firstLine, "second line"}))));
    ASSERT_FALSE(backend->Delivered().empty()) << "no document for first line '" << c.firstLine << "'";
    // Delivered() keeps the documents of the earlier rows, so the current job is the last one.
    EXPECT_EQ(backend->Delivered().back().title, c.title) << "first line '" << c.firstLine << "'";
  }
  // The first line is printed like every other: the last job's text holds both lines.
  const std::string text = PdfText(backend->Delivered().back().path);
  EXPECT_NE(text.find("Bold heading"), std::string::npos) << text;
  EXPECT_NE(text.find("second line"), std::string::npos) << text;
}

// Each case alters one plain settings record and the settings expected at the printer in step.
// Zero copies become 1 and zero percent becomes 100, while duplex arrives as stored, even the 7;
// only the sides option derived from it falls back to one-sided.
TEST_F(JobPrinterTest, CorrectsTheSettingsOnTheirWayToThePrinterAndKeepsDuplex) {
  struct Case {
    const char* name;
    void (*stored)(engine::SetRecord&);
    void (*expected)(PrinterSettings&);
    const char* sides;
  };
  const Case cases[] = {
      {"copies 0 prints one", [](engine::SetRecord& s) { s.COPIES = 0; },
       [](PrinterSettings& p) { p.copies = 1; }, "one-sided"},
      {"copies 3", [](engine::SetRecord& s) { s.COPIES = 3; },
       [](PrinterSettings& p) { p.copies = 3; }, "one-sided"},
      {"percent 0 prints at 100", [](engine::SetRecord& s) { s.PERCENT = 0; },
       [](PrinterSettings& p) { p.percent = 100; }, "one-sided"},
      {"percent 80", [](engine::SetRecord& s) { s.PERCENT = 80; },
       [](PrinterSettings& p) { p.percent = 80; }, "one-sided"},
      {"duplex 0", [](engine::SetRecord& s) { s.DUPLEX = 0; },
       [](PrinterSettings& p) { p.duplex = 0; }, "one-sided"},
      {"duplex 1, the ticked box", [](engine::SetRecord& s) { s.DUPLEX = 1; },
       [](PrinterSettings& p) { p.duplex = 1; }, "two-sided-long-edge"},
      {"duplex 2", [](engine::SetRecord& s) { s.DUPLEX = 2; },
       [](PrinterSettings& p) { p.duplex = 2; }, "two-sided-long-edge"},
      {"duplex 3", [](engine::SetRecord& s) { s.DUPLEX = 3; },
       [](PrinterSettings& p) { p.duplex = 3; }, "two-sided-short-edge"},
      {"duplex 7", [](engine::SetRecord& s) { s.DUPLEX = 7; },
       [](PrinterSettings& p) { p.duplex = 7; }, "one-sided"},
      {"print quality 7 reaches nothing",
       [](engine::SetRecord& s) { s.PRINTQUALITY = 7; }, [](PrinterSettings&) {}, "one-sided"},
      {"the rest as stored",
       [](engine::SetRecord& s) {
         s.RESOLUTION = 600;
         s.RESOLUTIONY = 300;
         s.COLOR = 2;
         s.PAPERBIN = 7;
         s.FONTMODE = 3;
       },
       [](PrinterSettings& p) {
         p.resolution = 600;
         p.yResolution = 300;
         p.color = 2;
         p.paperBin = 7;
         p.fontMode = 3;
       },
       "one-sided"},
  };
  // Counts up from 1 and gives each case its own spooler record. As each case prints one job, it
  // is also the number of documents delivered so far.
  std::int32_t recordId = 0;
  for (const Case& c : cases) {
    engine::SetRecord set = PlainSettings(++recordId);
    c.stored(set);
    ASSERT_NO_FATAL_FAILURE(SaveSpooler(set));
    ASSERT_NO_FATAL_FAILURE(RunJob(WriteJob("SETTINGS.TXT", JobLines({c.name})), recordId));

    // A missing document and a surplus one both fail here, before back() could pick up another
    // case's job.
    ASSERT_EQ(backend->Delivered().size(), static_cast<std::size_t>(recordId)) << c.name;
    const DeliveredJob job = backend->Delivered().back();
    // What a plain record yields; the case then changes just the fields it is about. For print
    // quality it changes nothing.
    PrinterSettings expected{.copies = 1, .percent = 100, .duplex = 0, .color = 0};
    c.expected(expected);
    EXPECT_EQ(job.settings, expected) << c.name << ": got duplex " << job.settings.duplex
                                      << ", copies " << job.settings.copies << ", percent "
                                      << job.settings.percent;
    EXPECT_EQ(SidesOf(job), c.sides) << c.name;
  }
}

TEST_F(JobPrinterTest, SelectsThePrinterSelectedBeforeTheJobAgainUnderThirtyCharacters) {
  ASSERT_NO_FATAL_FAILURE(SaveSpooler(PlainSettings(), kOtherPrinter));
  // Selected before the job starts, and different from the definition's printer, so that the job
  // has a selection to bring back.
  platform::printing::SetPrinterDevice(kLongPrinterName);

  ASSERT_NO_FATAL_FAILURE(RunJob(WriteJob("PRINTER.TXT", JobLines({"on the other printer"}))));

  EXPECT_EQ(OnlyDocument().deviceName, kOtherPrinter);
  // The selection comes back cut to its first 30 characters, not under the full name.
  EXPECT_EQ(platform::printing::PrinterDevice(), kLongPrinterName.substr(0, 30));
}

// The preview window shows the held pages on the job's thread; the user prints or leaves.
class PreviewTest : public JobPrinterTest {
 protected:
  void SetUp() override {
    JobPrinterTest::SetUp();
    platform::windows::SetWindowView(mirror);
    engine::SetPreviewProcedure(preview::ReportPreview);
  }
  // Takes back both registrations from SetUp, so that later tests do not run with this fixture's
  // mirror or preview.
  void TearDown() override {
    JobPrinterTest::TearDown();
    engine::SetPreviewProcedure(nullptr);
    platform::windows::SetWindowView(nullptr);
  }

  // Runs a two-page job with a preview and presses `button` in the preview window.
  void PreviewAndPress(int button) {
    // The definition names another printer than the one selected below, so a test can tell where
    // the job printed and whether the earlier selection returned.
    engine::DefRecord definition = Definition(1, kOtherPrinter);
    definition.PREVIEW = 1;
    ASSERT_NO_FATAL_FAILURE(Save(definition));
    ASSERT_NO_FATAL_FAILURE(Save(PlainSettings()));
    platform::printing::SetPrinterDevice(kDefaultPrinter);
    // The page-end code after the first line makes this a job of two pages.
    path = WriteJob("PREVIEW.TXT", JobLines({"first page^FF", "second page"}));
    // The job is only started here, because it stays in the preview window until this thread
    // presses a button.
    ASSERT_NO_FATAL_FAILURE(StartJob(path));
    // The window opens on the job's thread at an unknown moment, hence the polling. Once this
    // holds, the lookup below finds a window to take the id from.
    ASSERT_TRUE(testing_support::Eventually([&] { return mirror->Window(preview::kPreviewWindow).has_value(); }))
        << "the preview window did not open";
    ASSERT_TRUE(platform::windows::SendInput(mirror->Window(preview::kPreviewWindow)->window.id,
                                             platform::windows::UserInput::Choose(button)));
    // The callers check the document, the file and the selected printer as soon as this returns,
    // so the job must have ended.
    platform::runtime::WaitForAllThreads();
  }

  std::shared_ptr<testing_support::DesktopMirror> mirror = std::make_shared<testing_support::DesktopMirror>();
  // Set by PreviewAndPress; the tests use it to see whether the job file is gone.
  std::string path;
};

TEST_F(PreviewTest, PrintInThePreviewPrintsTheHeldPages) {
  // An A4 layout with Letter in the printer: the previewed pages are the printer's pages.
  ASSERT_NO_FATAL_FAILURE(PrintersHold(kLetterMedia));
  ASSERT_NO_FATAL_FAILURE(PreviewAndPress(preview::kPrintButton));

  const DeliveredJob job = OnlyDocument();
  EXPECT_EQ(job.deviceName, kOtherPrinter);
  ASSERT_EQ(PdfPages(job.path), 2);
  const auto [width, height] = report_tests::PdfPageSize(job.path);
  // Letter is 8.5 by 11 inches, at 72 points per inch 612 by 792. An A4 page would measure about
  // 595 by 842 and fail both checks.
  EXPECT_NEAR(width, 612, 1.0);
  EXPECT_NEAR(height, 792, 1.0);
  EXPECT_NE(PdfText(job.path, 1).find("first page"), std::string::npos);
  EXPECT_NE(PdfText(job.path, 2).find("second page"), std::string::npos);
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(platform::printing::PrinterDevice(), kDefaultPrinter);
}

// Leaving counts as a normal end of the job: no document and no message box, yet the file is
// deleted, the job flag cleared and the earlier printer selected again.
TEST_F(PreviewTest, LeavingThePreviewPrintsNothingAndDeletesTheFile) {
  ASSERT_NO_FATAL_FAILURE(PreviewAndPress(preview::kExitButton));

  EXPECT_TRUE(backend->Delivered().empty()) << "got " << backend->Delivered().size() << " documents";
  EXPECT_FALSE(Exists(path));
  EXPECT_EQ(engine::Shared().PrintingJob, 0);
  EXPECT_EQ(platform::printing::PrinterDevice(), kDefaultPrinter);
  EXPECT_TRUE(dialogs->Messages().empty());
}

TEST_F(JobPrinterTest, APathLongerThanTheJobFileNameIsPrintedAndDeletedUnderItsWholePath) {
  ASSERT_NO_FATAL_FAILURE(SaveSpooler());
  // With 120 characters in the folder name alone, the path passes 100 wherever the spool folder
  // lies, and a cut at 100 falls before the folder name ends.
  const std::string folder(120, 'd');
  std::filesystem::create_directories(spool.Path() / folder);
  const std::string path = WriteJob(folder + "/LONG.TXT", JobLines({"a long way down"}));
  ASSERT_GT(path.size(), 100u);

  ASSERT_NO_FATAL_FAILURE(RunJob(path));

  EXPECT_NE(PdfText(OnlyDocument().path).find("a long way down"), std::string::npos);
  EXPECT_FALSE(Exists(path)) << "the job file was not deleted";
  // The shared name holds only the first 100 characters, which do not name the job file. That the
  // file was printed and deleted shows that the job worked with the whole path.
  EXPECT_EQ(engine::Shared().JobFileName.Str(), path.substr(0, 100));
  EXPECT_TRUE(std::filesystem::exists(spool.Path() / folder)) << "the folder itself must stay";
}

}  // namespace
}  // namespace jobprinter_test
