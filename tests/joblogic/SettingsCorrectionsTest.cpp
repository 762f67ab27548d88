// The job's corrections of its print settings: each found value gets its replacement, and no
// other field is touched.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/Records.h"
#include "engine/job/SettingsCorrections.h"
#include "platform/values/Decimal.h"

namespace {

using engine::SetRecord;
using platform::files::FieldType;
using platform::values::Decimal;

// Every field as NAME=value, so that a comparison shows exactly which fields differ.
std::string Render(SetRecord set) {
  std::string text;
  for (const platform::files::Field& field : set.Fields()) {
    text += field.name + "=";
    // Bytes and longs are both written as whole numbers, so a byte field shows as 3 and not as a
    // character.
    switch (field.ref.Type()) {
      case FieldType::Byte:
      case FieldType::Long: text += std::to_string(field.ref.Integer()); break;
      case FieldType::String: text += "\"" + std::string(field.ref.Text()) + "\""; break;
      case FieldType::Decimal: text += field.ref.DecimalValue().ToString(); break;
    }
    text += "\n";
  }
  return text;
}

// Settings that need no correction at all.
SetRecord Valid() {
  // Every value here differs from the replacement its field would get, such as 10 against 12
  // points or 80 against 100 percent. A correction that reached a valid field would therefore show
  // up in the comparison.
  SetRecord set;
  set.NORMALFONT = "Arial";
  set.NORMALFONTSIZE = Decimal(10);
  set.NORMALFONTSTYLE = 700;
  set.SMALLFONT = "Arial Narrow";
  set.SMALLFONTSIZE = Decimal(6);
  set.SMALLFONTSTYLE = 300;
  set.EXPANDEDFONT = "Arial Black";
  set.EXPANDEDFONTSIZE = Decimal(20);
  set.EXPANDEDFONTSTYLE = 900;
  set.COPIES = 3;
  set.PERCENT = 80;
  // The highest print quality that is kept; 3 and above are replaced by 1.
  set.PRINTQUALITY = 2;
  set.DUPLEX = 1;
  return set;
}

// A case changes one group of fields in otherwise valid settings and says what the correction must
// turn them into.
struct CorrectionCase {
  std::string name;
  std::function<void(SetRecord&)> found;
  std::function<void(SetRecord&)> becomes;  // empty: stays as found
};

// Lets GoogleTest name the case in its messages, as it can't print the functions inside.
void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }

class CorrectionCases : public ::testing::TestWithParam<CorrectionCase> {};

// Compares the rendered text of all fields, not just the changed one, so an unwanted change
// anywhere else fails the case as well.
TEST_P(CorrectionCases, CorrectOnlyTheirField) {
  const CorrectionCase& c = GetParam();
  SetRecord got = Valid();
  c.found(got);
  // Copied before the correction runs. Taken afterwards, the copy would hold the corrected values
  // and the cases that expect no change could not fail.
  SetRecord expected = got;
  // The cases named as staying have no function here, and calling an empty one would throw.
  if (c.becomes) c.becomes(expected);
  engine::CorrectPrintSettings(got);
  EXPECT_EQ(Render(got), Render(expected));
}

