// Exact decimal arithmetic as the program's calculations rely on it: addition, subtraction and
// multiplication are exact; a division keeps 32 decimal places and drops the rest; a division
// by 0 yields 0; conversion to a whole number truncates toward zero.
#pragma once

#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/values/Limbs.h"

namespace platform::values {

class Decimal {
 public:
  static constexpr int kDivisionPlaces = 32;

  Decimal();  // 0
  Decimal(const Decimal&) = default;
  Decimal& operator=(const Decimal&) = default;
  // A moved-from Decimal is 0.
  Decimal(Decimal&& other) noexcept
      : negative_(other.negative_), magnitude_(std::move(other.magnitude_)), scale_(other.scale_) {
    other.negative_ = false;
    other.scale_ = 0;
  }
  Decimal& operator=(Decimal&& other) noexcept {
    if (this != &other) {
      negative_ = other.negative_;
      magnitude_ = std::move(other.magnitude_);
      scale_ = other.scale_;
      other.negative_ = false;
      other.scale_ = 0;
    }
    return *this;
  }
  Decimal(std::int64_t whole);  // NOLINT: whole numbers convert implicitly
  // A binary fraction is never exact: write Decimal::Parse("7.5") or FromScaled(75, 1).
  template <std::floating_point F>
  Decimal(F) = delete;
  // unscaled / 10^scale: FromScaled(-750, 2) is -7.50. A negative scale multiplies.
  static Decimal FromScaled(std::int64_t unscaled, int scale);
  // Parses "-12.345", "7", "0.5", "+3", ".5", "5." (blanks around it are ignored); anything
  // else gives 0.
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
  // Drops trailing zeros after the point and the sign of zero; every operation ends with it,
  // so equal values have equal representations.
  void Normalize();

  bool negative_ = false;
  Limbs magnitude_;  // base 1e9 limbs, least significant first; none for 0
  int scale_ = 0;    // digits after the point, never negative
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
// one per half byte. DECIMAL(7,2) packs into 4 bytes. For an even number of digits one zero
// half byte stands between the sign and the digits.
// Packing rounds to `places` (halves away from zero); a value with more whole digits than the
// field holds keeps its low `digits` digits, as a fixed-size field wraps (123456.78 in (7,2)
// packs as 23456.78). A zero result is always positive.
// Unpacking a wrong number of bytes, or a digit half byte above 9, gives 0; a sign half byte
// other than 0xF reads as positive.
std::vector<std::uint8_t> PackDecimal(const Decimal& value, int digits, int places);
Decimal UnpackDecimal(const std::vector<std::uint8_t>& packed, int digits, int places);

// The same on a record image: PackedSize(digits) bytes at `out` or `in`.
constexpr int PackedSize(int digits) { return digits / 2 + 1; }
void PackDecimalInto(const Decimal& value, int digits, int places, std::uint8_t* out);
Decimal UnpackDecimalFrom(const std::uint8_t* in, int digits, int places);

}  // namespace platform::values
