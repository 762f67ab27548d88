// Decimal arithmetic on base-1e9 magnitudes. The value is (-1)^negative * magnitude / 10^scale,
// kept normalized (no trailing zeros after the point, zero positive) so that equality is a plain
// comparison of the parts.
#include "platform/values/Decimal.h"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

namespace platform::values {
namespace {

constexpr std::uint32_t kBase = Limbs::kBase;
// Indexed by the exponent. Callers split off whole limbs first, so the index stays below 9.
constexpr std::uint32_t kPow10[10] = {1,      10,      100,      1000,      10000,
                                      100000, 1000000, 10000000, 100000000, 1000000000};

// Comparing the sizes first is right only for trimmed magnitudes: a zero limb on top would make a
// number look larger than it is.
int CompareMagnitudes(const Limbs& a, const Limbs& b) {
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  for (std::size_t i = a.size(); i-- > 0;) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// a *= m, for m <= 1e9.
void MultiplySmall(Limbs& a, std::uint32_t m) {
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // The largest product plus carry stays below 1e18 + 1e9, well within 64 bits.
    const std::uint64_t p = static_cast<std::uint64_t>(a[i]) * m + carry;
    a[i] = static_cast<std::uint32_t>(p % kBase);
    carry = p / kBase;
  }
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
  a.Trim();
}

// Adds a value below 1e9 and stops as soon as no carry is left. With no limbs (zero) the addend
// itself becomes the first limb, which RoundedTo needs when 0.7 rounds up to 1.
void AddSmall(Limbs& a, std::uint32_t addend) {
  std::uint64_t carry = addend;
  for (std::size_t i = 0; i < a.size() && carry != 0; ++i) {
    const std::uint64_t s = a[i] + carry;
    a[i] = static_cast<std::uint32_t>(s % kBase);
    carry = s / kBase;
  }
  if (carry != 0) a.push_back(static_cast<std::uint32_t>(carry));
}

// a /= d (0 < d <= 1e9); returns the remainder.
std::uint32_t DivideSmall(Limbs& a, std::uint32_t d) {
  std::uint64_t rest = 0;
  for (std::size_t i = a.size(); i-- > 0;) {
    // rest is below d, so cur / d is below the base and fits one limb.
    const std::uint64_t cur = rest * kBase + a[i];
    a[i] = static_cast<std::uint32_t>(cur / d);
    rest = cur % d;
  }
  a.Trim();
  return static_cast<std::uint32_t>(rest);
}

void ShiftLimbsUp(Limbs& a, std::size_t count) {
  // Zero must stay without limbs, since an empty magnitude is how IsZero recognizes it.
  if (a.empty() || count == 0) return;
  const std::size_t old = a.size();
  a.resize(old + count);
  std::uint32_t* d = a.data();
  // Limbs are stored least significant first, so multiplying by a power of the base moves them to
  // higher indexes. The ranges may overlap, hence memmove.
  std::memmove(d + count, d, old * sizeof(std::uint32_t));
  std::fill(d, d + count, 0u);
}

void ShiftLimbsDown(Limbs& a, std::size_t count) {
  // With no limb left above the cut the value is below the divisor, and truncation gives 0.
  if (count >= a.size()) {
    a.clear();
    return;
  }
  std::uint32_t* d = a.data();
  std::memmove(d, d + count, (a.size() - count) * sizeof(std::uint32_t));
  a.Shrink(a.size() - count);
}

// a *= 10^k.
void ScaleUp(Limbs& a, int k) {
  if (k <= 0 || a.empty()) return;
  // Whole limbs move without arithmetic and only the rest is multiplied: k = 11 shifts by one
  // limb, then multiplies by 100.
  ShiftLimbsUp(a, static_cast<std::size_t>(k / 9));
  if (k % 9 != 0) MultiplySmall(a, kPow10[k % 9]);
}

// a /= 10^k, truncating.
void ScaleDown(Limbs& a, int k) {
  if (k <= 0) return;
  ShiftLimbsDown(a, static_cast<std::size_t>(k / 9));
  if (k % 9 != 0) DivideSmall(a, kPow10[k % 9]);
}

// r = a + b.
void AddMagnitudes(const Limbs& a, const Limbs& b, Limbs& r) {
  const Limbs& longer = a.size() >= b.size() ? a : b;
  const Limbs& shorter = a.size() >= b.size() ? b : a;
  r.resize(longer.size());
  std::uint32_t carry = 0;
  for (std::size_t i = 0; i < longer.size(); ++i) {
    // At most 2 * 999999999 + 1 = 1999999999, which fits 32 bits, so the carry is 0 or 1.
    std::uint32_t s = longer[i] + carry + (i < shorter.size() ? shorter[i] : 0u);
    carry = s >= kBase ? 1u : 0u;
    r[i] = s - carry * kBase;
  }
  if (carry != 0) r.push_back(carry);
}

// r = a - b, for a >= b.
void SubtractMagnitudes(const Limbs& a, const Limbs& b, Limbs& r) {
  r.resize(a.size());
  std::int64_t borrow = 0;
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::int64_t d = static_cast<std::int64_t>(a[i]) - borrow - (i < b.size() ? b[i] : 0);
    borrow = d < 0 ? 1 : 0;
    r[i] = static_cast<std::uint32_t>(d + borrow * kBase);
  }
  // High limbs can cancel out: 1000000000 - 999999999 goes from two limbs to one.
  r.Trim();
}

// r = a * b; r must not be a or b.
void MultiplyMagnitudes(const Limbs& a, const Limbs& b, Limbs& r) {
  r.clear();
  if (a.empty() || b.empty()) return;
  r.resize(a.size() + b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    std::uint64_t carry = 0;
    for (std::size_t j = 0; j < b.size(); ++j) {
      // Limb, product and carry together reach at most 1e18 - 1, so they fit 64 bits and the new
      // carry is again below the base.
      const std::uint64_t cur = r[i + j] + static_cast<std::uint64_t>(a[i]) * b[j] + carry;
      r[i + j] = static_cast<std::uint32_t>(cur % kBase);
      carry = cur / kBase;
    }
    std::size_t k = i + b.size();
    // A product has at most a.size() + b.size() limbs, so the carry runs out before k passes the
    // end of r.
    while (carry != 0) {
      const std::uint64_t cur = r[k] + carry;
      r[k] = static_cast<std::uint32_t>(cur % kBase);
      carry = cur / kBase;
      ++k;
    }
  }
  r.Trim();
}

using U128 = unsigned __int128;

bool FitsU128(const Limbs& a) { return a.size() <= 4; }  // 1e36 - 1 < 2^128

U128 ToU128(const Limbs& a) {
  U128 v = 0;
  for (std::size_t i = a.size(); i-- > 0;) v = v * kBase + a[i];
  return v;
}

// Zero yields no limbs and the last limb pushed is not 0, so the result needs no Trim.
void FromU128(U128 v, Limbs& r) {
  r.clear();
  while (v != 0) {
    r.push_back(static_cast<std::uint32_t>(v % kBase));
    v /= kBase;
  }
}

// q = u / v, truncated (Knuth's algorithm D in base 1e9). v is not zero.
void DivideMagnitudes(const Limbs& u, const Limbs& v, Limbs& q) {
  // Besides giving the quotient 0, this guarantees that u has at least as many limbs as v, so m
  // below cannot wrap around.
  if (CompareMagnitudes(u, v) < 0) {
    q.clear();
    return;
  }
  // v is not larger than u here, so it fits 128 bits too.
  if (FitsU128(u)) {
    FromU128(ToU128(u) / ToU128(v), q);
    return;
  }
  const std::size_t n = v.size();
  // The general loop reads the divisor's second limb from the top, vn[n - 2], so a single-limb
  // divisor has to be handled before it.
  if (n == 1) {
    q = u;
    DivideSmall(q, v[0]);
    return;
  }
  const std::size_t m = u.size() - n;
  // Normalizing makes the divisor's top limb at least half the base, so that each estimated
  // quotient limb is at most 2 too large.
  const std::uint32_t factor = kBase / (v[n - 1] + 1);
  Limbs un = u;
  // Scaling both numbers by the same factor leaves the quotient unchanged. The remainder is not
  // returned, so nothing is scaled back.
  MultiplySmall(un, factor);
  // The first pass, j = m, reads un[m + n], so that limb must exist even when the multiplication
  // carried nothing into it.
  un.resize(m + n + 1);
  Limbs vn = v;
  MultiplySmall(vn, factor);
  q.resize(m + 1);
  for (std::size_t j = m + 1; j-- > 0;) {
    const std::uint64_t top = static_cast<std::uint64_t>(un[j + n]) * kBase + un[j + n - 1];
    std::uint64_t qhat = top / vn[n - 1];
    std::uint64_t rhat = top % vn[n - 1];
    // Checks the estimate against the next limb of each number and lowers it. Once rhat reaches
    // the base the second condition can no longer hold, so the loop stops.
    while (qhat >= kBase || qhat * vn[n - 2] > rhat * kBase + un[j + n - 2]) {
      --qhat;
      rhat += vn[n - 1];
      if (rhat >= kBase) break;
    }
    // Subtracts qhat times the divisor from the current window of un, with one carry for the
    // products and one borrow for the differences.
    std::int64_t borrow = 0;
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < n; ++i) {
      const std::uint64_t p = qhat * vn[i] + carry;
      carry = p / kBase;
      std::int64_t t =
          static_cast<std::int64_t>(un[i + j]) - static_cast<std::int64_t>(p % kBase) - borrow;
      borrow = t < 0 ? 1 : 0;
      un[i + j] = static_cast<std::uint32_t>(t + borrow * kBase);
    }
    std::int64_t t =
        static_cast<std::int64_t>(un[j + n]) - static_cast<std::int64_t>(carry) - borrow;
    if (t < 0) {  // the estimate was one too large: add the divisor back
      --qhat;
      std::uint64_t c = 0;
      for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t s = static_cast<std::uint64_t>(un[i + j]) + vn[i] + c;
        un[i + j] = static_cast<std::uint32_t>(s % kBase);
        c = s / kBase;
      }
      // The carry out of the addition cancels the outstanding borrow, so the top limb ends at 0.
      t += static_cast<std::int64_t>(c);
    }
    un[j + n] = static_cast<std::uint32_t>(t);
    q[j] = static_cast<std::uint32_t>(qhat);
  }
  // The top quotient limb may be 0, because m + 1 is only the largest possible length.
  q.Trim();
}

