// Display pictures: parsing the picture text, formatting values and reading typed numbers.
#include "platform/values/DisplayPicture.h"

#include <charconv>
#include <limits>

#include "platform/values/Clock.h"

namespace platform::values {
namespace {

constexpr int kLongDateWidth = 18;  // "September 30, 2001"

// A whole number of at least one digit, all of `text`, within [low, high].
std::optional<int> WholeNumber(std::string_view text, int low, int high) {
  if (text.empty()) return std::nullopt;
  int value = 0;
  // from_chars stops at the first character it cannot use, so comparing `end` with the end of the
  // text refuses leftovers such as "12x". A number too large for int is reported through `ec`.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || value < low || value > high) {
    return std::nullopt;
  }
  return value;
}

// Compares with the ASCII range directly, so the locale plays no part and a char with a negative
// value is simply not a digit.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The number as the picture shows it before justification, or nullopt when it cannot show it.
std::optional<std::string> NumberText(const DisplayPicture& picture, const Decimal& number) {
  // Rounding comes first so that sign and length are judged on the digits that will be shown:
  // 9.996 at two places becomes 10.00 and needs a fifth character.
  const Decimal rounded = number.RoundedTo(picture.places);
  const bool negative = rounded.IsNegative();
  if (negative && !picture.allowNegative) return std::nullopt;
  const std::string fixed = rounded.ToFixed(picture.places);  // "-1234.50"
  const std::string_view digits = std::string_view(fixed).substr(negative ? 1 : 0);
  // Index of the decimal point in `digits`, or the full size when there is no fraction. For
  // "1234.50" with 2 places it is 7 - 2 - 1 = 4, which leaves "1234" as the whole part.
  const std::size_t point = picture.places > 0
                                ? digits.size() - static_cast<std::size_t>(picture.places) - 1
                                : digits.size();
  const std::string_view whole = digits.substr(0, point);
  // Sign, whole digits, commas, then the point with its fraction: "-1234.50" gives 1 + 4 + 1 + 3 =
  // 9, the length of "-1,234.50". The sizes are unsigned, so the comma count relies on at least
  // one whole digit.
  const std::size_t length =
      (negative ? 1 : 0) + whole.size() + (whole.size() - 1) / 3 + (digits.size() - point);
  if (length > static_cast<std::size_t>(picture.width)) return std::nullopt;
  std::string text;
  text.reserve(length);
  if (negative) text.push_back('-');
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // A comma goes in when the whole digits left, this one included, are a multiple of three: in
    // "1234567" before the 2 and the 5. The test on i keeps "123" from starting with a comma.
    if (i > 0 && (whole.size() - i) % 3 == 0) text.push_back(',');
    text.push_back(whole[i]);
  }
  text.append(digits.substr(point));
  return text;
}

std::string FormatNumber(const DisplayPicture& picture, const Decimal& number) {
  const std::optional<std::string> text = NumberText(picture, number);
  const std::size_t width = static_cast<std::size_t>(picture.width);
  if (!text) return std::string(width, '#');
  // The subtraction cannot wrap, because NumberText gives no text longer than the width.
  return std::string(width - text->size(), ' ') + *text;
}

