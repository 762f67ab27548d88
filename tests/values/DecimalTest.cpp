// Decimal arithmetic: exact sums and products, divisions at 32 places truncated, INT toward
// zero, DECIMAL fields rounding halves away from zero, text in and out.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>

#include "platform/values/Decimal.h"

namespace platform::values {
namespace {

// Checks Decimal, its rounding DecimalField and the packed byte form against known texts and
// against properties of random values. Inputs are mostly parsed from text and results compared as
// text, so no binary floating point gets between them. Sums and products are expected to be exact,
// while a quotient is cut at 32 places. That cut is what the layout results depend on, and zero
// never carries a sign.
Decimal D(const char* text) { return Decimal::Parse(text); }

TEST(DecimalField, StoringRoundsToPlacesWithHalvesAwayFromZero) {
  struct Case {
    const char* value;
    const char* stored;
  } cases[] = {
      {"7.505", "7.51"}, {"-7.505", "-7.51"}, {"12", "12.00"},      {"7.504999", "7.50"},
      {"0.005", "0.01"}, {"-0.004", "0.00"},  {"99.995", "100.00"}, {"-1.125", "-1.13"},
  };
  for (const Case& c : cases) {
    // The rounding happens as the field takes the value. 7.505 must become 7.51 and -1.125 must
    // become -1.13; rounding halves to the even digit would give 7.50 and -1.12.
    const DecimalField<7, 2> field = D(c.value);
    EXPECT_EQ(field.Value().ToFixed(2), c.stored) << "storing " << c.value;
  }
  DecimalField<7, 2> field;
  // Assigning to an existing field must round as construction does: 1.999 is held as 2.00.
  field = D("1.999");
  EXPECT_EQ(field.Value(), D("2"));
}

TEST(DecimalField, GuardPitchIsStoredRounded) {
  const DecimalField<7, 2> fromSevenAndAHalf = Decimal(120) / D("7.5");
  // 120 / 7.2 is 16.666... and is held as 16.67, while 120 / 7.5 is exactly 16 and needs no
  // rounding.
  const DecimalField<7, 2> fromSevenPointTwo = Decimal(120) / D("7.2");
  EXPECT_EQ(fromSevenAndAHalf.Value().ToFixed(2), "16.00");
  EXPECT_EQ(fromSevenPointTwo.Value().ToFixed(2), "16.67");
}

TEST(Decimal, DivisionKeeps32PlacesTruncatedTowardZero) {
  // Quotients are cut, not rounded: 2 / 3 ends in 6, and -2 / 3 has the same digits with a minus
  // sign. Closing zeros are not printed, so 120 / 7.5 reads "16". A quotient too small for 32
  // places becomes 0.
  struct Case {
    const char* a;
    const char* b;
    const char* quotient;
  } cases[] = {
      {"120", "7", "17.14285714285714285714285714285714"},
      {"2", "3", "0.66666666666666666666666666666666"},
      {"-2", "3", "-0.66666666666666666666666666666666"},
      {"2", "-3", "-0.66666666666666666666666666666666"},
      {"120", "7.5", "16"},
      {"1", "0.0000000000000000000000000000000000000007",
       "1428571428571428571428571428571428571428.57142857142857142857142857142857"},
      {"0.0000000000000000000000000000000000000001", "3", "0"},
      {"-1000000000000000000000000000000000000000000000", "7",
       "-142857142857142857142857142857142857142857142.85714285714285714285714285714285"},
      {"98765432109876543210987654321.123456789", "12345678901234567.89",
       "8000000072900.00066347000603758005494188719997"},
      // Divisions whose quotient estimate is one too large, so the divisor is added back.
      {"4999999990000000010000.00000999999999999999998500000000", "500000000000000001857221234",
       "0.00000999999997999999998285557541"},
      {"4999999999999999990000.00001173376908999999999499999999", "999999999999999998283488892",
       "0.00000499999999999999999858255555"},
      {"5000000019999.99999330165292499999999499999999", "500000001999999999500000001",
       "0.00000000000000999999999999999999"},
  };
  for (const Case& c : cases) {
    const std::string got = (D(c.a) / D(c.b)).ToString();
    EXPECT_EQ(got, c.quotient) << c.a << " / " << c.b << ": got " << got << ", expected "
                               << c.quotient;
  }
  // The truncated third does not come back to 1.
  EXPECT_EQ((Decimal(1) / 3 * 3).ToString(), "0.99999999999999999999999999999999");
}

TEST(Decimal, DivisionByZeroYieldsZero) {
  EXPECT_TRUE((Decimal(5) / 0).IsZero());
  EXPECT_TRUE((D("-7.25") / D("0.00")).IsZero());
  EXPECT_TRUE((Decimal(0) / 0).IsZero());
  // The zero that stands for a division by zero drops the sign of the dividend.
  EXPECT_FALSE((Decimal(-5) / 0).IsNegative());
}

// Random multi-limb divisions: the truncated quotient q of a / b must satisfy
// |b| * |q| <= |a| < |b| * (|q| + 10^-32).
TEST(Decimal, RandomDivisionsBracketTheQuotient) {
  // The fixed seed gives the same operands on each run, so a failure can be repeated.
  std::mt19937_64 random(20010413);
  const auto randomDecimal = [&random] {
    std::string text;
    if (random() % 2 == 0) text.push_back('-');
    const int digits = 1 + static_cast<int>(random() % 60);
    for (int i = 0; i < digits; ++i) text.push_back(static_cast<char>('0' + random() % 10));
    const int places = static_cast<int>(random() % 25);
    // The position is counted from the end, so a leading minus sign does not shift it. With 0
    // places the point closes the text, which Parse accepts. When places is not below the number
    // of digits, the value stays whole.
    if (places < digits) text.insert(text.size() - static_cast<std::size_t>(places), ".");
    return Decimal::Parse(text);
  };
  // One unit in the last place kept by a division, 10^-32, got by dividing 1 by 1 followed by 32
  // zeros.
  const Decimal ulp = Decimal(1) / Decimal::Parse("100000000000000000000000000000000");
  ASSERT_EQ(ulp.ToString(), "0.00000000000000000000000000000001");
  for (int i = 0; i < 3000; ++i) {
    const Decimal a = randomDecimal();
    const Decimal b = randomDecimal();
    // Division by zero yields 0, for which the upper bound below cannot hold.
    if (b.IsZero()) continue;
    const Decimal q = a / b;
    const auto abs = [](const Decimal& d) { return d.IsNegative() ? -d : d; };
    // Products are exact, so this comparison adds no error of its own. It fails if the quotient
    // was rounded up.
    ASSERT_LE(abs(b) * abs(q), abs(a))
        << a.ToString() << " / " << b.ToString() << " = " << q.ToString();
    // One more unit in the last place must already be too much, which shows that no larger
    // 32-place quotient would fit.
    ASSERT_LT(abs(a), abs(b) * (abs(q) + ulp))
        << a.ToString() << " / " << b.ToString() << " = " << q.ToString();
    // Operands of different sign give a negative quotient, except when it was cut to 0.
    ASSERT_EQ(q.IsNegative(), !q.IsZero() && a.IsNegative() != b.IsNegative());
  }
}

// INT(120 / pitch / normal size * length * 100) and friends, evaluated left to right.
TEST(Decimal, LayoutChainsTruncateTheFinalValue) {
  struct Case {
    const char* pitch;
    const char* size;
    int length;
    std::int64_t width;
  } cases[] = {
      {"17", "12", 1, 58},   {"17", "12", 17, 999},   {"5", "12", 5, 1000}, {"16", "12", 3, 187},
      {"13", "12", 13, 999}, {"16.67", "12", 5, 299}, {"0", "12", 5, 0},
  };
  for (const Case& c : cases) {
    // The order of the steps decides the result. For pitch 17 and length 17, 120 / 17 / 12 is cut
    // to 0.588..., and times 17 and 100 it gives 999.99..., so the width is 999 and not 1000.
    // Pitch 5 divides evenly and gives exactly 1000. Pitch 0 turns the whole chain into 0.
    const Decimal width = Decimal(120) / D(c.pitch) / D(c.size) * c.length * 100;
    EXPECT_EQ(width.Truncate(), c.width)
        << "pitch " << c.pitch << ", " << c.length << " characters: " << width.ToString();
  }
  EXPECT_EQ((Decimal(166) * D("1.75")).Truncate(), 290);
  EXPECT_EQ((Decimal(166) * D("0.70")).Truncate(), 116);
  // Truncation goes toward zero: -133.5 gives -133, where rounding down would give -134.
  EXPECT_EQ((Decimal(0) + D("-133.5")).Truncate(), -133);
  EXPECT_EQ(D("-2.7").Truncate(), -2);
  EXPECT_EQ(D("2.7").Truncate(), 2);
  EXPECT_EQ(D("-0.9").Truncate(), 0);
}

TEST(Decimal, SumsAndProductsAreExact) {
  EXPECT_EQ(D("0.1") + D("0.2"), D("0.3"));
  EXPECT_EQ(D("1.005") * 1000, Decimal(1005));
  EXPECT_EQ((Decimal(5) - D("7.25")).ToString(), "-2.25");
  EXPECT_EQ((D("-7.25") + D("7.25")).ToString(), "0");
  // Equal negative values must cancel to a zero without a sign.
  EXPECT_FALSE((D("-5") - D("-5")).IsNegative());
  EXPECT_EQ((D("-1.5") * D("-2")).ToString(), "3");
  EXPECT_EQ((D("123456789012345678901234567890") * D("987654321098765432109876543210")).ToString(),
            "121932631137021795226185032733622923332237463801111263526900");
  // The carry runs through all nine decimal places into the whole part, and the zeros left behind
  // are not printed.
  EXPECT_EQ((D("999999999.999999999") + D("0.000000001")).ToString(), "1000000000");
  // The opposite case: the borrow runs through 18 decimal places and 18 whole digits.
  EXPECT_EQ((D("1000000000000000000") - D("0.000000000000000001")).ToString(),
            "999999999999999999.999999999999999999");
  EXPECT_EQ((-D("0")).ToString(), "0");
}

TEST(Decimal, MovedFromValuesAreZero) {
  const std::string digits(100, '7');  // beyond the limbs kept inside the object
  // The long value needs storage outside the object and the short one does not, so both ways of
  // moving are covered.
  for (const std::string& text : {digits + ".25", std::string("3.5")}) {
    Decimal source = Decimal::Parse("-" + text);
    Decimal taken = std::move(source);
    EXPECT_EQ(taken.ToString(), "-" + text);
    EXPECT_EQ(source.ToString(), "0") << "moved from -" << text;  // NOLINT: use after move
    EXPECT_FALSE(source.IsNegative());
    // A moved-from value can be used as an operand and assigned again; here it counts as 0 in 5 +
    // 0.
    source = Decimal(5) + source;
    EXPECT_EQ(source, Decimal(5));
  }
}

TEST(Decimal, Comparisons) {
  // Values are compared, not spellings: 1.50 equals 1.5 and -0 equals 0. Between two negative
  // numbers the larger magnitude is the smaller value, as with -2.5 and -2.25.
  struct Case {
    const char* a;
    const char* b;
    int order;  // -1 a < b, 0 equal, 1 a > b
  } cases[] = {
      {"1.50", "1.5", 0},
      {"-0", "0", 0},
      {"-1", "0.5", -1},
      {"-2.5", "-2.25", -1},
      {"100", "99.999", 1},
      {"0.001", "0", 1},
      {"-0.001", "0", -1},
      {"1000000000", "999999999.9", 1},
      {"-1000000000", "-999999999.9", -1},
  };
  for (const Case& c : cases) {
    const Decimal a = D(c.a);
    const Decimal b = D(c.b);
    EXPECT_EQ(a == b, c.order == 0) << c.a << " == " << c.b;
    EXPECT_EQ(a < b, c.order < 0) << c.a << " < " << c.b;
    EXPECT_EQ(a > b, c.order > 0) << c.a << " > " << c.b;
    EXPECT_EQ(a <= b, c.order <= 0) << c.a << " <= " << c.b;
  }
  EXPECT_TRUE(D("12") == 12);
  EXPECT_TRUE(D("-3") < 0);
}

TEST(Decimal, TruncateSaturatesAtTheInt64Range) {
  constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  EXPECT_EQ(D("99999999999999999999999999999999999").Truncate(), kMax);
  EXPECT_EQ(D("-99999999999999999999999999999999999").Truncate(), kMin);
  // One above the largest int64 value, so this is the first whole number that has to be held at
  // the limit.
  EXPECT_EQ(D("9223372036854775808").Truncate(), kMax);
  // Dropping the fraction leaves exactly the smallest int64 value, which is still in range.
  EXPECT_EQ(D("-9223372036854775808.7").Truncate(), kMin);
  EXPECT_EQ(D("9223372036854775807.99").Truncate(), kMax);
  // The magnitude of kMin is one more than int64 can hold, so the sign cannot be taken off by
  // negating it in that type.
  EXPECT_EQ(Decimal(kMin).ToString(), "-9223372036854775808");
  EXPECT_EQ(Decimal(kMin).Truncate(), kMin);
}

TEST(Decimal, RoundedTo) {
  // Negative places round to the left of the point: 1250 at -2 rounds to hundreds and, as a half,
  // goes away from zero to 1300. More places than the value has leave it unchanged, and -0.4 at 0
  // places becomes a plain 0.
  struct Case {
    const char* value;
    int places;
    const char* rounded;
  } cases[] = {
      {"2.5", 0, "3"},
      {"-2.5", 0, "-3"},
      {"2.4999", 0, "2"},
      {"0.125", 2, "0.13"},
      {"-0.125", 2, "-0.13"},
      {"9.995", 2, "10"},
      {"7", 2, "7"},
      {"1.23", 5, "1.23"},
      {"1250", -2, "1300"},
      {"-1249.9", -2, "-1200"},
      {"0.4", 0, "0"},
      {"-0.4", 0, "0"},
      {"0.00000000000000000000000000000000000000005", 40,
       "0.0000000000000000000000000000000000000001"},
  };
  for (const Case& c : cases) {
    const std::string got = D(c.value).RoundedTo(c.places).ToString();
    EXPECT_EQ(got, c.rounded) << c.value << " to " << c.places << " places: got " << got
                              << ", expected " << c.rounded;
  }
}

TEST(Decimal, ParseAndToString) {
  // Blanks around the number, a leading plus, and a point with digits on only one side are
  // accepted. Blanks inside, exponents and thousands separators are not.
  struct Case {
    const char* text;
    const char* value;
  } cases[] = {
      {"-12.345", "-12.345"},
      {"7", "7"},
      {"0.5", "0.5"},
      {" 42 ", "42"},
      {"+3", "3"},
      {".5", "0.5"},
      {"5.", "5"},
      {"007.500", "7.5"},
      {"-0", "0"},
      {"-0.000", "0"},
      {"123456789012345678901234567890.5", "123456789012345678901234567890.5"},
      // Anything else reads as 0.
      {"", "0"},
      {"abc", "0"},
      {"1.2.3", "0"},
      {"1e5", "0"},
      {"--1", "0"},
      {"1 2", "0"},
      {"-", "0"},
      {".", "0"},
      {"1,234", "0"},
      {"12a", "0"},
  };
  for (const Case& c : cases) {
    const std::string got = D(c.text).ToString();
    EXPECT_EQ(got, c.value) << "parsing \"" << c.text << "\": got " << got << ", expected "
                            << c.value;
  }
  // The second argument is the number of decimal places: -750 with 2 is -7.50. A negative one adds
  // zeros, so 12 with -3 is 12000.
  EXPECT_EQ(Decimal::FromScaled(-750, 2).ToString(), "-7.5");
  EXPECT_EQ(Decimal::FromScaled(12, -3).ToString(), "12000");
}

TEST(Decimal, ToFixed) {
  // Unlike ToString, ToFixed fills up with zeros to the places asked for. It rounds halves away
  // from zero, so -0.5 at 0 places is "-1", and a value that rounds to zero loses its minus sign:
  // -0.04 gives "0.0".
  struct Case {
    const char* value;
    int places;
    const char* text;
  } cases[] = {
      {"12", 2, "12.00"},    {"-0.5", 0, "-1"},     {"0.05", 1, "0.1"},         {"-0.04", 1, "0.0"},
      {"123.456", 0, "123"}, {"0.001", 3, "0.001"}, {"-1234.5", 2, "-1234.50"}, {"0", 3, "0.000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(D(c.value).ToFixed(c.places), c.text) << c.value << " with " << c.places;
  }
}

TEST(Decimal, ToDouble) {
  EXPECT_EQ(D("7.5").ToDouble(), 7.5);
  // Compared for exact equality, so the result must be the same double the compiler picks for
  // -0.1.
  EXPECT_EQ(D("-0.1").ToDouble(), -0.1);
  EXPECT_EQ(D("0").ToDouble(), 0.0);
  // The left side was cut at 32 decimal places and the right side was divided in binary, so a few
  // units in the last place are allowed.
  EXPECT_DOUBLE_EQ((Decimal(120) / 7).ToDouble(), 120.0 / 7.0);
}

// Writes each byte as two hex digits, high half first, with blanks between bytes. Since packed
// digits take half a byte each, the decimal digits can be read straight from the text.
std::string Hex(const std::vector<std::uint8_t>& bytes) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (const std::uint8_t b : bytes) {
    if (!out.empty()) out.push_back(' ');
    out.push_back(digits[b >> 4]);
    out.push_back(digits[b & 15]);
  }
  return out;
}

TEST(PackedDecimal, PacksSignAndDigitsMostSignificantFirst) {
  // The first half byte is the sign, 0 or F for negative, and the digits follow without a point.
  // -7.51 as (7,2) is sign F and digits 0000751, hence F0 00 07 51. 123456.78 has eight digits, so
  // the leading 1 is lost. -100000 keeps only zeros and therefore also loses its sign.
  struct Case {
    const char* value;
    int digits;
    int places;
    const char* packed;
    const char* unpacked;
  } cases[] = {
      {"12.34", 7, 2, "00 00 12 34", "12.34"},
      {"-7.51", 7, 2, "F0 00 07 51", "-7.51"},
      {"0", 7, 2, "00 00 00 00", "0"},
      {"99999.99", 7, 2, "09 99 99 99", "99999.99"},
      {"-99999.99", 7, 2, "F9 99 99 99", "-99999.99"},
      {"7.505", 7, 2, "00 00 07 51", "7.51"},
      {"-0.004", 7, 2, "00 00 00 00", "0"},
      // Too many whole digits: the low digits are kept.
      {"123456.78", 7, 2, "02 34 56 78", "23456.78"},
      {"-100000", 7, 2, "00 00 00 00", "0"},
      // An even number of digits leaves one zero half byte after the sign.
      {"-12.5", 6, 1, "F0 00 01 25", "-12.5"},
      {"3", 1, 0, "03", "3"},
      {"12.345", 7, 3, "00 01 23 45", "12.345"},
  };
  for (const Case& c : cases) {
    const std::vector<std::uint8_t> packed = PackDecimal(D(c.value), c.digits, c.places);
    EXPECT_EQ(Hex(packed), c.packed)
        << "packing " << c.value << " as (" << c.digits << "," << c.places << ")";
    // The bytes hold neither length nor places, so unpacking needs the same two numbers as
    // packing.
    EXPECT_EQ(UnpackDecimal(packed, c.digits, c.places).ToString(), c.unpacked)
        << "unpacking " << c.packed;
  }
}

TEST(PackedDecimal, RoundTripsEveryFieldValueItHolds) {
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    // The remainder runs from 0 to 19,999,998, so the result covers -9,999,999 to 9,999,999, the
    // full range of seven digits. The cast comes before the subtraction because the generator's
    // unsigned type would wrap below zero.
    const std::int64_t unscaled = static_cast<std::int64_t>(random() % 19999999) - 9999999;
    const Decimal value = Decimal::FromScaled(unscaled, 2);
    const std::vector<std::uint8_t> packed = PackDecimal(value, 7, 2);
    // Seven digits and the sign make eight half bytes.
    ASSERT_EQ(packed.size(), 4u);
    ASSERT_EQ(UnpackDecimal(packed, 7, 2), value) << value.ToString() << " packed " << Hex(packed);
  }
}

TEST(PackedDecimal, DamagedImagesUnpackAsZeroOrPositive) {
  EXPECT_TRUE(UnpackDecimal({0x00, 0x00, 0x12}, 7, 2).IsZero()) << "too short";
  // The length must match exactly; surplus bytes are not ignored, even when they are zero.
  EXPECT_TRUE(UnpackDecimal({0x00, 0x00, 0x12, 0x34, 0x00}, 7, 2).IsZero()) << "too long";
  EXPECT_TRUE(UnpackDecimal({0x00, 0x00, 0x1A, 0x34}, 7, 2).IsZero()) << "digit above 9";
  // A sign half byte of D is read as positive, unlike the F that packing writes for negative
  // values.
  EXPECT_EQ(UnpackDecimal({0xD0, 0x00, 0x12, 0x34}, 7, 2).ToString(), "12.34") << "sign 0xD";
}

}  // namespace
}  // namespace platform::values
