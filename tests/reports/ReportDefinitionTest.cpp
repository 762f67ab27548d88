// Report definitions: the job's report as its resource defines it, a job's page laid out on it,
// and definitions that fail loudly.
#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "platform/reports/Report.h"
#include "platform/reports/ReportDefinitionError.h"
#include "platform/reports/ReportDefinitionLoader.h"

namespace report_tests {
namespace {

using platform::reports::FindReportDefinition;
using platform::reports::kReportItself;
using platform::reports::LoadReportDefinitions;
using platform::reports::Property;
using platform::reports::Report;
using platform::reports::ReportDefinitionError;

// Checks report definitions at three levels: the definition found for a module and report name, a
// report built from it and printed to PDF, and short definition texts given straight to the
// loader. FindReportDefinition looks up a report by module and name, while LoadReportDefinitions
// parses a text and returns its reports. In both, controls form a flat list in which each one
// names its parent by number. Faulty input is reported by throwing ReportDefinitionError, which
// carries the module's name and a message that says where the fault lies.
constexpr const char* kModule = "q4spooler$q4spo002";

// Compares the loaded definition with the table below, field by field. A change to the report's
// layout has to be made in the table too.
TEST(ReportDefinitions, TheJobsReportIsDefinedAsDesigned) {
  const ReportDefinition& report = FindReportDefinition(kModule, "P10$REPORT");
  EXPECT_EQ(report.detailArea, (Rect{0, 167, 8250, 11208}));
  EXPECT_EQ(report.font.face, "Arial");
  EXPECT_EQ(report.font.size, 10);
  EXPECT_EQ(report.font.style, 400);
  EXPECT_EQ(report.text, "ReportName");
  EXPECT_FALSE(report.landscape);
  // One control as it should load. The rectangle is x, y, width and height, counted from the
  // parent, and parent 0 marks a control that stands directly in the report.
  struct Expected {
    int number;
    const char* use;
    ControlKind kind;
    int parent;
    Rect at;
    const char* text;
    bool hidden;
  };
  const std::vector<Expected> table = {
      {1, "?RPTHEADER", ControlKind::kPageHeader, 0, {0, 0, 8250, 52}, "", false},
      {2, "?STRING2", ControlKind::kString, 1, {0, -5, 1000, 166}, "..", false},
      {3, "?RPTDETAIL", ControlKind::kDetail, 0, {0, 0, 8250, 167}, "", false},
      {4, "?RPTFOOTER", ControlKind::kPageFooter, 0, {0, 11208, 8250, 52}, "", false},
      {5, "?STRING4", ControlKind::kString, 4, {0, -5, 1000, 166}, "...", false},
      {6, "?RPTFORM", ControlKind::kForm, 0, {0, 0, 8250, 11688}, "", false},
      {7, "?IMGHEADER", ControlKind::kImage, 6, {167, 115, 7900, 2948}, "", false},
      {8, "?IMGBODY", ControlKind::kImage, 6, {167, 3146, 7900, 6500}, "", false},
      {9, "?IMGFOOTER", ControlKind::kImage, 6, {167, 9750, 7900, 1604}, "", false},
      {10, "?IMGLASTFOOTER", ControlKind::kImage, 6, {167, 7865, 7900, 3500}, "", true},
  };
  // Every number in the table is looked up below. With equal counts, that also rules out controls
  // the table does not have.
  ASSERT_EQ(report.controls.size(), table.size());
  for (const Expected& e : table) {
    // Looked up by number, so the order of the controls in the definition does not matter.
    const auto found = std::find_if(report.controls.begin(), report.controls.end(),
                                    [&](const ControlDefinition& c) { return c.number == e.number; });
    ASSERT_NE(found, report.controls.end()) << "control " << e.number;
    EXPECT_EQ(found->useName, e.use) << e.number;
    EXPECT_EQ(found->kind, e.kind) << e.number;
    EXPECT_EQ(found->parent, e.parent) << e.number;
    EXPECT_EQ(found->at, e.at) << e.number;
    EXPECT_EQ(found->text, e.text) << e.number;
    EXPECT_EQ(found->hidden, e.hidden) << e.number;
    // The table has no font column because both strings share one font. Fonts of other kinds of
    // control are not compared.
    if (e.kind == ControlKind::kString) {
      EXPECT_EQ(found->font, (FontSpec{"Courier New", 10, 400, platform::reports::kInheritColor})) << e.number;
    }
  }
}

TEST(ReportDefinitions, AnA4LandscapeJobFitsTheReport) {
  ASSERT_NO_FATAL_FAILURE(RequirePoppler());
  // The job's layout for A4 landscape without margins: W 11692, H 8267, D 3425.
  Report report(FindReportDefinition(kModule, "P10$REPORT"));
  PdfCapture capture;
  ASSERT_TRUE(report.Open(capture.Target()).IsOk());
  ASSERT_TRUE(report.Set(kReportItself, Property::kLandscape, 1));
  ASSERT_TRUE(report.Set(6, Property::kWidth, 11692));
  // The bands and pictures are widened along with the form, which is control 6.
  for (int control : {1, 3, 4, 7, 8, 9, 10}) ASSERT_TRUE(report.Set(control, Property::kWidth, 11692));
  // Moves the footer up by the 3425 that the landscape page is shorter, to 7783.
  ASSERT_TRUE(report.Set(4, Property::kYpos, 11208 - 3425));
  ASSERT_TRUE(report.Set(6, Property::kHeight, 8267));
  // Shortens the detail area by the same 3425. Then 46 lines take 7682 of the 7783 and a 47th
  // would need 7849, so it starts page 2.
  ASSERT_TRUE(report.Set(kReportItself, Property::kHeight, 11208 - 3425));
  ASSERT_TRUE(report.Set(kReportItself, Property::kText, "Landscape job"));
  ASSERT_NO_FATAL_FAILURE(PrintLines(report, 47, NumberedLine));  // 7783 / 167: 46 lines fit
  ASSERT_TRUE(report.Close().IsOk());
  ASSERT_EQ(capture.Documents().size(), 1u);
  const std::string pdf = capture.Documents()[0];
  EXPECT_EQ(PdfPages(pdf), 2);
  // 11692 x 8267 thousandths are 841.8 x 595.2 points.
  EXPECT_TRUE(std::regex_search(PdfInfo(pdf), std::regex("Page size: +842 x 595 pts")));
  const std::vector<Word> words = PdfWords(pdf);
  const Word* last = FindWord(words, NumberedLine(47));
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->page, 2);
  const Word* first = FindWord(words, NumberedLine(1));
  ASSERT_NE(first, nullptr);
  // The footer's "..." stands 7783 - 5 thousandths down, centred in 166: well below line 46.
  int footers = 0;
  // Looks at page 1 only, as page 2 has a footer of its own. The expected middle is 7861
  // thousandths, about 566 points.
  for (const Word& word : words) {
    if (word.text != "..." || word.page != 1) continue;
    ++footers;
    EXPECT_NEAR((word.yMin + word.yMax) / 2, (7783 - 5 + 83) * 0.072, 2.0);
  }
  EXPECT_EQ(footers, 1) << "the footer's text on page 1";
}

// Each text holds one fault, and the message must contain the given words. Only a part is
// compared, so the rest of a message can change freely. The second text has a line break before
// its fault to show that lines are counted.
TEST(ReportDefinitions, BadDefinitionsFailNamingTheReportAndTheControl) {
  struct Case {
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"Report R { Detail { number: 3 } Detail { number: 3 } }", "report R, control 3, line 1: the number is used twice"},
      {"Report R {\n String { number: 2 } }", "line 2: a string stands in a band or the form"},
      {"Report R { Detail { number: 3 Detail { number: 4 } } }", "a band stands in the report"},
      {"Report R { Detail { number: 3 colour: 1 } }", "control 3, line 1: colour: a detail has no property 'colour'"},
      {"Report R { Box { number: 3 } }", "unknown control kind 'Box'"},
      {"Report R { Detail { at: 0 0 10 10 } }", "a control needs a number"},
      {"Report R { Header { number: 1 } Header { number: 2 } }", "a report has one header"},
      {"Report R { Detail { number: 3 String { number: 4 font: Arial big } } }", "'big' is not a font size"},
      {"Report R { Detail { number: 3 String { number: 4 attributes: bold } } }", "unknown attribute 'bold'"},
      {"Report R { size: 3 }", "a report has no property 'size'"},
      {"Window W { }", "expected a block 'Report NAME {'"},
      {"Report R { Detail { number: 3 }", "is not closed"},
      {"Report R { } Report R { }", "the report is defined twice"},
  };
  for (const Case& c : cases) {
    try {
      LoadReportDefinitions("test$module", c.text);
      // Reached only when the loader threw nothing. It does not end the loop, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const ReportDefinitionError& error) {
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << "got \"" << error.what() << "\", expected it to say \"" << c.message << "\"";
      // The module is carried separately from the message, so it is checked on its own.
      EXPECT_EQ(error.Module(), "test$module");
    }
  }
  // An unknown report in a known module and an unknown module both throw the same type, so a
  // caller needs only one handler.
  EXPECT_THROW(FindReportDefinition(kModule, "P99$REPORT"), ReportDefinitionError);
  EXPECT_THROW(FindReportDefinition("q4spooler$nosuchmodule", "P10$REPORT"), ReportDefinitionError);
}

