// The scan of job lines into elements: where escape codes cut a line, what each element holds,
// and how the attribute state carries over from code to code and line to line.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "JobFixtures.h"
#include "engine/job/ScanLine.h"

namespace {

using engine::ElementEntry;
using platform::values::Decimal;
using engine::LineFontState;
using engine::TextAttributes;
using joblogic_test::DefaultJobSettings;
using joblogic_test::kExpandedColour;
using joblogic_test::kNormalColour;
using joblogic_test::kSmallColour;
using joblogic_test::Line;

// Checks how ScanLine cuts a job line at its escape codes and what it stores for the pieces. A
// case scans its lines in order with one attribute state and one font state, then compares the
// queue left by the last line with the expected elements. Since the scan empties the queue for
// each line but not the states, this also shows which codes stay in force. The tests after the
// table cover what it can't express, such as the bytes behind a line, a second job and the last
// font.
struct Expected {
  int length;
  std::string text;  // the element's characters without their trailing blanks
  // The defaults are those of the normal font in DefaultJobSettings, so a case names only what its
  // codes change.
  int style = 400;
  int colour = kNormalColour;
  std::string face = "DKM Base";
};

struct ScanCase {
  std::string name;
  std::vector<std::string> lines;  // scanned in order with one attribute state; the last checked
  std::vector<Expected> elements;
  int pageEndPending = 0;
};

// Puts the whole stored element into the failure trace, so one failed field can be judged together
// with the others.
std::string Describe(const ElementEntry& e) {
  return "#" + std::to_string(e.CONTROLID) + " length " + std::to_string(e.LENGTH) + " \"" +
         std::string(platform::values::Clip(e.CONTENTS.View())) + "\" style " +
         std::to_string(e.FONTSTYLE) + " colour " + std::to_string(e.FONTCOLOR) + " face " +
         e.FONTNAME.Str();
}

const std::vector<ScanCase>& Cases() {
  // A code takes three columns, ESC and two characters, which belong to no element. In the first
  // case 2 + 3 + 2 + 3 = 10 columns are used, so the last element gets 190. Bold replaces the
  // style 400 by 1100, while italic adds 0x1000 and underline 0x2000, so bold italic is 5196.
  // Colours hold red in the lowest byte. An ESC in column 199 or 200 has no room for its code: it
  // ends the text and leaves an empty element with the attributes unchanged.
  static const std::vector<ScanCase> cases = {
      {"CodesSplitTheTextAndTheLastElementRunsToColumn200",
       {"ab^B+cd^B-ef"},
       {{2, "ab"}, {2, "cd", 1100}, {190, "ef"}}},
      {"ACodeInColumnOneStoresNothing", {"^B+Title"}, {{197, "Title", 1100}}},
      {"TwoCodesInARowEncloseAnEmptyElement",
       {"x^B+^I+y"},
       {{1, "x"}, {0, "", 1100}, {193, "y", 1100 + 0x1000}}},
      {"ABlankLineIsOneElementOfOneBlank", {"     "}, {{1, ""}}},
      {"AnEmptyLineIsOneElementOfOneBlank", {""}, {{1, ""}}},
      {"ABlankLineTakesTheAttributesInForce", {"^B+", ""}, {{1, "", 1100}}},
      {"AnOnlyPageEndCodeLeaves197Blanks", {"^FF"}, {{197, ""}}, 1},
      {"CodesAreComparedInUpperCase", {"^b+x^i+y^fF"}, {{1, "x", 1100}, {1, "y", 5196}, {189, "", 5196}},
       1},
      {"AnUnknownCodeOnlySplits", {"ab^ZZcd"}, {{2, "ab"}, {195, "cd"}}},
      {"AnEscapeInACodeColumnIsACodeCharacter", {"a^x^B+b"}, {{1, "a"}, {196, "B+b"}}},
      {"TheSameColourTwiceReturnsToTheFontColour",
       {"^RDa^RDb"},
       {{1, "a", 400, 0xFF}, {193, "b"}}},
      {"AnotherColourReplacesTheFirst",
       {"^RD^BLx^YLy^GRz"},
       {{0, "", 400, 0xFF}, {1, "x", 400, 0xFF0000}, {1, "y", 400, 0xFFFF}, {186, "z", 400, 0x8000}}},
      {"BlackReturnsToTheFontColour", {"^GRa^BKb"}, {{1, "a", 400, 0x8000}, {193, "b"}}},
      {"ExpandedWinsOverSmallAndSmallComesBack",
       {"^S+a^E+b^E-c"},
       {{1, "a", 400, kSmallColour, "DKM Double Height"},
        {1, "b", 400, kExpandedColour, "DKM Half Height"},
        {189, "c", 400, kSmallColour, "DKM Double Height"}}},
      {"CodesStayInForceOnLaterLines", {"^B+^U+a", "b", "c"}, {{200, "c", 1100 + 0x2000}}},
      {"AnEscapeInColumn198StillHasItsCode",
       {std::string(197, 'a') + "^B+"},
       {{197, std::string(197, 'a')}, {0, "", 1100}}},
      {"AnEscapeInColumn199EndsTheLineAndChangesNothing",
       {std::string(198, 'a') + "^B"},
       {{198, std::string(198, 'a')}, {0, ""}}},
      {"AnEscapeInColumn200EndsTheLineAndChangesNothing",
       {std::string(199, 'a') + "^"},
       {{199, std::string(199, 'a')}, {0, ""}}},
      {"ColumnsBeyond200AreNotPartOfTheLine",
       {std::string(199, 'a') + "b^B+"},
       {{200, std::string(199, 'a') + "b"}}},
  };
  return cases;
}

void PrintTo(const ScanCase& c, std::ostream* os) { *os << c.name; }

class ScanLineCases : public ::testing::TestWithParam<ScanCase> {};

TEST_P(ScanLineCases, StoresTheExpectedElements) {
  const ScanCase& c = GetParam();
  const engine::SetRecord set = DefaultJobSettings();
  TextAttributes state;
  LineFontState font;
  // Declared outside the loop on purpose: every scan must replace the elements of the line before
  // it.
  std::vector<ElementEntry> bq;
  for (const std::string& text : c.lines) engine::ScanLine(Line(text), state, set, font, bq);

  // Fatal, because the loop below uses the same index for both lists.
  ASSERT_EQ(bq.size(), c.elements.size()) << "got " << bq.size() << " elements, expected "
                                          << c.elements.size();
  for (std::size_t i = 0; i < bq.size(); ++i) {
    const ElementEntry& got = bq[i];
    const Expected& want = c.elements[i];
    SCOPED_TRACE("element " + std::to_string(i + 1) + ": got " + Describe(got));
    EXPECT_EQ(got.CONTROLID, static_cast<int>(i) + 1);
    EXPECT_EQ(got.LENGTH, want.length);
    // The cases leave out trailing blanks, so the expected text is filled up with blanks to the
    // element's length first.
    EXPECT_EQ(got.CONTENTS.View().substr(0, got.LENGTH), std::string(want.text).append(
                                                             got.LENGTH - want.text.size(), ' '));
    EXPECT_TRUE(got.CONTENTS.View().substr(got.LENGTH).find_first_not_of(' ') == std::string::npos)
        << "the contents beyond the element's length must be blank";
    EXPECT_EQ(got.FONTSTYLE, want.style);
    EXPECT_EQ(got.FONTCOLOR, want.colour);
    EXPECT_EQ(got.FONTNAME.Str(), want.face);
    // The scan stores only this base height and leaves position and width at zero; their values
    // come from the layout step.
    EXPECT_EQ(got.HEIGHT, 166);
    EXPECT_EQ(got.YPOS, 0);
    EXPECT_EQ(got.XPOS, 0);
    EXPECT_EQ(got.WIDTH, 0);
  }
  EXPECT_EQ(state.PageEndPending, c.pageEndPending);
}

INSTANTIATE_TEST_SUITE_P(Lines, ScanLineCases, ::testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

// A line followed in memory by bytes that would complete the code: the scan must not read them.
struct LineWithTail {
  platform::values::FixedString<200> line;
  // Stands directly behind column 200, where a scan that reads a code without checking the line's
  // end would find its missing characters.
  char tail[2];
};
// Holds only if the line type is exactly its 200 characters, without a length field or padding;
// otherwise the test below would prove nothing.
static_assert(sizeof(LineWithTail) == 202, "the tail must follow the line's 200 columns");

// In the first case ESC and B fill columns 199 and 200, and the tail's first '+' would complete
// the code for bold. In the second ESC is in column 200 and the tail supplies both 'B' and '+'.
// Bold staying off shows that the tail was not read.
TEST(ScanLine, AnIncompleteCodeReadsNothingBeyondColumn200) {
  const engine::SetRecord set = DefaultJobSettings();
  struct Case {
    std::string text;
    char tail[2];
  };
  for (const Case& c : {Case{std::string(198, 'a') + "^B", {'+', '+'}},
                        Case{std::string(199, 'a') + "^", {'B', '+'}}}) {
    LineWithTail memory{Line(c.text), {c.tail[0], c.tail[1]}};
    TextAttributes state;
    LineFontState font;
    std::vector<ElementEntry> bq;
    engine::ScanLine(memory.line, state, set, font, bq);
    ASSERT_EQ(bq.size(), 2u);
    EXPECT_EQ(state.BoldOn, 0) << "an ESC in column " << c.text.size() << " changed the state";
    EXPECT_EQ(bq[1].LENGTH, 0);
  }
}

// Attributes live in the TextAttributes object and nowhere else, so a new job gets a clean start
// from a new object. The queue is reused on purpose, to show that it carries nothing over.
TEST(ScanLine, ANewJobStartsRegularAgain) {
  const engine::SetRecord set = DefaultJobSettings();
  std::vector<ElementEntry> bq;
  {
    TextAttributes job;
    LineFontState font;
    engine::ScanLine(Line("^B+^RD^S+bold red small, never switched off"), job, set, font, bq);
    engine::ScanLine(Line("^FF"), job, set, font, bq);
    // The line before held only the page-end code, so the bold found here comes from the first
    // line: a page end does not switch attributes off.
    EXPECT_EQ(bq[0].FONTSTYLE, 1100);
  }
  TextAttributes next;
  LineFontState font;
  engine::ScanLine(Line("plain"), next, set, font, bq);
  ASSERT_EQ(bq.size(), 1u);
  EXPECT_EQ(bq[0].FONTSTYLE, 400);
  EXPECT_EQ(bq[0].FONTCOLOR, kNormalColour);
  EXPECT_EQ(bq[0].FONTNAME.Str(), "DKM Base");
  EXPECT_EQ(next.PageEndPending, 0);
}

// The text and its 30 codes fill 1 + 30 × 3 = 91 columns, which leaves 109 for the last element.
// The scan stores all 31, although the layout places no more than 30.
TEST(ScanLine, ThirtyEscapesAfterColumnOneGiveThirtyOneElements) {
  const engine::SetRecord set = DefaultJobSettings();
  std::string text = "x";
  for (int i = 0; i < 30; ++i) text += "^ZZ";
  TextAttributes state;
  LineFontState font;
  std::vector<ElementEntry> bq;
  engine::ScanLine(Line(text), state, set, font, bq);
  ASSERT_EQ(bq.size(), 31u);
  EXPECT_EQ(bq.back().CONTROLID, 31);
  EXPECT_EQ(bq.back().LENGTH, 200 - 91);
}

TEST(ScanLine, TheLastFontIsThatOfTheLinesLastElement) {
  const engine::SetRecord set = DefaultJobSettings();
  TextAttributes state;
  LineFontState font;
  std::vector<ElementEntry> bq;
  // The last code switches small on, but the font state must follow the font really used, not the
  // latest code.
  engine::ScanLine(Line("a^E+b^S+c"), state, set, font, bq);  // expanded wins to the line end
  EXPECT_EQ(font.CurFontName.Str(), "DKM Half Height");
  EXPECT_EQ(font.CurFontSize.Value(), Decimal(24));
  // Small was remembered while expanded was on, so switching expanded off brings it out without
  // another code.
  engine::ScanLine(Line("^E-small"), state, set, font, bq);
  EXPECT_EQ(font.CurFontName.Str(), "DKM Double Height");
  EXPECT_EQ(font.CurFontSize.Value(), Decimal::Parse("7.5"));
}

// Control characters and bytes above 0x7F are text like any other; only ESC starts a code. A line
// that is not blank and has no code is one element of all 200 columns.
TEST(ScanLine, BytesAreKeptUnchanged) {
  const engine::SetRecord set = DefaultJobSettings();
  const std::string bytes = std::string("\x01\x0A\x0D\x7F\x80\xE9\xFF", 7);
  TextAttributes state;
  LineFontState font;
  std::vector<ElementEntry> bq;
  engine::ScanLine(Line(bytes), state, set, font, bq);
  ASSERT_EQ(bq.size(), 1u);
  EXPECT_EQ(bq[0].CONTENTS.View().substr(0, bytes.size()), bytes);
  EXPECT_EQ(bq[0].LENGTH, 200);
}

// The shorter second line would show leftovers of the first, and the element numbers must start at
// 1 again.
TEST(ScanLine, EmptiesTheQueueBeforeEachLine) {
  const engine::SetRecord set = DefaultJobSettings();
  TextAttributes state;
  LineFontState font;
  std::vector<ElementEntry> bq;
  engine::ScanLine(Line("a^B+b^B-c"), state, set, font, bq);
  ASSERT_EQ(bq.size(), 3u);
  engine::ScanLine(Line("one"), state, set, font, bq);
  ASSERT_EQ(bq.size(), 1u);
  EXPECT_EQ(bq[0].CONTROLID, 1);
}

}  // namespace
