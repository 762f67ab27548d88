// Display pictures: how a window shows a value and reads typed input back. A picture is written
// as in a window definition, with or without a leading '@':
//   s<N>          text of N characters
//   n[-]<W>[.<P>] number in W positions with P decimal places ('N' the same); '-' allows
//                 negative values, shown with a leading minus sign. Whole digits are grouped in
//                 threes with ',', the text is right-justified in W characters, and a value that
//                 does not fit shows as W '#' characters.
//   t1            time of day, 24-hour clock: " 9:05:07"
//   t3            time of day, 12-hour clock: " 2:05:09PM"
//   d4            long date: "October  3, 2001"
// Times and dates are the runtime's values (see Clock.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/values/Decimal.h"

namespace platform::values {

enum class PictureKind { kText, kNumber, kTime, kDate };

struct DisplayPicture {
  PictureKind kind = PictureKind::kText;
  int width = 0;               // characters shown; for dates the longest text (18)
  int places = 0;              // numbers: decimal places
  bool allowNegative = false;  // numbers: negative values allowed
  int style = 0;               // times: 1 or 3; dates: 4
};

// Limits of the pictures we accept: numbers 1..64 positions with 0..31 places (and room for
// "0." before them), texts 1..65535 characters.
constexpr int kMaxNumberWidth = 64;
constexpr int kMaxNumberPlaces = 31;
constexpr int kMaxTextWidth = 65535;

// nullopt for a picture that is not one of the above.
std::optional<DisplayPicture> ParseDisplayPicture(std::string_view picture);

// A value through a picture.
//   number pictures: rounded to P places (halves away from zero); a negative value in a picture
//     without '-' does not fit and shows as '#'.
//   text pictures: the value's text cut to N characters, trailing blanks dropped.
//   time and date pictures: the whole part of the value as a time of day or day number; "no
//     time" and "no date" show as an empty text.
//   an unknown picture: the value's plain text.
// A text given to a number, time or date picture is read with Decimal::Parse first.
std::string FormatPicture(const DisplayPicture& picture, const Decimal& number);
std::string FormatPicture(std::string_view picture, const Decimal& number);
std::string FormatPicture(std::string_view picture, std::int64_t number);
std::string FormatPicture(std::string_view picture, std::string_view text);

// Typed input read through a number picture. Accepted: blanks around the number, commas
// between whole digits, a leading or trailing minus sign when the picture allows negatives,
// any number of places (rounded to P, halves away from zero); empty input is 0. Refused
// (nullopt): anything else, a value that does not fit in W positions as the picture shows it,
// and any picture that is not a number picture.
std::optional<Decimal> ParseNumber(const DisplayPicture& picture, std::string_view typed);
std::optional<Decimal> ParseNumber(std::string_view picture, std::string_view typed);

}  // namespace platform::values
