// Page breaks: bands fill the detail area and the next band that does not fit starts a page;
// page ends never make empty pages; closing ends the begun page.
#include <vector>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "platform/reports/Report.h"

namespace report_tests {
namespace {

using platform::reports::Property;
using platform::reports::Report;
using platform::reports::Status;

// Drives a Report through Open, Print, EndPage and Close and checks how many pages come out. Tests
// that call SetPreview count the entries in the queue after EndPage; others let the report deliver
// to PdfCapture and look at the documents it kept. The bands mostly come from PrintLines, and
// JobShapedReport makes them 167 high in an area of 11208 unless a test changes a height. ExpectOk
// reports a bad status with its message but lets the test go on.
void ExpectOk(const Status& status) { EXPECT_TRUE(status.IsOk()) << status.Message(); }

TEST(ReportPaging, BandsFillTheDetailAreaAndTheFirstThatDoesNotFitStartsAPage) {
  // 11208 / 167: 67 bands fit on a page.
  struct Case {
    int bands;
    int pages;
  };
  // The cases lie on both sides of each break: 67 * 167 = 11189 fits into 11208 but a 68th band
  // would need 11356, so 134 bands fill two pages and 135 begin a third.
  for (const Case c : {Case{1, 1}, Case{66, 1}, Case{67, 1}, Case{68, 2}, Case{134, 2}, Case{135, 3}}) {
    Report report(JobShapedReport());
    PdfCapture capture;
    std::vector<std::string> queue;
    ExpectOk(report.Open(capture.Target()));
    report.SetPreview(&queue);
    // An ASSERT inside PrintLines only leaves PrintLines, so this wrapper is what stops the test
    // when printing fails.
    ASSERT_NO_FATAL_FAILURE(PrintLines(report, c.bands, NumberedLine));
    // The last page is still begun at this point; without ending it the queue would come up one
    // short.
    ExpectOk(report.EndPage());
    EXPECT_EQ(static_cast<int>(queue.size()), c.pages) << c.bands << " bands: got " << queue.size()
                                                       << " pages, expected " << c.pages;
    ExpectOk(report.Close());
  }
}

TEST(ReportPaging, PageEndsMakeNoEmptyPages) {
  Report report(JobShapedReport());
  PdfCapture capture;
  std::vector<std::string> queue;
  ExpectOk(report.Open(capture.Target()));
  report.SetPreview(&queue);
  ExpectOk(report.EndPage());  // nothing printed yet
  EXPECT_EQ(queue.size(), 0u);
  ASSERT_NO_FATAL_FAILURE(PrintLines(report, 3, NumberedLine));
  ExpectOk(report.EndPage());
  ExpectOk(report.EndPage());  // an end after an end
  EXPECT_EQ(queue.size(), 1u);
  // The 67th band fills the page without overflowing it, so the end that follows must add one page
  // and not a second, blank one.
  ASSERT_NO_FATAL_FAILURE(PrintLines(report, 67, NumberedLine));  // exactly one page full
  ExpectOk(report.EndPage());
  EXPECT_EQ(queue.size(), 2u);
  EXPECT_EQ(report.PagesEnded(), 2);
  ExpectOk(report.Close());
}

TEST(ReportPaging, ClosingPrintsTheBegunPage) {
  ASSERT_NO_FATAL_FAILURE(RequirePoppler());
  PdfCapture capture;
  {
    Report report(JobShapedReport());
    ExpectOk(report.Open(capture.Target()));
    // 70 bands are 67 on the first page and 3 on a second that no EndPage finishes; Close has to
    // print it.
    ASSERT_NO_FATAL_FAILURE(PrintLines(report, 70, NumberedLine));
    ExpectOk(report.Close());
  }
  ASSERT_EQ(capture.Documents().size(), 1u);
  EXPECT_EQ(PdfPages(capture.Documents()[0]), 2);
}

TEST(ReportPaging, AReportReleasedWhileOpenPrintsWhatItHas) {
  ASSERT_NO_FATAL_FAILURE(RequirePoppler());
  // Declared outside the block because the target's deliver function points back to the capture,
  // and the report still delivers through it while being destroyed.
  PdfCapture capture;
  {
    Report report(JobShapedReport());
    ExpectOk(report.Open(capture.Target()));
    ASSERT_NO_FATAL_FAILURE(PrintLines(report, 2, NumberedLine));
  }
  ASSERT_EQ(capture.Documents().size(), 1u);
  EXPECT_EQ(PdfPages(capture.Documents()[0]), 1);
}

TEST(ReportPaging, NothingPrintedDeliversNoDocument) {
  PdfCapture capture;
  Report report(JobShapedReport());
  ExpectOk(report.Open(capture.Target()));
  ExpectOk(report.EndPage());
  ExpectOk(report.Close());
  EXPECT_TRUE(capture.Documents().empty());
}

// With an area of 500 and bands of 800 no band ever fits, so three bands give three pages, with no
// blank page ahead of the first.
TEST(ReportPaging, ABandTallerThanTheAreaGetsAPageOfItsOwn) {
  Report report(JobShapedReport());
  ASSERT_TRUE(report.Set(platform::reports::kReportItself, Property::kHeight, 500));
  ASSERT_TRUE(report.Set(kDetail, Property::kHeight, 800));
  PdfCapture capture;
  std::vector<std::string> queue;
  ExpectOk(report.Open(capture.Target()));
  report.SetPreview(&queue);
  ASSERT_NO_FATAL_FAILURE(PrintLines(report, 3, NumberedLine));
  ExpectOk(report.EndPage());
  EXPECT_EQ(queue.size(), 3u);
  ExpectOk(report.Close());
}

// Nothing fits into a height below zero, yet each Print must still place its band and return: four
// bands, four pages.
TEST(ReportPaging, ANegativeDetailAreaStillEndsEveryBandOnAPage) {
  Report report(JobShapedReport());
  ASSERT_TRUE(report.Set(platform::reports::kReportItself, Property::kHeight, -2307));
  PdfCapture capture;
  std::vector<std::string> queue;
  ExpectOk(report.Open(capture.Target()));
  report.SetPreview(&queue);
  ASSERT_NO_FATAL_FAILURE(PrintLines(report, 4, NumberedLine));
  ExpectOk(report.EndPage());
  EXPECT_EQ(queue.size(), 4u);
  ExpectOk(report.Close());
}

TEST(ReportPaging, PrintRefusesWhatIsNoOpenDetailBand) {
  Report report(JobShapedReport());
  EXPECT_FALSE(report.Print(kDetail).IsOk()) << "printing before Open";
  PdfCapture capture;
  ExpectOk(report.Open(capture.Target()));
  // The refused second Open leaves the first one in force, since the later Print and Close still
  // succeed.
  EXPECT_FALSE(report.Open(capture.Target()).IsOk()) << "opening twice";
  EXPECT_FALSE(report.Print(kHeader).IsOk()) << "the page header is no detail band";
  EXPECT_FALSE(report.Print(99).IsOk()) << "no control 99";
  ASSERT_TRUE(report.Set(kDetail, Property::kHide, 1));
  // Hiding is no error: the status is Ok, but no page is begun, so the EndPage below has nothing
  // to end and the count stays 0.
  ExpectOk(report.Print(kDetail));  // a hidden band prints nothing
  ExpectOk(report.EndPage());
  EXPECT_EQ(report.PagesEnded(), 0);
  ExpectOk(report.Close());
}

TEST(ReportPaging, OpenNeedsSomewhereToPrint) {
  Report report(JobShapedReport());
  // The target is left at its defaults, with no deliver function given and no preview set.
  EXPECT_FALSE(report.Open(platform::reports::PrintTarget{}).IsOk());
  EXPECT_FALSE(report.IsOpen());
}

}  // namespace
}  // namespace report_tests
