// Properties by control number, run-time controls and the fonts controls inherit.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "platform/reports/Report.h"

namespace report_tests {
namespace {

using platform::reports::kReportItself;
using platform::reports::kTargetBand;
using platform::reports::Property;
using platform::reports::Report;

// Checks how a Report stores and hands out properties by control number, how controls come and go
// at run time, and how a control without a font of its own takes the report's. Set takes numbers
// or texts and tells whether the property was accepted; Number and Text read it back. The last
// test goes beyond reading values: it prints through PdfCapture and measures the word widths in
// the finished PDF, which shows the font that was really used.
TEST(ReportProperties, PositionsReadBackAsLastSetCutTowardZero) {
  Report report(JobShapedReport());
  struct Case {
    int control;
    Property property;
    double set;
    double read;
  };
  // Cutting toward zero differs from rounding down only below zero: -133.5 reads back as -133, not
  // -134. Font sizes keep their fraction, so 7.5 stays 7.5, and a style of 0x1000 + 700 comes back
  // whole.
  for (const Case c : {Case{kReportItself, Property::kYpos, 1167, 1167}, Case{kReportItself, Property::kHeight, -2307, -2307},
                       Case{kDetail, Property::kXpos, 500, 500}, Case{kFooter, Property::kYpos, 10516.9, 10516},
                       Case{kHeaderText, Property::kYpos, -133.5, -133}, Case{kFormImage, Property::kHeight, 290.5, 290},
                       Case{kHeaderText, Property::kFontSize, 7.5, 7.5}, Case{kHeaderText, Property::kFontStyle, 0x1000 + 700, 0x1000 + 700},
                       Case{kHeaderText, Property::kFontColor, 0xFF0000, 0xFF0000}, Case{kDetail, Property::kHide, 1, 1},
                       Case{kReportItself, Property::kLandscape, 1, 1}}) {
    ASSERT_TRUE(report.Set(c.control, c.property, c.set)) << "control " << c.control;
    const std::optional<double> read = report.Number(c.control, c.property);
    // Number returns an empty optional for a missing control, so this has to hold before the value
    // is taken out below.
    ASSERT_TRUE(read.has_value()) << "control " << c.control;
    EXPECT_EQ(*read, c.read) << "control " << c.control << ": got " << *read << ", expected " << c.read;
  }
}

TEST(ReportProperties, MissingControlsAndPropertiesAreRefused) {
  Report report(JobShapedReport());
  EXPECT_FALSE(report.Set(99, Property::kXpos, 1));
  EXPECT_FALSE(report.Set(99, Property::kText, "x"));
  EXPECT_FALSE(report.Number(99, Property::kXpos).has_value());
  EXPECT_FALSE(report.Set(kDetail, Property::kLandscape, 1)) << "only the report turns";
  // The reverse of the case above: hiding belongs to controls, and the report itself refuses it.
  EXPECT_FALSE(report.Set(kReportItself, Property::kHide, 1));
}

TEST(ReportProperties, TextsAndNumbersConvert) {
  Report report(JobShapedReport());
  ASSERT_TRUE(report.Set(kReportItself, Property::kText, "Invoice 42"));
  EXPECT_EQ(report.Text(kReportItself, Property::kText), "Invoice 42");
  ASSERT_TRUE(report.Set(kHeaderText, Property::kText, 42.5));
  EXPECT_EQ(report.Text(kHeaderText, Property::kText), "42.5");
  ASSERT_TRUE(report.Set(kHeaderText, Property::kWidth, "1234"));
  // The width was set as text but reads back as a number, and the next line gets it as text again
  // without any decimals.
  EXPECT_EQ(report.Number(kHeaderText, Property::kWidth), 1234);
  EXPECT_EQ(report.Text(kHeaderText, Property::kWidth), "1234");
}

TEST(ReportProperties, RunTimeControlsNeedAFreeNumberAndABand) {
  Report report(JobShapedReport());
  // The target is the band a new control joins when CreateControl names none; setting it to 0
  // further down takes that default away.
  report.SetTarget(kDetail);
  EXPECT_TRUE(report.CreateControl(101, ControlKind::kString));
  EXPECT_EQ(report.Number(101, Property::kHide), 1) << "created hidden";
  EXPECT_FALSE(report.CreateControl(101, ControlKind::kString)) << "number in use";
  EXPECT_FALSE(report.CreateControl(kDetail, ControlKind::kString)) << "number of the band itself";
  EXPECT_FALSE(report.CreateControl(102, ControlKind::kString, kHeaderText)) << "a string holds no controls";
  EXPECT_FALSE(report.CreateControl(102, ControlKind::kDetail, kDetail)) << "bands are defined, not created";
  EXPECT_FALSE(report.CreateControl(0, ControlKind::kString, kDetail));
  report.SetTarget(0);
  EXPECT_FALSE(report.CreateControl(103, ControlKind::kString, kTargetBand)) << "no target band";
  EXPECT_TRUE(report.CreateControl(104, ControlKind::kImage, kForm));
  // The range may span numbers no control has: of 100 to 200 only 101 and 104 exist here, and the
  // rest are passed over.
  report.UnhideControls(100, 200);
  EXPECT_EQ(report.Number(101, Property::kHide), 0);
  // Both ends of the range are included, so 101 and 104 are both gone afterwards.
  report.DestroyControls(101, 104);
  EXPECT_FALSE(report.Exists(101));
  EXPECT_FALSE(report.Exists(104));
  EXPECT_TRUE(report.CreateControl(101, ControlKind::kString, kDetail)) << "a destroyed number is free again";
  EXPECT_EQ(report.Text(101, Property::kText), "") << "a new control starts empty";
}

TEST(ReportProperties, ControlsInheritTheReportsFontUntilTheyHaveTheirOwn) {
  ASSERT_NO_FATAL_FAILURE(RequirePoppler());
  Report report(JobShapedReport());
  ASSERT_TRUE(report.CreateControl(101, ControlKind::kString, kDetail));
  // Control 101 was given no font, so these three values are the Arial, 10 and 400 that
  // JobShapedReport sets for the report.
  EXPECT_EQ(report.Text(101, Property::kFontName), "Arial");
  EXPECT_EQ(report.Number(101, Property::kFontSize), 10);
  EXPECT_EQ(report.Number(101, Property::kFontStyle), 400);
  EXPECT_EQ(report.Number(kHeaderText, Property::kFontSize), 10) << "its own Courier New 10";
  // The width checks at the end need a face whose characters all advance alike, so the report's
  // font is changed before printing.
  ASSERT_TRUE(report.Set(kReportItself, Property::kFontName, "DKM Base"));
  ASSERT_TRUE(report.Set(kReportItself, Property::kFontSize, 10));

  PdfCapture capture;
  ASSERT_TRUE(report.Open(capture.Target()).IsOk());
  ASSERT_TRUE(report.Set(101, Property::kText, "AAAAAAAAAA"));
  // The A4 page is 8267 units wide, so a unit is a thousandth of an inch and 3000 units are 216
  // points, room enough for the widest word, 120 points.
  ASSERT_TRUE(report.Set(101, Property::kWidth, 3000));
  ASSERT_TRUE(report.Set(101, Property::kHeight, 166));
  // Run-time controls start hidden; without this the band would print without its text.
  report.UnhideControls(101, 101);
  ASSERT_TRUE(report.Print(kDetail).IsOk());
  // The report's size changes between two prints of the same control, so the second band shows
  // whether the font is looked up at printing or was fixed at creation.
  ASSERT_TRUE(report.Set(kReportItself, Property::kFontSize, 20));  // inherited: the control follows
  ASSERT_TRUE(report.Set(101, Property::kText, "BBBBBBBBBB"));
  ASSERT_TRUE(report.Print(kDetail).IsOk());
  ASSERT_TRUE(report.Set(101, Property::kFontSize, 5));  // its own now
  // A control that still followed the report would now print at 30 points and 180 wide; its own
  // size 5 has to win.
  ASSERT_TRUE(report.Set(kReportItself, Property::kFontSize, 30));
  ASSERT_TRUE(report.Set(101, Property::kText, "CCCCCCCCCC"));
  ASSERT_TRUE(report.Print(kDetail).IsOk());
  // The document reaches the capture only on closing, so this must come before the words are read.
  ASSERT_TRUE(report.Close().IsOk());

  const std::vector<Word> words = PdfWords(capture.Documents().at(0));
  const Word* a = FindWord(words, "AAAAAAAAAA");
  const Word* b = FindWord(words, "BBBBBBBBBB");
  const Word* c = FindWord(words, "CCCCCCCCCC");
  // FindWord gives null for a word that is not in the PDF, and the checks below dereference all
  // three pointers, which point into the words vector.
  ASSERT_TRUE(a && b && c);
  // A monospaced face advances 0.6 of its size: 10 characters of 10 points are 60 points.
  EXPECT_NEAR(a->xMax - a->xMin, 60, 0.5);
  // 10 characters * 0.6 * 20 points = 120, and with the control's own 5 points 10 * 0.6 * 5 = 30.
  EXPECT_NEAR(b->xMax - b->xMin, 120, 0.5);
  EXPECT_NEAR(c->xMax - c->xMin, 30, 0.5);
}

}  // namespace
}  // namespace report_tests