// Style words are added as bits to the weight: bold italic is 700 with 0x1000, and underline and
// strikeout add 0x2000 and 0x4000 to the 400. A colour is written red, green, blue but stored with
// blue in the highest of three bytes, so 0 0 255 becomes 0xFF0000.
TEST(ReportDefinitions, FontsTakeFractionalSizesAndStyleWords) {
  const std::vector<ReportDefinition> reports = LoadReportDefinitions(
      "test$module",
      "Report R { font: \"DKM Base\" 7.5 bold italic  color: 0 0 255  attributes: landscape\n"
      "  Detail { number: 3  String { number: 4  font: Arial 12 400 underline strikeout  attributes: hidden transparent } } }");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].font, (FontSpec{"DKM Base", 7.5, 700 | 0x1000, 0xFF0000}));
  EXPECT_TRUE(reports[0].landscape);
  // The string nested in the detail band is an entry of its own after the band, linked to it only
  // by its parent number 3.
  ASSERT_EQ(reports[0].controls.size(), 2u);
  EXPECT_EQ(reports[0].controls[1].font.style, 400 | 0x2000 | 0x4000);
  EXPECT_TRUE(reports[0].controls[1].hidden);
  EXPECT_TRUE(reports[0].controls[1].transparent);
  EXPECT_EQ(reports[0].controls[1].parent, 3);
}

}  // namespace
}  // namespace report_tests
