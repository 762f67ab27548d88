// Day numbers from the proleptic Gregorian calendar (civil-day arithmetic after Howard
// Hinnant's algorithms), local time through localtime_r, and the test clock as an atomic count
// of nanoseconds since the epoch.
#include "platform/values/Clock.h"

#include <atomic>
#include <cstdio>
#include <ctime>
#include <limits>

namespace platform::values {
namespace {

// Days since 1 January 1970 of a date with a valid month and day.
constexpr long long DaysFromCivil(long long y, int m, int d) {
  // Years are counted from March, so a leap day falls at the end of its year and January and
  // February belong to the year before.
  y -= m <= 2 ? 1 : 0;
  // Shifting a negative year by 399 turns truncation into floor division, which keeps yearOfEra
  // within 0..399.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yearOfEra = y - era * 400;
  // Days before the month, counted from March: (153 * 0 + 2) / 5 is 0 for March, 31 for April, 61
  // for May.
  const long long dayOfYear = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

constexpr long long kDayZero = DaysFromCivil(1800, 12, 28);

constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                         "May",       "June",     "July",     "August",
                                         "September", "October",  "November", "December"};

// Marks "not fixed". Zero could not serve, since it is the epoch itself and a valid moment to fix.
constexpr long long kNoMoment = std::numeric_limits<long long>::min();
std::atomic<long long> fixedMoment{kNoMoment};  // nanoseconds since the epoch

// Division rounding down for either sign: FloorDiv(-1, 12) is -1, where plain division gives 0.
long long FloorDiv(long long a, long long b) {
  return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

}  // namespace

int DayNumber(int year, int month, int day) {
  const long long months = static_cast<long long>(month) - 1;
  const long long y = year + FloorDiv(months, 12);
  // Month 0 of 2001 gives months = -1, so y is 2000 and m is 12. The day is added afterwards as an
  // offset from the 1st, so it needs no range check.
  const int m = static_cast<int>(months - FloorDiv(months, 12) * 12) + 1;
  return static_cast<int>(DaysFromCivil(y, m, 1) + day - 1 - kDayZero);
}

void DateParts(int dayNumber, int& year, int& month, int& day) {
  // Moves the count to start at 1 March of year 0. For day 73155, z is 730893: era 5, dayOfEra
  // 408, yearOfEra 1, dayOfYear 43, hence 13 April 2001.
  const long long z = dayNumber + kDayZero + 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long dayOfEra = z - era * 146097;
  // Takes the leap days out first, so that dividing by 365 also gives the right year on the last
  // day of a leap year.
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long mp = (5 * dayOfYear + 2) / 153;
  day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
  // mp counts from March, so 10 and 11 are January and February, which the next line moves into
  // the following calendar year.
  month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0));
}

// The remainder of a negative day is negative, hence the second step: day -1 gives -1 + 7 = 6, a
// Saturday.
int Weekday(int dayNumber) { return (dayNumber % 7 + 7) % 7; }

int TimeOfDay(int hours, int minutes, int seconds, int hundredths) {
  return hours * 360000 + minutes * 6000 + seconds * 100 + hundredths + 1;
}

bool TimeParts(int time, int& hours, int& minutes, int& seconds, int& hundredths) {
  if (time < 1) {
    hours = minutes = seconds = hundredths = 0;
    return false;
  }
  // Removes the 1 that TimeOfDay adds: 8640000 becomes 8639999, which is 23:59:59.99, and 8640001
  // wraps to midnight.
  const int t = (time - 1) % kHundredthsPerDay;
  hours = t / 360000;
  minutes = t / 6000 % 60;
  seconds = t / 100 % 60;
  hundredths = t % 100;
  return true;
}

LocalDayAndTime ToLocalDayAndTime(std::chrono::system_clock::time_point moment) {
  using namespace std::chrono;
  // Rounding down, not toward zero, keeps the remainder non-negative for moments before 1970.
  const auto whole = floor<seconds>(moment);
  const auto hundredths = duration_cast<milliseconds>(moment - whole).count() / 10;
  const std::time_t t = system_clock::to_time_t(whole);
  std::tm local{};
  localtime_r(&t, &local);
  LocalDayAndTime result;
  result.day = DayNumber(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
  result.time = TimeOfDay(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(hundredths));
  return result;
}

std::chrono::system_clock::time_point Now() {
  // Loaded once, so the test and the conversion below use the same value even if another thread
  // changes the setting in between.
  const long long fixed = fixedMoment.load(std::memory_order_acquire);
  if (fixed == kNoMoment) return std::chrono::system_clock::now();
  return std::chrono::system_clock::time_point(
      std::chrono::duration_cast<std::chrono::system_clock::duration>(
          std::chrono::nanoseconds(fixed)));
}

// Reads the clock once. Calling Today() and then ClockTime() reads it twice, and the pair can
// straddle midnight.
LocalDayAndTime CurrentDayAndTime() { return ToLocalDayAndTime(Now()); }

int Today() { return CurrentDayAndTime().day; }

int ClockTime() { return CurrentDayAndTime().time; }

void SetClockForTesting(std::optional<std::chrono::system_clock::time_point> moment) {
  const long long value =
      moment
          ? std::chrono::duration_cast<std::chrono::nanoseconds>(moment->time_since_epoch()).count()
          : kNoMoment;
  fixedMoment.store(value, std::memory_order_release);
}

std::string FormatLongDate(int dayNumber) {
  if (dayNumber < 1) return std::string();
  int year, month, day;
  DateParts(dayNumber, year, month, day);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%s %2d, %04d", kMonthNames[month - 1], day, year);
  return buffer;
}

std::string FormatTime24(int time) {
  int h, m, s, hundredths;
  if (!TimeParts(time, h, m, s, hundredths)) return std::string();
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%2d:%02d:%02d", h, m, s);
  return buffer;
}

std::string FormatTime12(int time) {
  int h, m, s, hundredths;
  if (!TimeParts(time, h, m, s, hundredths)) return std::string();
  // Hours 0 and 12 both leave 0 and show as 12; 14 shows as 2.
  const int hour12 = h % 12 == 0 ? 12 : h % 12;
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%2d:%02d:%02d%s", hour12, m, s, h < 12 ? "AM" : "PM");
  return buffer;
}

}  // namespace platform::values
