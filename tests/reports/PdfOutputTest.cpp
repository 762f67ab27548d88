// What the printer receives: a PDF whose text reads back in order, at the positions set, in a
// monospaced face for the missing printer faces (at the pitch of a fixed-pitch text), with the
// report's title and page size.
#include <algorithm>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "ReportTestSupport.h"
#include "platform/reports/Report.h"

namespace report_tests {
namespace {

using platform::reports::kReportItself;
using platform::reports::Property;
using platform::reports::Report;
using platform::reports::Status;

// Prints reports into a capture that takes the printer's place, then reads the delivered PDF back
// and checks its text, coordinates, title and page size. Most tests hand a callable to Document,
// which opens a report on the fixture's capture, runs the callable, closes the report and returns
// the PDF. Tests that need another target or several reports call Open, print and Close
// themselves. Reports measure in thousandths of an inch and PDF words in points, so expected
// positions go through the factor below: 500 thousandths become 36 points.
constexpr double kPointsPerThousandth = 72.0 / 1000.0;

// Records a failed status with its message but lets the caller carry on, so a report is still
// closed after a failed print.
void ExpectOk(const Status& status) { EXPECT_TRUE(status.IsOk()) << status.Message(); }

class PdfOutput : public ::testing::Test {
 protected:
  // googletest does not run a test's body when SetUp fails fatally or skips, so no test here
  // starts reading a PDF without passing this check.
  void SetUp() override { RequirePoppler(); }

  // Prints with `print` and returns the one document delivered.
  template <typename Print>
  std::string Document(Print print, Report* given = nullptr) {
    // Built even when the caller passes its own report. A caller passes one to set properties
    // before Open, which a callable cannot do because it runs after Open.
    Report own(JobShapedReport());
    Report& report = given != nullptr ? *given : own;
    Status opened = report.Open(capture_.Target());
    EXPECT_TRUE(opened.IsOk()) << opened.Message();
    // An ASSERT that fails inside the callable leaves only the callable, so the report is still
    // closed and the document count still checked.
    print(report);
    ExpectOk(report.Close());
    // An ASSERT cannot be used here because it returns without a value. The count is only
    // expected, and the next line returns an empty string rather than calling back() on an empty
    // list.
    EXPECT_EQ(capture_.Documents().size(), 1u);
    return capture_.Documents().empty() ? std::string() : capture_.Documents().back();
  }

