// Where a job's text lands on its pages, read back from the PDF with pdftotext -bbox (points;
// 1000 thousandths of an inch are 72 points): plain text at ten characters per inch, small and
// expanded elements at their laid-out x and pitch, the scale, the margins moving the bands, the
// pages on the printer's paper with the layout from the paper table at its own positions, and
// the layout's paper when the printer's is not known.
#include <gtest/gtest.h>

#include <string>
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

TEST_F(PagePlacementTest, StandInFacesAdvanceAtTheLayoutsPitch) {
  // The default faces are not installed: their stand-in is set to each element's pitch, its
  // width over its characters. Letters at every second column show each glyph's start.
  engine::SetRecord set = PlainSettings();
  set.EXPANDEDCPI = Decimal(6);  // 166.5 a character, where 24 points of the stand-in give 200
  const std::vector<Word> words = PrintedWords(set, {
      // AB 600; small, 17 characters: 999, pitch 58.76 (the stand-in's own is 62.5); XY from
      // 1599, 200; expanded, 6 characters: INT(120 / 6 / 12 x 6 x 100) = 999; Z from 2798.
      "AB    ^S+A B C D E F G H I^S-XY^E+P Q R ^E-Z",
      // A solid small run of 17 ends where the next element starts.
      "^S+ABCDEFGHIJKLMNOPQ^S-NEXT",
  });
  const struct {
    const char* letters;
    double x, pitch;  // mils
  } runs[] = {{"ABCDEFGHI", 600, 999.0 / 17}, {"PQR", 1799, 999.0 / 6}};
  for (const auto& run : runs) {
    for (int i = 0; run.letters[i] != '\0'; ++i) {
      const std::string letter(1, run.letters[i]);
      const double expected = Points(run.x + 2 * i * run.pitch);
      EXPECT_NEAR(Find(words, letter).xMin, expected, 0.25)
          << letter << ": got " << Find(words, letter).xMin << ", expected " << expected;
    }
  }
  const struct {
    const char* last;  // the last glyph of an element
    const char* next;  // the element after it
    double nextX;      // mils
  } joins[] = {{"I", "XY", 1599}, {"R", "Z", 2798}, {"ABCDEFGHIJKLMNOPQ", "NEXT", 999}};
  for (const auto& join : joins) {
    EXPECT_NEAR(Find(words, join.next).xMin, Points(join.nextX), 0.25) << join.next;
    EXPECT_LE(Find(words, join.last).xMax, Find(words, join.next).xMin + 0.1)
        << join.last << " runs into " << join.next;
  }
  EXPECT_NEAR(Find(words, "ABCDEFGHIJKLMNOPQ").xMax, Points(999), 0.25);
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

// The paper table with the rows the cases below use.
void FillPaperTable() {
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
}

std::vector<std::string> NumberedLines(int count) {
  std::vector<std::string> lines;
  for (int line = 1; line <= count; ++line) lines.push_back(NumberedLine(line));
  return lines;
}

TEST_F(PagePlacementTest, PagesTakeThePrintersPaperWithTheLayoutAtItsOwnPositions) {
  FillPaperTable();
  const struct {
    const char* name;
    const std::string& media;  // the paper in the printer
    std::int32_t paperType;    // the paper the layout is made for
    std::uint8_t orientation;
    double width, height;  // the page, points
    int lastOnFirstPage;   // (11208 - D - T) / 167 bands
    int firstCut;          // the first band wholly below the paper's edge; 0 for none
    int footerTop;         // 11208 - D, mils from the paper's top; 0 where it is cut off
  } cases[] = {
      {"Letter layout on A4 paper", kA4Media, 1, 0, 595, 842, 56, 0, 10516},
      {"A4 layout on Letter paper", kLetterMedia, 9, 0, 612, 792, 61, 60, 0},
      {"A4 landscape on A4 paper", kA4Media, 9, 1, 842, 595, 40, 0, 7783},
      {"Letter landscape on A4 paper", kA4Media, 1, 1, 842, 595, 42, 0, 8016},
  };
  std::int32_t recordId = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    PrintersHold(c.media);
    engine::SetRecord set = PlainSettings(++recordId);
    set.PAPERTYPE = c.paperType;
    set.ORIENTATION = c.orientation;
    set.LEFTMARGIN = 500;
    set.TOPMARGIN = 1000;
    const std::vector<Word> words = PrintedWords(set, NumberedLines(90));
    ASSERT_EQ(backend->Delivered().size(), 1u);
    const auto [width, height] = report_tests::PdfPageSize(backend->Delivered().back().path);
    EXPECT_NEAR(width, c.width, 1.0);
    EXPECT_NEAR(height, c.height, 1.0);

    // Measured from the paper's corner, not fitted to it: the first band at L and 167 + T.
    const Word& first = Find(words, NumberedLine(1));
    EXPECT_NEAR(first.xMin, Points(500), kTolerance);
    EXPECT_GT(first.yMin, Points(1167) - 1.5);
    EXPECT_LT(first.yMax, Points(1167 + 167) + 1.5);
    if (c.firstCut == 0) {
      EXPECT_EQ(Find(words, NumberedLine(c.lastOnFirstPage)).page, 1);
    } else {
      EXPECT_EQ(Find(words, NumberedLine(c.firstCut - 2)).page, 1);
      for (int line = c.firstCut; line <= c.lastOnFirstPage; ++line) {
        EXPECT_EQ(FindWord(words, NumberedLine(line)), nullptr) << NumberedLine(line) << " lies below the paper";
      }
    }
    EXPECT_EQ(Find(words, NumberedLine(c.lastOnFirstPage + 1)).page, 2);
    if (c.footerTop == 0) {
      EXPECT_EQ(FindWord(words, "..."), nullptr) << "the page footer lies below the paper";
    } else {
      EXPECT_GT(Find(words, "...").yMin, Points(c.footerTop - 5) - 1.5);
      EXPECT_LT(Find(words, "...").yMax, Points(c.footerTop - 5 + 166) + 1.5);
    }
    PrintersHold(kA4Media);
  }
}

TEST_F(PagePlacementTest, WithoutThePrintersPaperThePaperTableSizesThePage) {
  FillPaperTable();
  // The printing system does not say which paper the printer holds: the layout's paper it is.
  PrintersHold("");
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
  std::int32_t recordId = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SetRecord set = PlainSettings(++recordId);
    set.PAPERTYPE = c.paperType;
    set.ORIENTATION = c.orientation;
    set.PAPERWIDTH = c.customWidth;
    set.PAPERHEIGHT = c.customHeight;
    const std::vector<Word> words = PrintedWords(set, NumberedLines(90));
    ASSERT_FALSE(backend->Delivered().empty());
    const auto [width, height] = report_tests::PdfPageSize(backend->Delivered().back().path);
    EXPECT_NEAR(width, Points(c.width), 1.0);
    EXPECT_NEAR(height, Points(c.height), 1.0);
    EXPECT_EQ(Find(words, NumberedLine(c.linesOnFirstPage)).page, 1);
    EXPECT_EQ(Find(words, NumberedLine(c.linesOnFirstPage + 1)).page, 2);
  }
}

}  // namespace
}  // namespace jobprinter_test
