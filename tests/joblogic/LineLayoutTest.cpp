// The layout of a line's elements: treatments by size, the exact decimal arithmetic, the guards
// written into the job's settings, the fall-backs and the placement side by side.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "JobFixtures.h"
#include "engine/job/LineLayout.h"
#include "engine/job/ScanLine.h"

namespace {

using engine::ElementEntry;
using engine::LineFontState;
using engine::PlacedElement;
using engine::SetRecord;
using engine::TextAttributes;
using joblogic_test::DefaultJobSettings;
using joblogic_test::Line;
using platform::values::Decimal;

// An element as the parser stores it: size and length as given, height 166, offset 0.
ElementEntry StoredElement(const Decimal& size, int length, const std::string& face = "Face") {
  ElementEntry element;
  element.CONTROLID = 1;
  element.FONTNAME = face;
  element.FONTSIZE = size;
  element.FONTSTYLE = 400;
  element.LENGTH = length;
  // The height factors work on this 166: times 0.70 it is 116.2, cut to 116, and times 1.75 it is
  // 290.5, cut to 290.
  element.HEIGHT = 166;
  return element;
}

struct TreatmentCase {
  std::string name;
  Decimal size;
  int length;
  // Changes the default settings before the element is placed; a null function leaves them as they
  // are.
  std::function<void(SetRecord&)> settings;
  int width, ypos, height;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as the
// struct. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const TreatmentCase& c, std::ostream* os) { *os << c.name; }

class TreatmentCases : public ::testing::TestWithParam<TreatmentCase> {};

// Places one element directly, without scanning a line. The element brings its own face and size,
// so the empty LineFontState is not needed as a fall-back.
TEST_P(TreatmentCases, GiveWidthOffsetAndHeight) {
  const TreatmentCase& c = GetParam();
  SetRecord set = DefaultJobSettings();
  // An empty std::function throws when called, so the null cases have to be skipped here.
  if (c.settings) c.settings(set);
  ElementEntry element = StoredElement(c.size, c.length);
  engine::PlaceElementControl(element, LineFontState{}, set);
  EXPECT_EQ(element.WIDTH, c.width) << "got width " << element.WIDTH << ", expected " << c.width;
  EXPECT_EQ(element.YPOS, c.ypos) << "got offset " << element.YPOS << ", expected " << c.ypos;
  EXPECT_EQ(element.HEIGHT, c.height) << "got height " << element.HEIGHT << ", expected "
                                      << c.height;
}

// Less than the normal size of 12, which is what selects the small treatment; the element's size
// is compared with the normal size, not with the small one.
const Decimal kSmall = Decimal::Parse("7.5");

// The expected widths follow INT(120 / pitch / 12 × length × 100). At pitch 17 one character gives
// 58.8, cut to 58, and 17 characters give 999.99…, cut to 999 and not rounded to 1000. At pitch 5
// a character takes 200, so five take 1000. Normal elements take 100 a character, whatever the
// pitches are.
INSTANTIATE_TEST_SUITE_P(
    Elements, TreatmentCases,
    ::testing::Values(
        TreatmentCase{"NormalTenCharacters", Decimal(12), 10, nullptr, 1000, 0, 166},
        TreatmentCase{"NormalWholeLine", Decimal(12), 200, nullptr, 20000, 0, 166},
        TreatmentCase{"SmallOneCharacter", kSmall, 1, nullptr, 58, 30, 116},
        TreatmentCase{"SmallSeventeenCharactersIsNot1000", kSmall, 17, nullptr, 999, 30, 116},
        TreatmentCase{"ExpandedFiveCharactersHeightCut", Decimal(24), 5, nullptr, 1000, -133, 290},
        TreatmentCase{"SmallPitchGuardedTo16", kSmall, 3,
                      [](SetRecord& s) { s.SMALLCPI = Decimal(0); }, 187, 30, 116},
        TreatmentCase{"SmallPitch13", kSmall, 13,
                      [](SetRecord& s) { s.SMALLCPI = Decimal(13); }, 999, 30, 116},
        TreatmentCase{"NegativeOffsetCutTowardZero", Decimal(24), 5,
                      [](SetRecord& s) { s.EXPANDEDVPOSITION = Decimal::Parse("-133.5"); }, 1000,
                      -133, 290},
        TreatmentCase{"HeightFactorZeroIsOne", kSmall, 1,
                      [](SetRecord& s) { s.SMALLVFACTOR = Decimal(0); }, 58, 30, 166},
        TreatmentCase{"SmallOfTheNormalSizeIsNormal", Decimal(12), 4,
                      [](SetRecord& s) { s.SMALLFONTSIZE = Decimal(12); }, 400, 0, 166},
        TreatmentCase{"LargerThanNormalTakesTheExpandedTreatment", Decimal(14), 5,
                      [](SetRecord& s) { s.SMALLFONTSIZE = Decimal(14); }, 1000, -133, 290},
        TreatmentCase{"EmptyElementTakesNoRoom", kSmall, 0, nullptr, 0, 30, 116},
        TreatmentCase{"PitchOfAZeroSizeIsZeroAndWidthZero", kSmall, 5,
                      [](SetRecord& s) {
                        // A pitch of zero is replaced by 120 / font size, and here that size is
                        // zero too. The pitch then stays zero and the width must come out as zero
                        // instead of failing on a division. The element itself is still 7.5, so it
                        // keeps the small offset and height.
                        s.SMALLCPI = Decimal(0);
                        s.SMALLFONTSIZE = Decimal(0);
                      },
                      0, 30, 116}),
    [](const auto& info) { return info.param.name; });

// The replaced pitch is 120 / font size at two decimals: 120 / 7.5 = 16.00, 120 / 7.2 = 16.666… =
// 16.67 and 120 / 24 = 5. A height factor of zero becomes 1.
TEST(LineLayout, GuardsAreWrittenIntoTheSettingsRoundedToTwoPlaces) {
  struct GuardCase {
    std::string size;
    std::string pitch;
  };
  for (const GuardCase& c : {GuardCase{"7.5", "16.00"}, GuardCase{"7.2", "16.67"},
                             GuardCase{"24", "5"}}) {
    SCOPED_TRACE("font size " + c.size);
    SetRecord set = DefaultJobSettings();
    set.SMALLCPI = Decimal(0);
    set.SMALLFONTSIZE = Decimal::Parse(c.size);
    set.EXPANDEDCPI = Decimal(0);
    set.EXPANDEDFONTSIZE = Decimal::Parse(c.size);
    set.SMALLVFACTOR = Decimal(0);
    set.EXPANDEDVFACTOR = Decimal(0);
    // The element has the normal size, so its own layout uses neither pitch nor factor. The small
    // and the expanded guards are expected all the same, which shows that they don't depend on the
    // element's treatment.
    ElementEntry element = StoredElement(Decimal(12), 1);
    engine::PlaceElementControl(element, LineFontState{}, set);
    EXPECT_EQ(set.SMALLCPI.Value(), Decimal::Parse(c.pitch))
        << "got " << set.SMALLCPI.Value().ToString() << ", expected " << c.pitch;
    EXPECT_EQ(set.EXPANDEDCPI.Value(), Decimal::Parse(c.pitch));
    EXPECT_EQ(set.SMALLVFACTOR.Value(), Decimal(1));
    EXPECT_EQ(set.EXPANDEDVFACTOR.Value(), Decimal(1));
  }
}

// An empty face and a zero size count as not given. The search goes from the element to the last
// font, then to the normal font of the settings, and ends at Courier New in 12 points. The value
// found is written back into the element.
TEST(LineLayout, FacesAndSizesFallBackInOrder) {
  struct FallbackCase {
    std::string name;
    std::string elementFace, lastFace, normalFace, expectedFace;
    std::string elementSize, lastSize, normalSize, expectedSize;
  };
  // The last size of 9.125 is expected as 9.13, because the element's size ends up with two
  // decimals.
  const std::vector<FallbackCase> cases = {
      {"OwnValues", "Own", "Last", "Normal", "Own", "10", "9", "12", "10"},
      {"LastFont", "", "Last", "Normal", "Last", "0", "9.125", "12", "9.13"},
      {"SettingsNormal", "", "", "Normal", "Normal", "0", "0", "11", "11"},
      {"BuiltIn", "", "", "", "Courier New", "0", "0", "0", "12"},
  };
  for (const FallbackCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetRecord set = DefaultJobSettings();
    set.NORMALFONT = c.normalFace;
    set.NORMALFONTSIZE = Decimal::Parse(c.normalSize);
    LineFontState font;
    font.CurFontName = c.lastFace;
    font.CurFontSize = Decimal::Parse(c.lastSize);
    ElementEntry element = StoredElement(Decimal::Parse(c.elementSize), 1, c.elementFace);
    engine::PlaceElementControl(element, font, set);
    EXPECT_EQ(element.FONTNAME.Str(), c.expectedFace);
    EXPECT_EQ(element.FONTSIZE.Value(), Decimal::Parse(c.expectedSize))
        << "got " << element.FONTSIZE.Value().ToString() << ", expected " << c.expectedSize;
  }
}

// Scans `text` with the default settings and lays the line out.
std::vector<PlacedElement> LayOut(const std::string& text, SetRecord& set,
                                  std::vector<ElementEntry>* queue = nullptr) {
  // The attribute and font states are new for every call, so a test starts without codes or a last
  // font from an earlier one. Only the settings belong to the caller and keep the guards written
  // into them.
  TextAttributes state;
  LineFontState font;
  std::vector<ElementEntry> bq;
  engine::ScanLine(Line(text), state, set, font, bq);
  std::vector<PlacedElement> placed;
  // Has to follow the scan, which fills both the queue and the font state that are read here.
  engine::LayOutLine(bq, font, set, placed);
  // Copied after the layout, so the caller sees whether placing the line changed the queue.
  if (queue) *queue = bq;
  return placed;
}

// An element's x is the sum of the widths before it: 300, then 300 + 400 = 700, then 700 + 999 =
// 1699. The width cut to 999 is what counts, so the last element does not start at 1700. Codes
// take columns but no room: the first 33 columns are used up, which leaves 167 characters, or
// 16700, for the last element.
TEST(LineLayout, ElementsStandSideBySide) {
  SetRecord set = DefaultJobSettings();
  const std::vector<PlacedElement> placed =
      LayOut("abc^ZZdefg^S+" + std::string(17, 's') + "^S-rest", set);
  // Fatal, because the checks below index the elements by fixed positions.
  ASSERT_EQ(placed.size(), 4u);
  struct Want {
    int control, x, y, width, height;
  };
  const Want want[] = {{101, 0, 0, 300, 166},
                       {102, 300, 0, 400, 166},
                       {103, 700, 30, 999, 116},
                       {104, 1699, 0, 16700, 166}};
  for (std::size_t i = 0; i < placed.size(); ++i) {
    SCOPED_TRACE("element " + std::to_string(i + 1));
    // Control numbers are 100 plus the element's place in the line, counted from 1.
    EXPECT_EQ(placed[i].control, want[i].control);
    EXPECT_EQ(placed[i].x, want[i].x) << "got x " << placed[i].x << ", expected " << want[i].x;
    EXPECT_EQ(placed[i].y, want[i].y);
    EXPECT_EQ(placed[i].width, want[i].width);
    EXPECT_EQ(placed[i].height, want[i].height);
  }
  EXPECT_EQ(placed[2].face.Str(), "DKM Double Height");
  EXPECT_EQ(placed[2].Text(), std::string(17, 's'));
  EXPECT_EQ(placed[3].Text(), "rest" + std::string(163, ' '));
}

// Two codes in a row enclose an element without characters. It is still placed and keeps its
// control number, but with width 0 the next element starts at the same x of 200.
TEST(LineLayout, AnEmptyElementHasNoTextAndTakesNoRoom) {
  SetRecord set = DefaultJobSettings();
  const std::vector<PlacedElement> placed = LayOut("ab^B+^U+cd", set);
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_EQ(placed[1].Text(), "");
  EXPECT_EQ(placed[1].width, 0);
  EXPECT_EQ(placed[1].x, 200);
  EXPECT_EQ(placed[2].x, 200);
  // The empty element lies between the two codes, so it is bold only; the underline value 0x2000
  // is added from the next element on.
  EXPECT_EQ(placed[1].style, 1100);
  EXPECT_EQ(placed[2].style, 1100 + 0x2000);
}

// The scan itself has no such limit: it stores 31 elements, and the layout drops the last one with
// its 109 remaining columns.
TEST(LineLayout, OnlyTheFirstThirtyElementsArePlaced) {
  SetRecord set = DefaultJobSettings();
  std::string text = "x";
  for (int i = 0; i < 30; ++i) text += "^ZZ";
  std::vector<ElementEntry> bq;
  const std::vector<PlacedElement> placed = LayOut(text, set, &bq);
  ASSERT_EQ(bq.size(), 31u);
  ASSERT_EQ(placed.size(), 30u);
  EXPECT_EQ(placed.front().control, 101);
  EXPECT_EQ(placed.back().control, 130);
  EXPECT_EQ(placed.back().x, 100);  // after x, all others are empty
}

// PlaceElementControl writes into the element it is given, but laying out a whole line must leave
// the queue's entries as scanned. The guarded pitch is the one lasting effect, as it goes into the
// caller's settings.
TEST(LineLayout, TheQueueKeepsWhatTheParserStored) {
  SetRecord set = DefaultJobSettings();
  set.SMALLCPI = Decimal(0);
  std::vector<ElementEntry> bq;
  const std::vector<PlacedElement> placed = LayOut("^S+abc", set, &bq);
  ASSERT_EQ(placed.size(), 1u);
  EXPECT_EQ(placed[0].width, 12312);  // INT(120 / 16 / 12 × 197 × 100)
  EXPECT_EQ(bq[0].WIDTH, 0);
  EXPECT_EQ(bq[0].YPOS, 0);
  EXPECT_EQ(bq[0].HEIGHT, 166);
  EXPECT_EQ(set.SMALLCPI.Value(), Decimal(16));  // stays for the rest of the job
}

}  // namespace