// Decimal digits of a magnitude, most significant first; "0" for none.
std::string MagnitudeDigits(const Limbs& a) {
  if (a.empty()) return "0";
  char buffer[16];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, a.back());
  std::string out(buffer, end);
  out.reserve(out.size() + 9 * (a.size() - 1));
  for (std::size_t i = a.size() - 1; i-- > 0;) {
    // Limbs below the top one need their leading zeros: {5, 1} is "1" followed by "000000005".
    char limb[9];
    std::uint32_t value = a[i];
    for (int k = 8; k >= 0; --k) {
      limb[k] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
    out.append(limb, 9);
  }
  return out;
}

// Digits (no sign, no point) into a magnitude.
void MagnitudeFromDigits(std::string_view digits, Limbs& r) {
  r.clear();
  std::size_t end = digits.size();
  while (end > 0) {
    // Takes groups of nine from the right, so only the last group may be shorter: "1234567890"
    // gives 234567890, then 1. Parse has already checked that the characters are digits.
    const std::size_t begin = end >= 9 ? end - 9 : 0;
    std::uint32_t limb = 0;
    for (std::size_t i = begin; i < end; ++i)
      limb = limb * 10 + static_cast<std::uint32_t>(digits[i] - '0');
    r.push_back(limb);
    end = begin;
  }
  r.Trim();
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

Decimal::Decimal() = default;

Decimal::Decimal(std::int64_t whole) {
  negative_ = whole < 0;
  // Negating as unsigned also covers the smallest int64, whose positive counterpart does not fit a
  // signed 64-bit number.
  std::uint64_t u =
      negative_ ? 0 - static_cast<std::uint64_t>(whole) : static_cast<std::uint64_t>(whole);
  while (u != 0) {
    magnitude_.push_back(static_cast<std::uint32_t>(u % kBase));
    u /= kBase;
  }
}

Decimal Decimal::FromScaled(std::int64_t unscaled, int scale) {
  Decimal d(unscaled);
  if (scale >= 0) {
    d.scale_ = scale;
  } else {
    // A negative scale goes into the magnitude, because scale_ must not be negative: FromScaled(5,
    // -2) is stored as 500 with scale 0.
    ScaleUp(d.magnitude_, -scale);
  }
  d.Normalize();
  return d;
}

Decimal Decimal::Parse(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  const std::size_t point = text.find('.');
  // Without a point, find returns npos and the whole text is taken. A second point ends up in the
  // fraction and fails the digit check.
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  // Covers empty text, a lone sign and a lone point. As with malformed text, the caller cannot
  // tell this 0 from a parsed one.
  if (whole.empty() && fraction.empty()) return Decimal();
  if (!std::all_of(whole.begin(), whole.end(), IsDigit) ||
      !std::all_of(fraction.begin(), fraction.end(), IsDigit)) {
    return Decimal();
  }
  Decimal d;
  if (fraction.empty()) {
    MagnitudeFromDigits(whole, d.magnitude_);
  } else {
    std::string digits;
    digits.reserve(whole.size() + fraction.size());
    // The point is dropped and kept as the scale: "-12.345" becomes the digits 12345 with scale 3.
    digits.append(whole).append(fraction);
    MagnitudeFromDigits(digits, d.magnitude_);
  }
  d.negative_ = negative;
  d.scale_ = static_cast<int>(fraction.size());
  d.Normalize();
  return d;
}

// Brings the parts to their one normal form, on which operator== and IsZero depend. 12.500, held
// as 12500 with scale 3, becomes 125 with scale 1.
void Decimal::Normalize() {
  magnitude_.Trim();
  if (magnitude_.empty()) {
    negative_ = false;
    scale_ = 0;
    return;
  }
  // A zero low limb is nine zeros after the point, and dropping it whole is cheaper than dividing.
  while (scale_ >= 9 && magnitude_[0] == 0) {
    ShiftLimbsDown(magnitude_, 1);
    scale_ -= 9;
  }
  int zeros = 0;
  std::uint32_t low = magnitude_[0];
  // Eight is enough: a nonzero limb has at most eight trailing zeros, and with a zero limb scale_
  // is already below 9. Zeros before the point stay, so 100 with scale 0 is not touched.
  while (zeros < scale_ && zeros < 8 && low % 10 == 0) {
    low /= 10;
    ++zeros;
  }
  if (zeros > 0) {
    DivideSmall(magnitude_, kPow10[zeros]);
    scale_ -= zeros;
  }
}

Decimal operator+(const Decimal& a, const Decimal& b) {
  if (b.IsZero()) return a;
  if (a.IsZero()) return b;
  // Bring both to the larger scale; only the one with the smaller scale is copied.
  const int scale = std::max(a.scale_, b.scale_);
  Limbs scaledA;
  Limbs scaledB;
  // The pointers refer to the operands themselves unless one has to be scaled: for 1.5 + 2.25 only
  // 15 is copied and becomes 150, and the sum is 375 with scale 2.
  const Limbs* ma = &a.magnitude_;
  const Limbs* mb = &b.magnitude_;
  if (a.scale_ < scale) {
    scaledA = a.magnitude_;
    ScaleUp(scaledA, scale - a.scale_);
    ma = &scaledA;
  }
  if (b.scale_ < scale) {
    scaledB = b.magnitude_;
    ScaleUp(scaledB, scale - b.scale_);
    mb = &scaledB;
  }
  Decimal r;
  r.scale_ = scale;
  if (a.negative_ == b.negative_) {
    AddMagnitudes(*ma, *mb, r.magnitude_);
    r.negative_ = a.negative_;
  } else if (CompareMagnitudes(*ma, *mb) >= 0) {
    // SubtractMagnitudes needs the larger number first, so the comparison picks the order, and the
    // result takes the sign of the larger. Equal magnitudes leave no limbs, and Normalize clears
    // the sign.
    SubtractMagnitudes(*ma, *mb, r.magnitude_);
    r.negative_ = a.negative_;
  } else {
    SubtractMagnitudes(*mb, *ma, r.magnitude_);
    r.negative_ = b.negative_;
  }
  r.Normalize();
  return r;
}

Decimal operator-(const Decimal& a, const Decimal& b) { return a + (-b); }

Decimal operator*(const Decimal& a, const Decimal& b) {
  Decimal r;
  if (a.IsZero() || b.IsZero()) return r;
  MultiplyMagnitudes(a.magnitude_, b.magnitude_, r.magnitude_);
  r.negative_ = a.negative_ != b.negative_;
  // Scales add up: 1.5 * 0.2 is 15 * 2 = 30 with scale 2, which Normalize reduces to 0.3.
  r.scale_ = a.scale_ + b.scale_;
  r.Normalize();
  return r;
}

Decimal operator/(const Decimal& a, const Decimal& b) {
  Decimal r;
  // Also keeps a zero divisor away from DivideMagnitudes, which requires a nonzero one.
  if (a.IsZero() || b.IsZero()) return r;
  // a / b at 32 places is A * 10^(32 + sb - sa) / B, truncated.
  const int exponent = Decimal::kDivisionPlaces + b.scale_ - a.scale_;
  if (exponent >= 0) {
    Limbs numerator = a.magnitude_;
    // For 1 / 8 the numerator becomes 10^32 and the quotient 125 * 10^29, which at scale 32
    // normalizes to 0.125.
    ScaleUp(numerator, exponent);
    DivideMagnitudes(numerator, b.magnitude_, r.magnitude_);
  } else {
    // The dividend has more places than the result can use. Enlarging the divisor instead of
    // cutting the dividend leaves a single truncation, at the division.
    Limbs denominator = b.magnitude_;
    ScaleUp(denominator, -exponent);
    DivideMagnitudes(a.magnitude_, denominator, r.magnitude_);
  }
  r.negative_ = a.negative_ != b.negative_;
  r.scale_ = Decimal::kDivisionPlaces;
  r.Normalize();
  return r;
}

Decimal Decimal::operator-() const {
  Decimal r = *this;
  // Zero keeps its positive sign, otherwise -0 and 0 would compare as different.
  if (!r.IsZero()) r.negative_ = !r.negative_;
  return r;
}

bool operator==(const Decimal& a, const Decimal& b) {
  // Comparing the parts is enough only because both sides are normalized: 1.50 and 1.5 are both 15
  // with scale 1.
  return a.negative_ == b.negative_ && a.scale_ == b.scale_ &&
         CompareMagnitudes(a.magnitude_, b.magnitude_) == 0;
}

bool operator<(const Decimal& a, const Decimal& b) {
  // Zero is stored as positive, so with different signs the negative operand is strictly the
  // smaller one.
  if (a.negative_ != b.negative_) return a.negative_;
  int order;
  if (a.scale_ == b.scale_) {
    order = CompareMagnitudes(a.magnitude_, b.magnitude_);
  } else if (a.scale_ < b.scale_) {
    Limbs scaled = a.magnitude_;
    ScaleUp(scaled, b.scale_ - a.scale_);
    order = CompareMagnitudes(scaled, b.magnitude_);
  } else {
    Limbs scaled = b.magnitude_;
    ScaleUp(scaled, a.scale_ - b.scale_);
    order = CompareMagnitudes(a.magnitude_, scaled);
  }
  // Between two negative numbers the one with the larger magnitude is the smaller.
  return a.negative_ ? order > 0 : order < 0;
}

bool Decimal::IsZero() const { return magnitude_.empty(); }

bool Decimal::IsNegative() const { return negative_; }

std::int64_t Decimal::Truncate() const {
  Limbs whole = magnitude_;
  ScaleDown(whole, scale_);
  constexpr std::uint64_t kMaxPositive = std::numeric_limits<std::int64_t>::max();
  // Four limbs mean at least 1e27, far beyond int64, so the result saturates without a conversion.
  if (whole.size() > 3) {
    return negative_ ? std::numeric_limits<std::int64_t>::min()
                     : static_cast<std::int64_t>(kMaxPositive);
  }
  const U128 value = ToU128(whole);
  if (negative_) {
    if (value > static_cast<U128>(kMaxPositive) + 1)
      return std::numeric_limits<std::int64_t>::min();
    // Negated as unsigned so that a magnitude of exactly 2^63 gives the smallest int64 without
    // signed overflow.
    return static_cast<std::int64_t>(0 - static_cast<std::uint64_t>(value));
  }
  if (value > kMaxPositive) return static_cast<std::int64_t>(kMaxPositive);
  return static_cast<std::int64_t>(value);
}

Decimal Decimal::RoundedTo(int places) const {
  if (places >= scale_) return *this;
  Decimal r = *this;
  // Keep one digit more than wanted; that digit decides the rounding.
  ScaleDown(r.magnitude_, scale_ - places - 1);
  // Rounding 2.345 to 2 places leaves 234 and the decider 5, so the result is 2.35. The sign plays
  // no part, which is why halves move away from zero.
  const std::uint32_t decider = DivideSmall(r.magnitude_, 10);
  if (decider >= 5) AddSmall(r.magnitude_, 1);
  if (places >= 0) {
    r.scale_ = places;
  } else {
    // Negative places round before the point: 1250 to -2 places becomes 12 with decider 5, then
    // 13, and is scaled back to 1300.
    ScaleUp(r.magnitude_, -places);
    r.scale_ = 0;
  }
  r.Normalize();
  return r;
}

double Decimal::ToDouble() const {
  // Going through the exact text leaves the rounding to from_chars, which picks the nearest double
  // in one step.
  const std::string text = ToString();
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

std::string Decimal::ToString() const { return ToFixed(scale_); }

std::string Decimal::ToFixed(int places) const {
  if (places < 0) places = 0;
  // Rounding comes first, so a value that rounds to zero loses its sign: -0.004 with 2 places
  // gives "0.00".
  const Decimal r = RoundedTo(places);
  std::string digits = MagnitudeDigits(r.magnitude_);
  // r.scale_ <= places: pad the fraction with zeros to the wanted length.
  digits.append(static_cast<std::size_t>(places - r.scale_), '0');
  // Leaves at least one digit before the point: 0.05 with 2 places has the digits "5", padded to
  // "005" and printed as "0.05".
  if (digits.size() <= static_cast<std::size_t>(places)) {
    digits.insert(0, static_cast<std::size_t>(places) + 1 - digits.size(), '0');
  }
  if (places > 0) digits.insert(digits.size() - static_cast<std::size_t>(places), 1, '.');
  if (r.negative_) digits.insert(0, 1, '-');
  return digits;
}

void PackDecimalInto(const Decimal& value, int digits, int places, std::uint8_t* out) {
  const int bytes = PackedSize(digits);
  // The digits and the sign are merged with |=, so the bytes must start at 0.
  std::memset(out, 0, static_cast<std::size_t>(bytes));
  // The field's digits as a whole number: the value times 10^places, rounded.
  const Decimal scaled = (value.RoundedTo(places) * Decimal::FromScaled(1, -places)).RoundedTo(0);
  const std::string text = scaled.ToString();
  const std::size_t firstDigit = scaled.IsNegative() ? 1 : 0;
  const int available = static_cast<int>(text.size() - firstDigit);
  bool anyDigit = false;
  const int totalNibbles = 2 * bytes;
  // Digits beyond the field are left out, and positions the value does not reach keep their 0. In
  // a DECIMAL(7,2), -7.5 is written as F0 00 07 50.
  for (int i = 0; i < digits && i < available; ++i) {  // i counts from the least significant
    const int digit = text[text.size() - 1 - static_cast<std::size_t>(i)] - '0';
    if (digit != 0) anyDigit = true;
    const int nibble = totalNibbles - 1 - i;
    out[nibble / 2] |= static_cast<std::uint8_t>(nibble % 2 == 0 ? digit << 4 : digit);
  }
  // The sign depends on the digits actually stored: if only zeros remain after the high digits are
  // cut off, the field stays positive.
  if (scaled.IsNegative() && anyDigit) out[0] |= 0xF0;
}

std::vector<std::uint8_t> PackDecimal(const Decimal& value, int digits, int places) {
  std::vector<std::uint8_t> packed(static_cast<std::size_t>(PackedSize(digits)));
  PackDecimalInto(value, digits, places, packed.data());
  return packed;
}

Decimal UnpackDecimalFrom(const std::uint8_t* in, int digits, int places) {
  const int totalNibbles = 2 * PackedSize(digits);
  char text[80];
  std::string textLong;
  char* buffer = text;
  // The local array holds a sign and up to 79 digits; longer fields use the string, declared
  // outside this block so that buffer stays valid.
  if (digits + 1 > static_cast<int>(sizeof text)) {
    textLong.resize(static_cast<std::size_t>(digits) + 1);
    buffer = textLong.data();
  }
  int length = 0;
  if ((in[0] >> 4) == 0xF) buffer[length++] = '-';
  // Starts at the first digit: half byte 1 for 7 digits, 2 for 6, where the filler half byte is
  // skipped unchecked.
  for (int nibble = totalNibbles - digits; nibble < totalNibbles; ++nibble) {
    const int digit = nibble % 2 == 0 ? in[nibble / 2] >> 4 : in[nibble / 2] & 0x0F;
    if (digit > 9) return Decimal();
    buffer[length++] = static_cast<char>('0' + digit);
  }
  // The digits are read as a whole number, and multiplying by 10^-places sets the point exactly.
  return Decimal::Parse(std::string_view(buffer, static_cast<std::size_t>(length))) *
         Decimal::FromScaled(1, places);
}

Decimal UnpackDecimal(const std::vector<std::uint8_t>& packed, int digits, int places) {
  // UnpackDecimalFrom has no length to check against, so the size is verified here before it
  // reads.
  if (digits < 1 || packed.size() != static_cast<std::size_t>(PackedSize(digits))) return Decimal();
  return UnpackDecimalFrom(packed.data(), digits, places);
}

}  // namespace platform::values