// An empty face and a zero size, style, copy count or percentage count as not set and get the
// default. Print quality is different: zero is a valid value there and stays, and only values
// above 2 become 1.
INSTANTIATE_TEST_SUITE_P(
    Fields, CorrectionCases,
    ::testing::Values(
        CorrectionCase{"NormalFace", [](SetRecord& s) { s.NORMALFONT = ""; },
                       [](SetRecord& s) { s.NORMALFONT = "DKM Base"; }},
        CorrectionCase{"NormalSize", [](SetRecord& s) { s.NORMALFONTSIZE = Decimal(0); },
                       [](SetRecord& s) { s.NORMALFONTSIZE = Decimal(12); }},
        CorrectionCase{"NormalStyle", [](SetRecord& s) { s.NORMALFONTSTYLE = 0; },
                       [](SetRecord& s) { s.NORMALFONTSTYLE = 400; }},
        CorrectionCase{"SmallFace", [](SetRecord& s) { s.SMALLFONT = ""; },
                       [](SetRecord& s) { s.SMALLFONT = "DKM Double Height"; }},
        CorrectionCase{"SmallSize", [](SetRecord& s) { s.SMALLFONTSIZE = Decimal(0); },
                       [](SetRecord& s) { s.SMALLFONTSIZE = Decimal::Parse("7.5"); }},
        CorrectionCase{"SmallStyle", [](SetRecord& s) { s.SMALLFONTSTYLE = 0; },
                       [](SetRecord& s) { s.SMALLFONTSTYLE = 400; }},
        CorrectionCase{"ExpandedFace", [](SetRecord& s) { s.EXPANDEDFONT = ""; },
                       [](SetRecord& s) { s.EXPANDEDFONT = "DKM Half Height"; }},
        CorrectionCase{"ExpandedSize", [](SetRecord& s) { s.EXPANDEDFONTSIZE = Decimal(0); },
                       [](SetRecord& s) { s.EXPANDEDFONTSIZE = Decimal(24); }},
        CorrectionCase{"ExpandedStyle", [](SetRecord& s) { s.EXPANDEDFONTSTYLE = 0; },
                       [](SetRecord& s) { s.EXPANDEDFONTSTYLE = 400; }},
        CorrectionCase{"Copies", [](SetRecord& s) { s.COPIES = 0; },
                       [](SetRecord& s) { s.COPIES = 1; }},
        CorrectionCase{"Percent", [](SetRecord& s) { s.PERCENT = 0; },
                       [](SetRecord& s) { s.PERCENT = 100; }},
        CorrectionCase{"PrintQuality3", [](SetRecord& s) { s.PRINTQUALITY = 3; },
                       [](SetRecord& s) { s.PRINTQUALITY = 1; }},
        CorrectionCase{"PrintQuality7", [](SetRecord& s) { s.PRINTQUALITY = 7; },
                       [](SetRecord& s) { s.PRINTQUALITY = 1; }},
        CorrectionCase{"PrintQuality255", [](SetRecord& s) { s.PRINTQUALITY = 255; },
                       [](SetRecord& s) { s.PRINTQUALITY = 1; }},
        CorrectionCase{"PrintQuality0Stays", [](SetRecord& s) { s.PRINTQUALITY = 0; }, nullptr},
        CorrectionCase{"PrintQuality1Stays", [](SetRecord& s) { s.PRINTQUALITY = 1; }, nullptr},
        // Duplex is kept as stored: the printing layer makes 1 and 2 long-edge, 3 short-edge.
        CorrectionCase{"Duplex0Stays", [](SetRecord& s) { s.DUPLEX = 0; }, nullptr},
        CorrectionCase{"Duplex2Stays", [](SetRecord& s) { s.DUPLEX = 2; }, nullptr},
        CorrectionCase{"Duplex3Stays", [](SetRecord& s) { s.DUPLEX = 3; }, nullptr},
        CorrectionCase{"Duplex255Stays", [](SetRecord& s) { s.DUPLEX = 255; }, nullptr},
        CorrectionCase{"ColoursOfZeroStayBlack",
                       [](SetRecord& s) {
                         // Zero is black, a real colour, so it can't be taken as a sign for a
                         // value that was not set.
                         s.NORMALFONTCOLOR = 0;
                         s.SMALLFONTCOLOR = 0;
                         s.EXPANDEDFONTCOLOR = 0;
                       },
                       nullptr},
        CorrectionCase{"LayoutValuesAreLeftToTheLineLayout",
                       [](SetRecord& s) {
                         // These zeros must pass through unchanged. PlaceElementControl replaces
                         // them later, working out the pitch from the font size, as 120 / 7.5 =
                         // 16; a fixed default put in here would keep that from happening.
                         s.SMALLCPI = Decimal(0);
                         s.SMALLVFACTOR = Decimal(0);
                         s.EXPANDEDCPI = Decimal(0);
                         s.EXPANDEDVFACTOR = Decimal(0);
                       },
                       nullptr}),
    [](const auto& info) { return info.param.name; });

// Applies all the corrections at once to a new record, where faces, sizes, styles, copies and
// percentage have not been set.
TEST(SettingsCorrections, EmptySettingsGetEveryDefault) {
  SetRecord got;
  // Set to an invalid value by hand, because the zero of an empty record would be kept and the
  // replacement by 1 would go untested.
  got.PRINTQUALITY = 9;
  // Must come out as 2 again, showing that duplex is left alone even when everything around it is
  // replaced.
  got.DUPLEX = 2;
  engine::CorrectPrintSettings(got);
  // Starts as an empty record too, so the fields not named below must still have their initial
  // values after the correction.
  SetRecord expected;
  expected.NORMALFONT = "DKM Base";
  expected.NORMALFONTSIZE = Decimal(12);
  expected.NORMALFONTSTYLE = 400;
  expected.SMALLFONT = "DKM Double Height";
  expected.SMALLFONTSIZE = Decimal::Parse("7.5");
  expected.SMALLFONTSTYLE = 400;
  expected.EXPANDEDFONT = "DKM Half Height";
  expected.EXPANDEDFONTSIZE = Decimal(24);
  expected.EXPANDEDFONTSTYLE = 400;
  expected.COPIES = 1;
  expected.PERCENT = 100;
  expected.PRINTQUALITY = 1;
  expected.DUPLEX = 2;
  EXPECT_EQ(Render(got), Render(expected));
}

}  // namespace
