// Display pictures: which pictures exist, how values show through them, how typed numbers
// are read back.
#include <gtest/gtest.h>

#include "platform/values/Clock.h"
#include "platform/values/DisplayPicture.h"

namespace platform::values {
namespace {

// Gives a kind a name, so a mismatch in the parse test prints words instead of raw enum numbers.
// The switch has no default; a value outside the four enumerators falls through to "?".
const char* KindName(PictureKind kind) {
  switch (kind) {
    case PictureKind::kText:
      return "text";
    case PictureKind::kNumber:
      return "number";
    case PictureKind::kTime:
      return "time";
    case PictureKind::kDate:
      return "date";
  }
  return "?";
}

// A leading @ is optional and the letter may be in either case. Text and number widths are the
// digits typed in the picture, but a time or date picture carries only a style number, and its
// width is the longest text of that style: d4 is 18 wide because "September 30, 2001" has 18
// characters, and t3 is two wider than t1 for its AM or PM.
TEST(Picture, ParsesTheKnownPictures) {
  struct Case {
    const char* picture;
    PictureKind kind;
    int width, places;
    bool allowNegative;
    int style;
  } cases[] = {
      {"s20", PictureKind::kText, 20, 0, false, 0},
      {"@s255", PictureKind::kText, 255, 0, false, 0},
      {"S3", PictureKind::kText, 3, 0, false, 0},
      {"n14", PictureKind::kNumber, 14, 0, false, 0},
      {"@n-14", PictureKind::kNumber, 14, 0, true, 0},
      {"n-10.2", PictureKind::kNumber, 10, 2, true, 0},
      {"N2", PictureKind::kNumber, 2, 0, false, 0},
      {"n5.0", PictureKind::kNumber, 5, 0, false, 0},
      {"n4.2", PictureKind::kNumber, 4, 2, false, 0},
      {"t1", PictureKind::kTime, 8, 0, false, 1},
      {"@t3", PictureKind::kTime, 10, 0, false, 3},
      {"d4", PictureKind::kDate, 18, 0, false, 4},
      {"@D4", PictureKind::kDate, 18, 0, false, 4},
  };
  for (const Case& c : cases) {
    const std::optional<DisplayPicture> info = ParseDisplayPicture(c.picture);
    // ASSERT rather than EXPECT, because the checks below dereference the optional; a picture that
    // fails to parse ends the test here.
    ASSERT_TRUE(info.has_value()) << c.picture;
    EXPECT_STREQ(KindName(info->kind), KindName(c.kind)) << c.picture;
    EXPECT_EQ(info->width, c.width) << c.picture;
    EXPECT_EQ(info->places, c.places) << c.picture;
    EXPECT_EQ(info->allowNegative, c.allowNegative) << c.picture;
    EXPECT_EQ(info->style, c.style) << c.picture;
  }
}

// Each entry breaks one part of the grammar: a missing or zero width, a style that is not
// supported, a doubled @, or trailing characters. n3.2 fails where n4.2 parses, since two places,
// the point and one digit before it need four characters.
TEST(Picture, RefusesUnknownPictures) {
  for (const char* picture :
       {"",    "@",    "s",      "s0",   "s-5", "s12x", "n",      "n-", "n14.",
        "n.2", "n3.2", "n10.2x", "n 14", "n-0", "n65",  "n40.32", "x5", "t",
        "t2",  "t13",  "d",      "d1",   "d44", "@@n3", "n+5"}) {
    EXPECT_FALSE(ParseDisplayPicture(picture).has_value()) << '"' << picture << '"';
  }
}

// The width covers sign, thousands separators and point together, and a value that does not fit
// fills it with # instead of losing digits. So -999999.99 needs 11 characters as -999,999.99 and
// gives ten # through n-10.2. Rounding comes first, halves going away from zero, and the sign is
// judged afterwards: -0.4 through n5 becomes a plain 0, although n5 allows no negatives, while -5
// through n14 is all #.
TEST(Picture, FormatsNumbers) {
  struct Case {
    const char* picture;
    const char* value;
    const char* shown;
  } cases[] = {
      {"n14", "1234567", "     1,234,567"},
      {"n14", "0", "             0"},
      {"n-10.2", "-1234.5", " -1,234.50"},
      {"n-10.2", "0.005", "      0.01"},
      {"n-10.2", "-0.004", "      0.00"},
      {"n-10.2", "999999.99", "999,999.99"},
      {"n-10.2", "-999999.99", "##########"},
      {"n10.2", "12", "     12.00"},
      {"n-14", "-1234567890", "-1,234,567,890"},
      {"n3", "999", "999"},
      {"n3", "1000", "###"},
      {"n-4", "-999", "-999"},
      {"n-4", "1000", "####"},
      {"n14", "-5", "##############"},
      {"@N2", "7", " 7"},
      {"n5", "123.5", "  124"},
      {"n5", "-0.4", "    0"},
      {"n7", "1234567", "#######"},
      {"n9", "1234567", "1,234,567"},
      {"n-6", "-123", "  -123"},
  };
  for (const Case& c : cases) {
    const std::string shown = FormatPicture(c.picture, Decimal::Parse(c.value));
    EXPECT_EQ(shown, c.shown) << c.value << " through " << c.picture << ": got \"" << shown
                              << "\", expected \"" << c.shown << '"';
  }
  // Plain integers and numeric text must take the same path as a Decimal, so callers need not
  // convert first.
  EXPECT_EQ(FormatPicture("n14", 0), "             0");
  EXPECT_EQ(FormatPicture("n14", "1234567"), "     1,234,567") << "text read as a number";
}

// The hour in a time and the day in d4 are padded with a blank, not a zero. Style 3 uses the
// twelve-hour clock, where both 0:30 and noon show hour 12 and only the suffix tells them apart. A
// value of 0 means nothing is set and gives an empty string, not blanks of the picture's width.
TEST(Picture, FormatsTimesAndDates) {
  EXPECT_EQ(FormatPicture("t1", TimeOfDay(9, 5, 7)), " 9:05:07");
  EXPECT_EQ(FormatPicture("@t1", TimeOfDay(21, 5, 0)), "21:05:00");
  EXPECT_EQ(FormatPicture("t3", TimeOfDay(14, 5, 9)), " 2:05:09PM");
  EXPECT_EQ(FormatPicture("t3", TimeOfDay(0, 30, 0)), "12:30:00AM");
  EXPECT_EQ(FormatPicture("t3", Decimal(TimeOfDay(12, 0, 0))), "12:00:00PM");
  EXPECT_EQ(FormatPicture("d4", DayNumber(2001, 10, 3)), "October  3, 2001");
  EXPECT_EQ(FormatPicture("@d4", DayNumber(2001, 4, 13)), "April 13, 2001");
  EXPECT_EQ(FormatPicture("t1", 0), "") << "no time";
  EXPECT_EQ(FormatPicture("d4", 0), "") << "no date";
}

// Text is cut at the width and loses trailing blanks, but keeps leading ones and is never padded.
// A number through a text picture is cut like any text, so 12345 through s2 shows 12 and no #
// warns of the lost digits. An unknown picture passes the value through whole.
TEST(Picture, FormatsTexts) {
  EXPECT_EQ(FormatPicture("s20", "A-very-long-job-file-name.txt"), "A-very-long-job-file");
  EXPECT_EQ(FormatPicture("@s3", "ab      "), "ab");
  EXPECT_EQ(FormatPicture("s5", "  x"), "  x");
  EXPECT_EQ(FormatPicture("s5", Decimal::Parse("12.5")), "12.5");
  EXPECT_EQ(FormatPicture("s2", 12345), "12");
  EXPECT_EQ(FormatPicture("x9", "as typed"), "as typed") << "unknown picture";
  EXPECT_EQ(FormatPicture("x9", Decimal::Parse("-1.5")), "-1.5") << "unknown picture";
}

// Blank input counts as zero, and one minus may stand before or after the digits if the picture
// allows negatives. The typed value is rounded first and must then fit as it would be shown,
// separators included: 999999.995 becomes 1,000,000.00, which is 12 characters and too wide for
// n-10.2.
TEST(Picture, ReadsTypedNumbers) {
  struct Case {
    const char* picture;
    const char* typed;
    const char* value;  // nullptr: refused
  } cases[] = {
      {"n-14", "", "0"},
      {"n-14", "   ", "0"},
      {"n-14", "1234", "1234"},
      {"n-14", " 1,234,567 ", "1234567"},
      {"n-14", "-12", "-12"},
      {"n-14", "12-", "-12"},
      {"n-14", "- 12", "-12"},
      {"n-14", "0012", "12"},
      {"n-14", "-0", "0"},
      {"n-14", "-9,999,999,999", "-9999999999"},
      {"n-14", "-10,000,000,000", nullptr},
      {"n-14", "-12-", nullptr},
      {"n-14", "--12", nullptr},
      {"n-14", "-", nullptr},
      {"n14", "-12", nullptr},
      {"n14", "12-", nullptr},
      {"n-10.2", "12.345", "12.35"},
      {"n-10.2", "12.344", "12.34"},
      {"n-10.2", "-0.005", "-0.01"},
      {"n-10.2", "1,234.5", "1234.5"},
      {"n-10.2", ".5", "0.5"},
      {"n-10.2", "7.", "7"},
      {"n-10.2", "999,999.99", "999999.99"},
      {"n-10.2", "999999.995", nullptr},
      {"n-10.2", "-999999.99", nullptr},
      {"n-10.2", "1234567.5", nullptr},
      {"n-10.2", "1.234,5", nullptr},
      {"n3", "999", "999"},
      {"n3", "1.5", "2"},
      {"n3", "1000", nullptr},
      {"n3", "12a", nullptr},
      {"n3", "abc", nullptr},
      {"n3", "1e2", nullptr},
      {"n3", "0x1", nullptr},
      {"n3", "+5", nullptr},
      {"n3", ",12", nullptr},
      {"n3", "12,", nullptr},
      {"n3", "1,,2", nullptr},
      {"n3", "1.2.3", nullptr},
      {"n3", ".", nullptr},
      {"n3", "1 2", nullptr},
      {"@N2", " 10 ", "10"},
      {"n-4", "-999", "-999"},
      {"n-4", "1000", nullptr},
      {"s20", "12", nullptr},
      {"t1", "12", nullptr},
      {"bogus", "12", nullptr},
  };
  for (const Case& c : cases) {
    const std::optional<Decimal> got = ParseNumber(c.picture, c.typed);
    // Turning a refusal into a word lets one comparison cover both outcomes, including a refusal
    // where a value was expected.
    const std::string gotText = got ? got->ToString() : "refused";
    const std::string expected = c.value ? c.value : "refused";
    EXPECT_EQ(gotText, expected) << '"' << c.typed << "\" through " << c.picture << ": got "
                                 << gotText << ", expected " << expected;
  }
}

// Pairs every picture with every value, so formatting and reading cannot drift apart. The text
// either is an overflow or reads back as the rounded value: -0.5 through n-4 shows -1 and reads
// back as -1, but through n3, which has no sign, it shows ###.
TEST(Picture, ShownNumbersReadBackAsTheirRoundedValue) {
  const char* pictures[] = {"n-14", "n-10.2", "n3", "n-4", "n14", "N2"};
  const char* values[] = {"0", "7", "-7", "12.345", "-1234.5", "999", "1234567", "-0.5", "99.995"};
  for (const char* picture : pictures) {
    // Dereferenced unchecked, so a picture added to the list must be one that parses.
    const DisplayPicture info = *ParseDisplayPicture(picture);
    for (const char* text : values) {
      const Decimal value = Decimal::Parse(text);
      const std::string shown = FormatPicture(info, value);
      const std::optional<Decimal> back = ParseNumber(info, shown);
      // An overflow marker holds no value, so reading it must fail rather than produce some
      // number.
      if (shown.find('#') != std::string::npos) {
        EXPECT_FALSE(back.has_value()) << picture << " read back \"" << shown << '"';
      } else {
        ASSERT_TRUE(back.has_value()) << picture << " refused its own \"" << shown << '"';
        EXPECT_EQ(*back, value.RoundedTo(info.places)) << picture << " \"" << shown << '"';
      }
    }
  }
}

}  // namespace
}  // namespace platform::values
