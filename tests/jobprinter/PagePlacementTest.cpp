// Where a job's text lands on its pages, read back from the PDF with pdftotext -bbox (points;
// 1000 thousandths of an inch are 72 points): plain text at ten characters per inch, small and
// expanded elements at their laid-out x, the scale, the margins moving the bands, and the page
// sizes from the paper table.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "jobprinter/JobPrinterFixture.h"

namespace jobprinter_test {
namespace {

using report_tests::FindWord;
using report_tests::NumberedLine;
using report_tests::PdfWords;
using report_tests::Word;

constexpr double kPointsPerMil = 72.0 / 1000.0;
constexpr double kTolerance = 0.75;  // points

double Points(double mils) { return mils * kPointsPerMil; }

class PagePlacementTest : public JobPrinterTest {
 protected:
  // Prints `lines` with `set` and returns the words of its document.
  std::vector<Word> PrintedWords(const engine::SetRecord& set, const std::vector<std::string>& lines) {
    SaveSpooler(set);
    if (HasFatalFailure()) return {};
    RunJob(WriteJob("PLACE.TXT", JobLines(lines)), set.RECORDIDLINK);
    if (HasFatalFailure() || backend->Delivered().empty()) return {};
    return PdfWords(backend->Delivered().back().path);
  }

  static const Word& Find(const std::vector<Word>& words, const std::string& text) {
    static const Word missing{"(missing)", -1000, -1000, -1000, -1000, 0};
    const Word* word = FindWord(words, text);
    EXPECT_NE(word, nullptr) << "no word " << text << " in the document";
    return word != nullptr ? *word : missing;
  }
};

TEST_F(PagePlacementTest, PlainTextStandsAtTenCharactersPerInchOneBandBelowTheOther) {
  const std::vector<Word> words =
      PrintedWords(PlainSettings(), {"AAAA      BBBB      CCCC", "DDDD"});
  // Columns 1, 11 and 21: one inch apart.
  EXPECT_NEAR(Find(words, "AAAA").xMin, 0, kTolerance);
  EXPECT_NEAR(Find(words, "BBBB").xMin, 72, kTolerance);
  EXPECT_NEAR(Find(words, "CCCC").xMin, 144, kTolerance);
  // The next line one band (167) lower; the first band starts at the detail area's top (167).
  // A glyph box reaches a little past its control's top, so the band is checked loosely.
  EXPECT_NEAR(Find(words, "DDDD").yMin - Find(words, "AAAA").yMin, Points(167), kTolerance);
  EXPECT_GT(Find(words, "AAAA").yMin, Points(167) - 1.5);
  EXPECT_LT(Find(words, "AAAA").yMax, Points(167 + 167) + 1.5);

  engine::SetRecord half = PlainSettings(2);
  half.PERCENT = 50;
  const std::vector<Word> halved = PrintedWords(half, {"AAAA      BBBB      CCCC"});
  EXPECT_NEAR(Find(halved, "BBBB").xMin, 36, kTolerance) << "the scale is drawn into the page";
}

TEST_F(PagePlacementTest, SmallAndExpandedElementsStandWhereTheLayoutPutsThem) {
  const std::vector<Word> words = PrintedWords(PlainSettings(), {
      // AB: 6 columns (600); CDEF small: INT(120 / 17 / 12 x 8 x 100) = 470; GH from 1070.
      "AB    ^S+CDEF    ^S-GH",
      // EX: 600; WIDE expanded: 120 / 5 / 12 x 6 x 100 = 1200; END from 1800.
      "EX    ^E+WIDE  ^E-END",
  });
  EXPECT_NEAR(Find(words, "AB").xMin, 0, kTolerance);
  EXPECT_NEAR(Find(words, "CDEF").xMin, Points(600), kTolerance);
  EXPECT_NEAR(Find(words, "GH").xMin, Points(1070), kTolerance);
  EXPECT_NEAR(Find(words, "EX").xMin, 0, kTolerance);
  EXPECT_NEAR(Find(words, "WIDE").xMin, Points(600), kTolerance);
  EXPECT_NEAR(Find(words, "END").xMin, Points(1800), kTolerance);
  // Small text is smaller and set 30 lower; expanded text is larger and rises 133 above its band.
  EXPECT_LT(Find(words, "CDEF").yMax - Find(words, "CDEF").yMin, Find(words, "AB").yMax - Find(words, "AB").yMin);
  EXPECT_GT(Find(words, "CDEF").yMin, Find(words, "AB").yMin);
  EXPECT_LT(Find(words, "WIDE").yMin, Find(words, "EX").yMin - Points(133) + kTolerance);
}

TEST_F(PagePlacementTest, MarginsMoveTheBandsAndShortenTheDetailArea) {
  std::vector<std::string> lines = {"FIRST    SECOND"};
  for (int line = 2; line <= 60; ++line) lines.push_back(NumberedLine(line));
  // Without a top margin the page header's ".." (at -5 in its band) would lie above the page.
  engine::SetRecord base = PlainSettings();
  base.TOPMARGIN = 200;
  const std::vector<Word> plain = PrintedWords(base, lines);

  engine::SetRecord margins = PlainSettings(2);
  margins.LEFTMARGIN = 500;
  margins.RIGHTMARGIN = 300;
  margins.TOPMARGIN = 1200;
  margins.BOTTOMMARGIN = 500;
  const std::vector<Word> moved = PrintedWords(margins, lines);

  // Detail bands: right by L, down by T.
  for (const char* text : {"FIRST", "SECOND"}) {
    EXPECT_NEAR(Find(moved, text).xMin - Find(plain, text).xMin, Points(500), kTolerance) << text;
    EXPECT_NEAR(Find(moved, text).yMin - Find(plain, text).yMin, Points(1000), kTolerance) << text;
  }
  // The page header ("..") moves with L and T, the page footer ("...") up by B.
  EXPECT_NEAR(Find(moved, "..").xMin - Find(plain, "..").xMin, Points(500), kTolerance);
  EXPECT_NEAR(Find(moved, "..").yMin - Find(plain, "..").yMin, Points(1000), kTolerance);
  EXPECT_NEAR(Find(moved, "...").yMin - Find(plain, "...").yMin, -Points(500), kTolerance);
  // 11208 - (1200 + 500) holds 56 bands of 167: lines 57 to 60 go to page 2.
  EXPECT_EQ(Find(moved, NumberedLine(56)).page, 1);
  EXPECT_EQ(Find(moved, NumberedLine(57)).page, 2);
  EXPECT_EQ(Find(plain, NumberedLine(60)).page, 1);
}

// The page's size in points from pdfinfo.
std::pair<double, double> PageSize(const std::string& pdf) {
  const std::string info = report_tests::PdfInfo(pdf);
  std::smatch match;
  if (!std::regex_search(info, match, std::regex("Page size:\\s+([0-9.]+) x ([0-9.]+)"))) return {0, 0};
  return {std::stod(match[1]), std::stod(match[2])};
}

TEST_F(PagePlacementTest, ThePaperTableSizesThePage) {
  ASSERT_EQ(engine::PAP.Create(), 0);
  ASSERT_EQ(engine::PAP.Open(), 0);
  const struct {
    std::int32_t type;
    const char* name;
    std::int32_t width, height;
  } rows[] = {{1, "Letter", 2159, 2794}, {5, "Legal", 2159, 3556}, {9, "A4", 2100, 2970}, {256, "Custom", 0, 0}};
  for (const auto& row : rows) {
    engine::PAP.ClearBuffer();
    engine::PAP.Record().PAPERTYPE = row.type;
    engine::PAP.Record().PAPERNAME = row.name;
    engine::PAP.Record().WIDTH = row.width;
    engine::PAP.Record().HEIGHT = row.height;
    ASSERT_EQ(engine::PAP.Add(), 0);
  }
  engine::PAP.Close();

  const struct {
    const char* name;
    std::int32_t paperType;
    std::uint8_t orientation;
    std::int32_t customWidth, customHeight;
    double width, height;  // mils
    int linesOnFirstPage;  // detail area height / 167
  } cases[] = {
      {"A4 portrait", 9, 0, 0, 0, 8267, 11692, 67},
      {"A4 landscape", 9, 1, 0, 0, 11692, 8267, 46},
      {"Letter", 1, 0, 0, 0, 8500, 11000, 62},
      {"Legal", 5, 0, 0, 0, 8500, 14000, 80},
      {"custom 1500 x 2000", 256, 0, 1500, 2000, 5905, 7874, 44},
      {"a paper type the table lacks", 77, 0, 0, 0, 8267, 11692, 67},
  };
  std::vector<std::string> lines;
  for (int line = 1; line <= 90; ++line) lines.push_back(NumberedLine(line));
  std::int32_t recordId = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SetRecord set = PlainSettings(++recordId);
    set.PAPERTYPE = c.paperType;
    set.ORIENTATION = c.orientation;
    set.PAPERWIDTH = c.customWidth;
    set.PAPERHEIGHT = c.customHeight;
    const std::vector<Word> words = PrintedWords(set, lines);
    ASSERT_FALSE(backend->Delivered().empty());
    const auto [width, height] = PageSize(backend->Delivered().back().path);
    EXPECT_NEAR(width, Points(c.width), 1.0);
    EXPECT_NEAR(height, Points(c.height), 1.0);
    EXPECT_EQ(Find(words, NumberedLine(c.linesOnFirstPage)).page, 1);
    EXPECT_EQ(Find(words, NumberedLine(c.linesOnFirstPage + 1)).page, 2);
  }
}

}  // namespace
}  // namespace jobprinter_test
