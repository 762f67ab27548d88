// Exact decimal arithmetic as the program's calculations rely on it: addition, subtraction and
// multiplication are exact; a division keeps 32 decimal places and drops the rest; a division
// by 0 yields 0; conversion to a whole number truncates toward zero.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform::values {

class Decimal {
 public:
  static constexpr int kDivisionPlaces = 32;

  Decimal();                       // 0
  Decimal(std::int64_t whole);     // NOLINT: whole numbers convert implicitly
  // Parses "-12.345", "7", "0.5"; anything else gives 0.
  static Decimal Parse(std::string_view text);

  friend Decimal operator+(const Decimal& a, const Decimal& b);
  friend Decimal operator-(const Decimal& a, const Decimal& b);
  friend Decimal operator*(const Decimal& a, const Decimal& b);
  friend Decimal operator/(const Decimal& a, const Decimal& b);
  Decimal operator-() const;

  friend bool operator==(const Decimal& a, const Decimal& b);
  friend bool operator<(const Decimal& a, const Decimal& b);
  friend bool operator<=(const Decimal& a, const Decimal& b) { return !(b < a); }
  friend bool operator>(const Decimal& a, const Decimal& b) { return b < a; }
  friend bool operator>=(const Decimal& a, const Decimal& b) { return !(a < b); }
  friend bool operator!=(const Decimal& a, const Decimal& b) { return !(a == b); }

  bool IsZero() const;
  bool IsNegative() const;
  // Whole part, truncated toward zero (INT). Saturates at the int64 range.
  std::int64_t Truncate() const;
  // Rounded to `places` decimal places, a 5 in the first dropped place rounding away from zero.
  Decimal RoundedTo(int places) const;
  double ToDouble() const;
  // Plain text: "-12.5", "16", "0.0625"; no trailing zeros after the point.
  std::string ToString() const;
  // Text with exactly `places` places, rounded half away from zero: ToFixed(2) of 12 is "12.00".
  std::string ToFixed(int places) const;

 private:
  bool negative_ = false;
  std::vector<std::uint32_t> magnitude_;  // base 1e9 limbs, least significant first
  int scale_ = 0;                         // digits after the point
};

// A DECIMAL(digits, places) field: every stored value is rounded to its places, halves away
// from zero.
template <int Digits, int Places>
class DecimalField {
 public:
  static constexpr int kDigits = Digits;
  static constexpr int kPlaces = Places;

  DecimalField() = default;
  DecimalField(const Decimal& value) : value_(value.RoundedTo(Places)) {}  // NOLINT
  DecimalField& operator=(const Decimal& value) {
    value_ = value.RoundedTo(Places);
    return *this;
  }
  const Decimal& Value() const { return value_; }
  operator const Decimal&() const { return value_; }  // NOLINT: reads as its value

 private:
  Decimal value_;
};

// The packed form of a DECIMAL(digits, places): ceil((digits+1)/2) bytes, most significant
// first, the high half of the first byte the sign (0 positive, 0xF negative), then the digits
// one per half byte. DECIMAL(7,2) packs into 4 bytes.
std::vector<std::uint8_t> PackDecimal(const Decimal& value, int digits, int places);
Decimal UnpackDecimal(const std::vector<std::uint8_t>& packed, int digits, int places);

}  // namespace platform::values