  // googletest builds a new fixture for each test, so every test starts with its own capture.
  // Document expects exactly one delivered document and so suits one call per test.
  PdfCapture capture_;
};

// Lines are 167 thousandths high and 67 of them fit on a page, so 100 lines give 67 on page 1 and
// 33 on page 2.
TEST_F(PdfOutput, LinesReadBackInOrderAcrossPages) {
  const std::string pdf = Document([](Report& report) { PrintLines(report, 100, NumberedLine); });
  ASSERT_EQ(PdfPages(pdf), 2);
  const std::string first = PdfText(pdf, 1);
  const std::string second = PdfText(pdf, 2);
  std::size_t at = 0;
  for (int line = 1; line <= 100; ++line) {
    const std::string& page = line <= 67 ? first : second;
    // The offset belongs to the text of page 1, so the search starts again at the beginning of
    // page 2.
    if (line == 68) at = 0;
    const std::size_t found = page.find(NumberedLine(line), at);
    ASSERT_NE(found, std::string::npos) << NumberedLine(line) << " is missing or out of order on its page";
    // The next search starts at this match. A line printed too early lies before that point and is
    // reported as missing or out of order.
    at = found;
  }
  EXPECT_EQ(first.find(NumberedLine(68)), std::string::npos) << "line 68 belongs on page 2";
}

// At 67 lines a page, 140 lines fill two pages and leave 6 for the third, so the footer is also
// checked on a page that is only partly filled.
TEST_F(PdfOutput, HeaderAndFooterAreOnEveryPage) {
  const std::string pdf = Document([](Report& report) { PrintLines(report, 140, NumberedLine); });
  ASSERT_EQ(PdfPages(pdf), 3);
  for (int page = 1; page <= 3; ++page) {
    // Splits the page's text at line feeds and drops form feeds, so that a page break character
    // cannot become part of a line. Text after the last line feed is not kept.
    const std::vector<std::string> lines = [&] {
      std::vector<std::string> result;
      std::string text = PdfText(pdf, page), line;
      for (char c : text) {
        if (c == '\n') {
          result.push_back(line);
          line.clear();
        } else if (c != '\f') {
          line += c;
        }
      }
      return result;
    }();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines.front().find(".."), 0u) << "page " << page << " starts with " << lines.front();
    std::string last;
    for (const std::string& line : lines) {
      // Overwritten by each line that is not blank, so after the loop it holds the lowest printed
      // line even when the text ends in empty lines.
      if (line.find_first_not_of(' ') != std::string::npos) last = line;
    }
    EXPECT_EQ(last.find("..."), 0u) << "page " << page << " ends with " << last;
  }
}

// Positions add up from the page to the control: the band's x of 500 plus a control's x of 1000
// gives 1500 thousandths, or 108 points. Printing the same band twice shows that the y position
// moves on by the height of the band.
TEST_F(PdfOutput, ControlsStandWhereTheirPositionsSayIn72PointsPerInch) {
  const std::string pdf = Document([](Report& report) {
    ASSERT_TRUE(report.Set(kReportItself, Property::kYpos, 1167));  // a top margin of 1000
    ASSERT_TRUE(report.Set(kDetail, Property::kXpos, 500));         // a left margin of 500
    ASSERT_TRUE(report.CreateControl(101, ControlKind::kString, kDetail));
    ASSERT_TRUE(report.CreateControl(102, ControlKind::kString, kDetail));
    for (int control : {101, 102}) {
      // The size matters to the expected right edge: this face is drawn at 100 thousandths a
      // character at 12 points, so the six letters of "Second" take 600.
      ASSERT_TRUE(report.Set(control, Property::kFontName, "DKM Base"));
      ASSERT_TRUE(report.Set(control, Property::kFontSize, 12));
      ASSERT_TRUE(report.Set(control, Property::kHeight, 166));
    }
    ASSERT_TRUE(report.Set(101, Property::kText, "First"));
    ASSERT_TRUE(report.Set(101, Property::kWidth, 500));
    ASSERT_TRUE(report.Set(102, Property::kText, "Second"));
    ASSERT_TRUE(report.Set(102, Property::kXpos, 1000));
    ASSERT_TRUE(report.Set(102, Property::kWidth, 600));
    // Takes the first and last number of a range. Without this call neither text would print,
    // because controls are created hidden.
    report.UnhideControls(101, 102);
    ExpectOk(report.Print(kDetail));
    ExpectOk(report.Print(kDetail));
  });
  const std::vector<Word> words = PdfWords(pdf);
  // These point into the vector of words above, which must stay alive and unchanged while they are
  // used.
  std::vector<const Word*> firsts, seconds;
  for (const Word& word : words) {
    if (word.text == "First") firsts.push_back(&word);
    if (word.text == "Second") seconds.push_back(&word);
  }
  // Both bands must have been found before the elements are indexed below.
  ASSERT_EQ(firsts.size(), 2u);
  ASSERT_EQ(seconds.size(), 2u);
  EXPECT_NEAR(firsts[0]->xMin, 500 * kPointsPerThousandth, 0.05);
  EXPECT_NEAR(seconds[0]->xMin, 1500 * kPointsPerThousandth, 0.05) << "1000 thousandths are 72 points";
  // Twelve points at 100 thousandths a character: "Second" ends 600 further on.
  EXPECT_NEAR(seconds[0]->xMax, 2100 * kPointsPerThousandth, 0.1);
  // The second band lies 167 thousandths below the first.
  EXPECT_NEAR(firsts[1]->yMin - firsts[0]->yMin, 167 * kPointsPerThousandth, 0.05);
  // Text is centred in its 166-high rectangle, which starts at 1167 on the page.
  const double centre = (firsts[0]->yMin + firsts[0]->yMax) / 2;
  // The middle of the rectangle is 1250 thousandths down, or 90 points. The tolerance is wider
  // than for x because the word's box need not be centred exactly on its rectangle.
  EXPECT_NEAR(centre, (1167 + 83) * kPointsPerThousandth, 2.0);
}

TEST_F(PdfOutput, JobsPrintOnTheirOwnThreads) {
  // Jobs run on runtime threads, not on Qt's: two reports print at once, each on its thread.
  PdfCapture first, second;
  // Builds, prints and closes the report entirely on the calling thread. A failed ASSERT ends only
  // this callable and not the test, so the main thread checks the delivered documents again after
  // the joins.
  auto job = [](PdfCapture& capture, const char* word) {
    Report report(JobShapedReport());
    ASSERT_TRUE(report.Open(capture.Target()).IsOk());
    ASSERT_NO_FATAL_FAILURE(PrintLines(report, 150, [word](int line) { return word + std::to_string(line); }));
    ASSERT_TRUE(report.Close().IsOk());
  };
  // std::thread copies its arguments, so std::ref is needed for the job to fill the capture that
  // the test reads later.
  std::thread a(job, std::ref(first), "Alpha");
  std::thread b(job, std::ref(second), "Beta");
  // Both joins come before the captures are read. They make the jobs' writes visible here, and a
  // std::thread destroyed while still joinable would end the program.
  a.join();
  b.join();
  ASSERT_EQ(first.Documents().size(), 1u);
  ASSERT_EQ(second.Documents().size(), 1u);
  EXPECT_EQ(PdfPages(first.Documents()[0]), 3);
  EXPECT_NE(PdfText(first.Documents()[0], 3).find("Alpha150"), std::string::npos);
  EXPECT_NE(PdfText(second.Documents()[0], 3).find("Beta150"), std::string::npos);
}

// Opens the report itself, since Document has no way to pass a scale. The 50 given to Target is a
// percentage that applies to positions and line spacing alike.
TEST_F(PdfOutput, ThePrintersScaleShrinksTheDrawing) {
  PdfCapture capture;
  Report report(JobShapedReport());
  ASSERT_TRUE(report.Open(capture.Target(50)).IsOk());
  ASSERT_TRUE(report.Set(kDetail, Property::kXpos, 1000));
  ASSERT_NO_FATAL_FAILURE(PrintLines(report, 2, NumberedLine));
  ExpectOk(report.Close());
  ASSERT_EQ(capture.Documents().size(), 1u);
  const std::vector<Word> words = PdfWords(capture.Documents()[0]);
  const Word* first = FindWord(words, NumberedLine(1));
  const Word* second = FindWord(words, NumberedLine(2));
  // Both pointers are dereferenced below, so a line that was not found has to stop the test here.
  ASSERT_TRUE(first && second);
  EXPECT_NEAR(first->xMin, 500 * kPointsPerThousandth, 0.05) << "x 1000 at 50 %";
  // The band height of 167 is halved to 83.5 thousandths, about 6 points.
  EXPECT_NEAR(second->yMin - first->yMin, 83.5 * kPointsPerThousandth, 0.05);
}

// In a proportional face ten "i" would end far to the left of ten "W". At 100 thousandths a
// character both end at 1000, which is 72 points.
TEST_F(PdfOutput, MissingPrinterFacesKeepTheirColumns) {
  // Ten narrow and ten wide letters in each of the three printer faces end at the same x.
  const std::string pdf = Document([](Report& report) {
    int control = 101;
    for (const char* face : {"DKM Base", "DKM Double Height", "DKM Half Height"}) {
      for (const char* text : {"iiiiiiiiii", "WWWWWWWWWW"}) {
        ASSERT_TRUE(report.CreateControl(control, ControlKind::kString, kDetail));
        ASSERT_TRUE(report.Set(control, Property::kFontName, face));
        ASSERT_TRUE(report.Set(control, Property::kFontSize, 12));
        ASSERT_TRUE(report.Set(control, Property::kText, text));
        ASSERT_TRUE(report.Set(control, Property::kWidth, 1000));
        ASSERT_TRUE(report.Set(control, Property::kHeight, 166));
        report.UnhideControls(control, control);
        ExpectOk(report.Print(kDetail));
        // Every text starts at x 0 in the same band. If the control stayed, its text would print
        // again with the next one.
        report.DestroyControls(control, control);
        ++control;
      }
    }
  });
  int seen = 0;
  for (const Word& word : PdfWords(pdf)) {
    // Passes over the other words on the page, such as the dots of the header and footer.
    if (word.text != "iiiiiiiiii" && word.text != "WWWWWWWWWW") continue;
    ++seen;
    EXPECT_NEAR(word.xMin, 0, 0.05) << word.text;
    EXPECT_NEAR(word.xMax, 1000 * kPointsPerThousandth, 0.1) << word.text << ": got " << word.xMax << ", expected 72";
  }
  // Three faces with two texts each. Without this count the test would also pass if no text was
  // found at all.
  EXPECT_EQ(seen, 6);
}

// The pitch is the control's width divided by the number of characters: 1500 / 10 = 150. Five
// letters followed by five blanks therefore end at 5 * 150 = 750, while a text drawn at its own
// advance ends at 10 * 100 = 1000.
TEST_F(PdfOutput, FixedPitchTextsInAStandInFaceSpreadOverTheirWidth) {
  // 12 points of a monospaced face advance 100 a character. Each text is 1500 wide.
  const struct {
    const char* face;
    bool fixedPitch;
    const char* text;  // the control's text; trailing blanks count as characters
    double end;        // where the last glyph ends, thousandths of an inch
  } cases[] = {
      {"DKM Base", true, "WWWWWWWWWW", 1500},
      {"DKM Half Height", true, "WWWWW     ", 750},  // 10 characters: 150 each
      {"DKM Base", false, "WWWWWWWWWW", 1000},      // not laid out at a pitch: its own advance
      {"Courier New", true, "WWWWWWWWWW", 1000},    // installed as its twin: drawn as it is
  };
  const std::string pdf = Document([&cases](Report& report) {
    int control = 101;
    for (const auto& c : cases) {
      ASSERT_TRUE(report.CreateControl(control, ControlKind::kString, kDetail));
      ASSERT_TRUE(report.Set(control, Property::kFontName, c.face));
      ASSERT_TRUE(report.Set(control, Property::kFontSize, 12));
      ASSERT_TRUE(report.Set(control, Property::kText, c.text));
      ASSERT_TRUE(report.Set(control, Property::kWidth, 1500));
      ASSERT_TRUE(report.Set(control, Property::kHeight, 166));
      ASSERT_TRUE(report.Set(control, Property::kFixedPitch, c.fixedPitch ? 1 : 0));
      report.UnhideControls(control, control);
      ExpectOk(report.Print(kDetail));
      // Leaves the band empty for the next case, so each printed band holds one text and the words
      // come back in the order of the table.
      report.DestroyControls(control, control);
      ++control;
    }
  });
  const std::vector<Word> words = PdfWords(pdf);
  std::vector<const Word*> runs;
  for (const Word& word : words) {
    // Each case's text contains a W and the header and footer do not, so this picks out the texts
    // under test whatever their length.
    if (word.text.find('W') != std::string::npos) runs.push_back(&word);
  }
  // Runs and cases are paired by index below. A text that was split into several words, or lost,
  // would shift the pairs, so the counts must agree first.
  ASSERT_EQ(runs.size(), std::size(cases));
  for (std::size_t i = 0; i < runs.size(); ++i) {
    EXPECT_NEAR(runs[i]->xMin, 0, 0.05) << cases[i].face;
    EXPECT_NEAR(runs[i]->xMax, cases[i].end * kPointsPerThousandth, 0.1)
        << cases[i].face << (cases[i].fixedPitch ? ", fixed pitch" : "") << ": got " << runs[i]->xMax
        << ", expected " << cases[i].end * kPointsPerThousandth;
  }
}

// Prints the band three times: with the control hidden, shown and destroyed. Only the second may
// leave text, so "Shown" must occur exactly once.
TEST_F(PdfOutput, HiddenAndDestroyedControlsDoNotPrint) {
  const std::string pdf = Document([](Report& report) {
    ASSERT_TRUE(report.CreateControl(101, ControlKind::kString, kDetail));
    ASSERT_TRUE(report.Set(101, Property::kText, "Hidden"));
    ASSERT_TRUE(report.Set(101, Property::kWidth, 2000));
    ASSERT_TRUE(report.Set(101, Property::kHeight, 166));
    ExpectOk(report.Print(kDetail));  // created controls stay hidden until shown
    report.UnhideControls(101, 101);
    ASSERT_TRUE(report.Set(101, Property::kText, "Shown"));
    ExpectOk(report.Print(kDetail));
    report.DestroyControls(101, 131);  // 102 to 131 do not exist and are passed over
    ExpectOk(report.Print(kDetail));
    EXPECT_FALSE(report.Exists(101));
  });
  const std::string text = PdfText(pdf);
  EXPECT_EQ(text.find("Hidden"), std::string::npos);
  // Guards the check above, which an empty text would also pass.
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n') > 0, true);
  const std::vector<Word> words = PdfWords(pdf);
  ASSERT_NE(FindWord(words, "Shown"), nullptr);
  EXPECT_EQ(std::count_if(words.begin(), words.end(), [](const Word& w) { return w.text == "Shown"; }), 1);
}

// Bytes go in as Windows-1252, where 0xE9 is é and 0x80 is €, and are compared with UTF-8 text.
// The title is checked both in the PDF's own information and as handed to the capture.
TEST_F(PdfOutput, TextIsWindows1252AndTheTitleNamesTheDocument) {
  Report report(JobShapedReport());
  // Set before Document opens the report. The space after the 5-digit-free escape matters in
  // neither string's value but ends the hex escape, which otherwise takes in every hex digit that
  // follows.
  ASSERT_TRUE(report.Set(kReportItself, Property::kText, "Caf\xE9 Invoice 42"));
  const std::string pdf = Document([](Report& r) { PrintLines(r, 1, [](int) { return std::string("Price \x80 5"); }); },
                                   &report);
  EXPECT_NE(PdfText(pdf).find("Price € 5"), std::string::npos) << PdfText(pdf);
  EXPECT_TRUE(std::regex_search(PdfInfo(pdf), std::regex("Title: +Café Invoice 42\n"))) << PdfInfo(pdf);
  ASSERT_EQ(capture_.Titles().size(), 1u);
  EXPECT_EQ(capture_.Titles()[0], "Café Invoice 42");
}

// Thousandths times 0.072 give points: 8267 x 11692 becomes 595.2 x 841.8, reported as 595 x 842.
// When the paper is known its size wins over the form's, so an A4 form on 8500 x 11000 paper gives
// 612 x 792. Paper is given in portrait and its sides are swapped for landscape, while a landscape
// form is already given as wide as it prints.
TEST_F(PdfOutput, PageSizeIsThePapersOrWithoutOneTheFormsTurnedForLandscape) {
  struct Case {
    int width, height;            // the form
    int paperWidth, paperHeight;  // the printer's, portrait; 0 when not known
    bool landscape;
    const char* size;
  };
  // Qt keeps page sizes in whole points, and takes a size within a point of a standard paper
  // for that paper.
  for (const Case c : {Case{8267, 11692, 0, 0, false, "595 x 842"}, Case{11692, 8267, 0, 0, true, "842 x 595"},
                       Case{8500, 11000, 0, 0, false, "612 x 792"}, Case{5905, 7874, 0, 0, false, "425 x 567"},
                       Case{8500, 11000, 8268, 11693, false, "595 x 842"},
                       Case{11000, 8500, 8268, 11693, true, "842 x 595"},
                       Case{8267, 11692, 8500, 11000, false, "612 x 792"}}) {
    PdfCapture capture;
    Report report(JobShapedReport());
    ASSERT_TRUE(report.Set(kForm, Property::kWidth, c.width));
    ASSERT_TRUE(report.Set(kForm, Property::kHeight, c.height));
    ASSERT_TRUE(report.Set(kReportItself, Property::kLandscape, c.landscape ? 1 : 0));
    platform::reports::PrintTarget target = capture.Target();
    // Zero in both fields means that the paper is not known, and the page then takes the size of
    // the form.
    target.paperWidth = c.paperWidth;
    target.paperHeight = c.paperHeight;
    ExpectOk(report.Open(target));
    ASSERT_NO_FATAL_FAILURE(PrintLines(report, 1, NumberedLine));
    ExpectOk(report.Close());
    ASSERT_EQ(capture.Documents().size(), 1u);
    const std::string info = PdfInfo(capture.Documents()[0]);
    EXPECT_TRUE(std::regex_search(info, std::regex(std::string("Page size: +") + c.size + " pts")))
        << c.width << " x " << c.height << " on paper " << c.paperWidth << " x " << c.paperHeight << ": got "
        << info.substr(info.find("Page size:"), 40) << ", expected " << c.size;
  }
}

}  // namespace
}  // namespace report_tests