std::string FormatText(const DisplayPicture& picture, std::string_view text) {
  // Cutting before trimming also removes blanks that the cut leaves at the end: "ab cd" at width 3
  // becomes "ab " and then "ab". Leading blanks stay.
  text = text.substr(0, static_cast<std::size_t>(picture.width));
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The time and date formatters are called with an int, so a whole part outside its range is held
// at the nearest limit instead of wrapping to an unrelated value.
int ClampToInt(const Decimal& number) {
  const std::int64_t whole = number.Truncate();
  if (whole > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (whole < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(whole);
}

}  // namespace

// The first letter picks the kind and its branch must account for all the remaining characters, so
// "t12" or "d4x" is refused. One leading '@' is dropped; a second would be taken as the letter and
// refused.
std::optional<DisplayPicture> ParseDisplayPicture(std::string_view picture) {
  if (!picture.empty() && picture.front() == '@') picture.remove_prefix(1);
  if (picture.empty()) return std::nullopt;
  const char letter = picture.front();
  std::string_view rest = picture.substr(1);
  DisplayPicture info;
  switch (letter) {
    case 's':
    case 'S': {
      const auto width = WholeNumber(rest, 1, kMaxTextWidth);
      if (!width) return std::nullopt;
      info.kind = PictureKind::kText;
      info.width = *width;
      return info;
    }
    case 'n':
    case 'N': {
      info.kind = PictureKind::kNumber;
      if (!rest.empty() && rest.front() == '-') {
        info.allowNegative = true;
        rest.remove_prefix(1);
      }
      const std::size_t point = rest.find('.');
      // Without a point, `point` is npos and substr takes all of the rest. An empty part on either
      // side of a point is refused, as in "n.2" or "n10.".
      const auto width = WholeNumber(rest.substr(0, point), 1, kMaxNumberWidth);
      if (!width) return std::nullopt;
      info.width = *width;
      if (point != std::string_view::npos) {
        const auto places = WholeNumber(rest.substr(point + 1), 0, kMaxNumberPlaces);
        if (!places) return std::nullopt;
        info.places = *places;
      }
      // Room for one whole digit and the point: n4.2 can show "0.00", n3.2 is refused. The minus
      // sign is not counted, so n-4.2 is accepted but shows -0.5 as "####".
      if (info.places > 0 && info.width < info.places + 2) return std::nullopt;
      return info;
    }
    case 't':
    case 'T':
      if (rest != "1" && rest != "3") return std::nullopt;
      info.kind = PictureKind::kTime;
      info.style = rest[0] - '0';
      // Eight characters for the 24-hour form, two more for the AM or PM of the 12-hour form.
      info.width = info.style == 1 ? 8 : 10;
      return info;
    case 'd':
    case 'D':
      if (rest != "4") return std::nullopt;
      info.kind = PictureKind::kDate;
      info.style = 4;
      info.width = kLongDateWidth;
      return info;
    default:
      return std::nullopt;
  }
}

std::string FormatPicture(const DisplayPicture& picture, const Decimal& number) {
  switch (picture.kind) {
    case PictureKind::kText:
      // A number in a text picture is cut like any text, without '#' to mark the loss: 12345
      // through s3 shows "123".
      return FormatText(picture, number.ToString());
    case PictureKind::kNumber:
      return FormatNumber(picture, number);
    case PictureKind::kTime:
      return picture.style == 1 ? FormatTime24(ClampToInt(number))
                                : FormatTime12(ClampToInt(number));
    case PictureKind::kDate:
      return FormatLongDate(ClampToInt(number));
  }
  return number.ToString();
}

std::string FormatPicture(std::string_view picture, const Decimal& number) {
  const std::optional<DisplayPicture> info = ParseDisplayPicture(picture);
  return info ? FormatPicture(*info, number) : number.ToString();
}

std::string FormatPicture(std::string_view picture, std::int64_t number) {
  return FormatPicture(picture, Decimal(number));
}

std::string FormatPicture(std::string_view picture, std::string_view text) {
  const std::optional<DisplayPicture> info = ParseDisplayPicture(picture);
  if (!info) return std::string(text);
  // Text pictures are settled here so that the text is shown as written; the overload for numbers
  // would need it parsed as a Decimal first.
  if (info->kind == PictureKind::kText) return FormatText(*info, text);
  return FormatPicture(*info, Decimal::Parse(text));
}

std::optional<Decimal> ParseNumber(const DisplayPicture& picture, std::string_view typed) {
  if (picture.kind != PictureKind::kNumber) return std::nullopt;
  typed = TrimBlanks(typed);
  // Zero needs no fit check for a parsed picture, as the width rules there leave room for it.
  if (typed.empty()) return Decimal();
  bool negative = false;
  // One sign is removed, at the front or the back. A second one, as in "-5-", stays in the text
  // and is refused by the loop below.
  if (typed.front() == '-') {
    negative = true;
    typed = TrimBlanks(typed.substr(1));
  } else if (typed.back() == '-') {
    negative = true;
    typed = TrimBlanks(typed.substr(0, typed.size() - 1));
  }
  // Decided on the typed sign, before the value is known, so "-0" is refused too when the picture
  // has no '-'.
  if (negative && !picture.allowNegative) return std::nullopt;

  // Digits, commas only between two whole digits, at most one point.
  std::string digits;
  digits.reserve(typed.size());
  bool seenPoint = false;
  bool anyDigit = false;
  for (std::size_t i = 0; i < typed.size(); ++i) {
    const char c = typed[i];
    if (IsDigit(c)) {
      digits.push_back(c);
      // Group sizes are not checked: "1,23" reads as 123, while "1,,2", ",5" and "1.2,3" are
      // refused.
      anyDigit = true;
    } else if (c == ',' && !seenPoint && i > 0 && IsDigit(typed[i - 1]) && i + 1 < typed.size() &&
               IsDigit(typed[i + 1])) {
      continue;
    } else if (c == '.' && !seenPoint) {
      seenPoint = true;
      digits.push_back('.');
    } else {
      return std::nullopt;
    }
  }
  // Catches a lone "-" or ".", which pass the loop without giving a digit.
  if (!anyDigit) return std::nullopt;
  Decimal value = Decimal::Parse(digits).RoundedTo(picture.places);
  if (negative) value = -value;
  // The value must fit as it would be displayed, commas included: "1234" is refused by n4 because
  // "1,234" takes five characters.
  if (!NumberText(picture, value)) return std::nullopt;
  return value;
}

std::optional<Decimal> ParseNumber(std::string_view picture, std::string_view typed) {
  const std::optional<DisplayPicture> info = ParseDisplayPicture(picture);
  if (!info) return std::nullopt;
  return ParseNumber(*info, typed);
}

}  // namespace platform::values
