// The attribute step: font of the mode, style arithmetic, colours and the last font.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "JobFixtures.h"
#include "engine/job/ApplyTextAttributes.h"

namespace {

using engine::ElementEntry;
using engine::LineFontState;
using engine::TextAttributes;
using joblogic_test::DefaultJobSettings;
using platform::values::Decimal;

// The name becomes part of the test's name, so it may hold only letters and digits.
struct StyleCase {
  std::string name;
  int storedStyle;
  bool bold, italic, underline;
  int expected;
};

void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class StyleCases : public ::testing::TestWithParam<StyleCase> {};

TEST_P(StyleCases, AddsWeightAndFlagsToTheStoredStyle) {
  const StyleCase& c = GetParam();
  engine::SetRecord set = DefaultJobSettings();
  // Neither small nor expanded mode is set in the state, so the normal font's style is the one in
  // use.
  set.NORMALFONTSTYLE = c.storedStyle;
  TextAttributes state;
  state.BoldOn = c.bold;
  state.ItalicOn = c.italic;
  state.UnderlineOn = c.underline;
  ElementEntry element;
  LineFontState font;
  engine::ApplyTextAttributes(state, set, element, font);
  EXPECT_EQ(element.FONTSTYLE, c.expected)
      << "got " << element.FONTSTYLE << ", expected " << c.expected;
}

// Bold adds 700, italic 4096 and underline 8192 to the stored style: 400 + 700 + 4096 + 8192 =
// 13388. A stored 0 becomes 400 only when bold is off; with bold the sum is 0 + 700 = 700, not
// 1100.
INSTANTIATE_TEST_SUITE_P(
    Styles, StyleCases,
    ::testing::Values(StyleCase{"Regular", 400, false, false, false, 400},
                      StyleCase{"BoldOnRegular", 400, true, false, false, 1100},
                      StyleCase{"BoldOnStoredBold", 700, true, false, false, 1400},
                      StyleCase{"Italic", 400, false, true, false, 4496},
                      StyleCase{"Underline", 400, false, false, true, 8592},
                      StyleCase{"BoldItalicUnderline", 400, true, true, true, 13388},
                      StyleCase{"NoStoredStyleIsRegular", 0, false, false, false, 400},
                      StyleCase{"BoldOnNoStoredStyle", 0, true, false, false, 700}),
    [](const auto& info) { return info.param.name; });

TEST(ApplyTextAttributes, TakesTheModesFontAndSetsTheStoredHeight) {
  engine::SetRecord set = DefaultJobSettings();
  set.SMALLFONTSTYLE = 0;  // the step, not the corrections, turns a 0 into 400
  struct Mode {
    bool small, expanded;
    std::string face;
    Decimal size;
    int style;
    int colour;
  };
  // The last row has both modes on and expects the expanded font, so expanded wins over small. The
  // small row also expects 400, although its stored style is 0.
  const std::vector<Mode> modes = {
      {false, false, "DKM Base", Decimal(12), 400, joblogic_test::kNormalColour},
      {true, false, "DKM Double Height", Decimal::Parse("7.5"), 400, joblogic_test::kSmallColour},
      {false, true, "DKM Half Height", Decimal(24), 400, joblogic_test::kExpandedColour},
      {true, true, "DKM Half Height", Decimal(24), 400, joblogic_test::kExpandedColour},
  };
  for (const Mode& m : modes) {
    SCOPED_TRACE("small " + std::to_string(m.small) + " expanded " + std::to_string(m.expanded));
    TextAttributes state;
    state.SmallMode = m.small;
    state.ExpandedMode = m.expanded;
    ElementEntry element;
    // A height other than the expected 166, so the check fails if the step leaves the field alone.
    element.HEIGHT = 5;
    LineFontState font;
    engine::ApplyTextAttributes(state, set, element, font);
    EXPECT_EQ(element.FONTNAME.Str(), m.face);
    EXPECT_EQ(element.FONTSIZE.Value(), m.size);
    EXPECT_EQ(element.FONTSTYLE, m.style);
    EXPECT_EQ(element.FONTCOLOR, m.colour);
    EXPECT_EQ(element.HEIGHT, 166);
    // The face and size must also reach the line's font state, not just the element.
    EXPECT_EQ(font.CurFontName.Str(), m.face);
    EXPECT_EQ(font.CurFontSize.Value(), m.size);
  }
}

TEST(ApplyTextAttributes, AColourFlagReplacesTheFontsColour) {
  const engine::SetRecord set = DefaultJobSettings();
  struct ColourCase {
    // A pointer to a member lets one loop set a different flag in each round.
    std::uint8_t TextAttributes::*flag;
    int colour;
  };
  // Red is in the lowest byte and blue in the highest, so 0xFFFF is red plus green, which makes
  // yellow, and 0x8000 is green at half strength.
  for (const ColourCase& c : {ColourCase{&TextAttributes::RedOn, 0xFF},
                              ColourCase{&TextAttributes::BlueOn, 0xFF0000},
                              ColourCase{&TextAttributes::YellowOn, 0xFFFF},
                              ColourCase{&TextAttributes::GreenOn, 0x8000}}) {
    TextAttributes state;
    // Small mode would give the element its own font colour, so the flag has something to replace.
    state.SmallMode = 1;
    state.*c.flag = 1;
    ElementEntry element;
    LineFontState font;
    engine::ApplyTextAttributes(state, set, element, font);
    EXPECT_EQ(element.FONTCOLOR, c.colour) << "got " << element.FONTCOLOR << ", expected "
                                           << c.colour;
  }
}

}  // namespace
