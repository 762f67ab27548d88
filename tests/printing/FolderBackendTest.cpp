// The folder printing system: what the job printer's and the report's tests print into.
#include <gtest/gtest.h>

#include "platform/printing/FolderBackend.h"
#include "printing/OnePagePdf.h"
#include "support/TempFolder.h"

namespace platform::printing {
namespace {

using printing_test::OnePagePdf;
using printing_test::ReadFile;

// GoogleTest builds a new fixture object for each test, so job numbers, deliveries and refusals
// start afresh and no test depends on another.
class FolderBackendTest : public ::testing::Test {
 protected:
  void SetUp() override { temp.Write("doc.pdf", OnePagePdf()); }

  // The closing {} leaves the settings at their defaults; a test that needs others changes them on
  // the returned request before submitting it.
  PrintRequest Request(std::string device, std::string title) {
    return {std::move(device), std::move(title), temp / "doc.pdf", {}};
  }

  // The declaration order matters: out is built from temp and backend from out, and members are
  // initialised in the order declared. They are destroyed in reverse, so the backend is gone
  // before the folder object it prints into.
  testing_support::TempFolder temp;
  std::string out = temp / "printed";
  FolderBackend backend{out, std::vector<std::string>{"Laser", "PDF"}, "PDF"};
};

TEST_F(FolderBackendTest, DeliversTheDocumentAsAPdfWithItsRecord) {
  // The lower-case "laser" has to match the queue "Laser". The title holds a Windows-1252 e acute
  // and ends in an escape character, so the raw title, the job name and the file name all come out
  // different.
  PrintRequest request = Request("laser", "Caf\xE9 report\x1B");
  request.settings.copies = 2;
  request.settings.duplex = 3;
  const SubmitResult result = backend.Submit(request);
  ASSERT_TRUE(result.accepted) << result.reason;
  EXPECT_EQ(result.jobId, 1);

  const auto jobs = backend.Delivered();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].deviceName, "Laser");  // the queue's own spelling
  EXPECT_EQ(jobs[0].title, "Caf\xE9 report\x1B");
  EXPECT_EQ(jobs[0].jobName, "Caf\xC3\xA9 report");
  // The colour mode appears although the test does not set it: it comes from the default settings.
  // Resolution and bin add nothing at their defaults.
  EXPECT_EQ(jobs[0].options, (std::vector<CupsOption>{{"copies", "2"},
                                                      {"sides", "two-sided-short-edge"},
                                                      {"print-color-mode", "monochrome"}}));
  // The file name starts with the job number. The e acute and the blank become one underscore
  // each, and the trailing escape character leaves no trace.
  EXPECT_EQ(jobs[0].path, out + "/1-Caf__report.pdf");
  EXPECT_EQ(ReadFile(jobs[0].path), OnePagePdf());

  // An empty title gives the file name "untitled", and the job number goes on to 2.
  const SubmitResult second = backend.Submit(Request("PDF", ""));
  ASSERT_TRUE(second.accepted) << second.reason;
  EXPECT_EQ(backend.Delivered().at(1).path, out + "/2-untitled.pdf");
}

TEST_F(FolderBackendTest, BlankNameGoesToTheDefaultPrinter) {
  const SubmitResult result = backend.Submit(Request("", "t"));
  ASSERT_TRUE(result.accepted) << result.reason;
  EXPECT_EQ(backend.Delivered().at(0).deviceName, "PDF");
}

TEST_F(FolderBackendTest, RefusesWithAReasonAndPrintsNothing) {
  // A second backend on the same output folder. It keeps its own record of refusals, which matters
  // for the count at the end.
  FolderBackend noDefault(out, std::vector<std::string>{"Laser"}, "");
  temp.Write("not.pdf", "plain text");
  const struct {
    const char* id;
    FolderBackend* system;
    PrintRequest request;
    const char* reason;
  } cases[] = {
      {"unknown name", &backend, Request("Lazer", "t"), "no printer named Lazer"},
      {"no default", &noDefault, Request("", "t"), "there is no default printer"},
      {"not a PDF", &backend, {"PDF", "t", temp / "not.pdf", {}}, "is not a readable PDF file"},
      {"no file", &backend, {"PDF", "t", temp / "gone.pdf", {}}, "is not a readable PDF file"},
  };
  for (const auto& c : cases) {
    const SubmitResult result = c.system->Submit(c.request);
    EXPECT_FALSE(result.accepted) << c.id;
    // Looks for a part of the reason, so the text around it may vary.
    EXPECT_NE(result.reason.find(c.reason), std::string::npos)
        << c.id << ": got \"" << result.reason << "\", expected \"" << c.reason << "\"";
  }
  EXPECT_TRUE(backend.Delivered().empty());
  // The folder may be absent or present but empty. The exists test has to come first, because
  // is_empty throws on a path that does not exist.
  EXPECT_FALSE(std::filesystem::exists(out) && !std::filesystem::is_empty(out));
  // Four requests are refused but three are counted here: the "no default" one went to noDefault.
  EXPECT_EQ(backend.Refusals().size(), 3u);
}

TEST_F(FolderBackendTest, AServerThatIsDownRefusesEverything) {
  backend.SetAvailable(false);
  EXPECT_FALSE(backend.Submit(Request("PDF", "t")).accepted);
  EXPECT_FALSE(backend.ListPrinters().ok);
  const PrinterDefaults defaults = backend.QueryPrinter("PDF");
  EXPECT_FALSE(defaults.found);
  EXPECT_NE(defaults.reason.find("does not answer"), std::string::npos) << defaults.reason;
  // The same backend accepts jobs again once it is available, so the earlier refusal leaves no
  // lasting state.
  backend.SetAvailable(true);
  EXPECT_TRUE(backend.Submit(Request("PDF", "t")).accepted);
}

TEST_F(FolderBackendTest, ListsAndQueriesItsPrinters) {
  const PrinterList list = backend.ListPrinters();
  ASSERT_TRUE(list.ok);
  // ASSERT stops the test before the indexing below could run past a shorter list.
  ASSERT_EQ(list.printers.size(), 2u);
  EXPECT_EQ(list.printers[0].deviceName, "Laser");
  EXPECT_FALSE(list.printers[0].isDefault);
  EXPECT_TRUE(list.printers[1].isDefault);

  // An empty name asks for the default printer, as it does in Submit.
  const PrinterDefaults pdf = backend.QueryPrinter("");
  EXPECT_TRUE(pdf.found);
  EXPECT_EQ(pdf.deviceName, "PDF");
  // Paper number 9 is A4. The size is in hundredths of a millimetre: 21000 by 29700 is 210 by 297
  // mm.
  EXPECT_EQ(pdf.paper, 9);
  EXPECT_EQ(pdf.paperSize, (PaperSize{21000, 29700})) << "the paper its media names";
}

}  // namespace
}  // namespace platform::printing
