// Day numbers, weekdays, times of day, their texts, and the clock a test can fix.
#include <gtest/gtest.h>

#include <atomic>
#include <ctime>
#include <thread>

#include "platform/values/Clock.h"

namespace platform::values {
namespace {

// Checks conversions between calendar dates, day numbers, times of day and their texts, then the
// process clock that tests can set to a fixed moment. Day 0 is December 28, 1800, a Sunday, and
// weekdays count from Sunday as 0. Times count hundredths of a second starting at 1 for midnight,
// which leaves 0 for no time. Tests that fix the clock go through a fixture that releases it
// again.
TEST(Clock, DayNumbersAndWeekdays) {
  struct Case {
    int year, month, day;
    int dayNumber;
    int weekday;
  } cases[] = {
      {1800, 12, 28, 0, 0},    {1800, 12, 29, 1, 1},    {1801, 1, 1, 4, 4},
      {1900, 3, 1, 36222, 4},  {1970, 1, 1, 61730, 4},  {2000, 2, 29, 72746, 2},
      {2001, 4, 13, 73155, 5}, {2001, 10, 3, 73328, 3}, {9999, 12, 31, 2994626, 5},
  };
  for (const Case& c : cases) {
    const int n = DayNumber(c.year, c.month, c.day);
    EXPECT_EQ(n, c.dayNumber) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(Weekday(n), c.weekday) << c.year << "-" << c.month << "-" << c.day;
    int y, m, d;
    DateParts(n, y, m, d);
    // Packing the date into one number, such as 20010413, checks three parts in one comparison.
    EXPECT_EQ(y * 10000 + m * 100 + d, c.year * 10000 + c.month * 100 + c.day) << "day " << n;
  }
  // Days before day 0 still get a weekday from 0 to 6; the plain C++ remainder of -1 by 7 would be
  // -1.
  EXPECT_EQ(Weekday(-1), 6);
  EXPECT_EQ(Weekday(-7), 0);
}

TEST(Clock, EveryDayFollowsTheDayBefore) {
  const int last = DayNumber(9999, 12, 31);
  constexpr int kDaysInMonth[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int y, m, d;
  DateParts(1, y, m, d);
  for (int n = 2; n <= last; ++n) {
    // Years divisible by 100 are leap years only when 400 divides them too: 2000 is one, 1900 is
    // not.
    const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    const int monthLength = m == 2 && leap ? 29 : kDaysInMonth[m];
    int ey = y, em = m, ed = d + 1;
    // The day carries before the month. December 31 becomes day 1 of month 13 and then January 1
    // of the next year.
    if (ed > monthLength) ed = 1, ++em;
    if (em > 12) em = 1, ++ey;
    DateParts(n, y, m, d);
    ASSERT_EQ(y * 10000 + m * 100 + d, ey * 10000 + em * 100 + ed) << "day " << n;
    ASSERT_EQ(DayNumber(y, m, d), n);
  }
}

TEST(Clock, MonthsAndDaysOutOfRangeCarryOver) {
  EXPECT_EQ(DayNumber(2001, 13, 1), DayNumber(2002, 1, 1));
  EXPECT_EQ(DayNumber(2001, 0, 1), DayNumber(2000, 12, 1));
  EXPECT_EQ(DayNumber(2001, 3, 0), DayNumber(2001, 2, 28));
  EXPECT_EQ(DayNumber(2001, 1, 32), DayNumber(2001, 2, 1));
  // Month 0 is December of the year before, so counting back to month -11 of 2001 reaches January
  // 2000.
  EXPECT_EQ(DayNumber(2001, -11, 1), DayNumber(2000, 1, 1));
}

TEST(Clock, LongDates) {
  struct Case {
    int year, month, day;
    const char* text;
  } cases[] = {
      {2001, 4, 13, "April 13, 2001"},     {2001, 10, 3, "October  3, 2001"},
      {2001, 9, 30, "September 30, 2001"}, {1801, 1, 1, "January  1, 1801"},
      {2000, 2, 29, "February 29, 2000"},  {9999, 12, 31, "December 31, 9999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatLongDate(DayNumber(c.year, c.month, c.day)), c.text);
  }
  EXPECT_EQ(FormatLongDate(0), "") << "no date";
  EXPECT_EQ(FormatLongDate(-5), "") << "no date";
}

TEST(Clock, TimesOfDay) {
  struct Case {
    int h, m, s;
    const char* clock24;
    const char* clock12;
  } cases[] = {
      {21, 5, 0, "21:05:00", " 9:05:00PM"},   {0, 30, 0, " 0:30:00", "12:30:00AM"},
      {12, 0, 0, "12:00:00", "12:00:00PM"},   {9, 5, 7, " 9:05:07", " 9:05:07AM"},
      {14, 5, 9, "14:05:09", " 2:05:09PM"},   {0, 0, 0, " 0:00:00", "12:00:00AM"},
      {11, 59, 59, "11:59:59", "11:59:59AM"}, {23, 59, 59, "23:59:59", "11:59:59PM"},
  };
  for (const Case& c : cases) {
    // The 99 hundredths must be dropped and not rounded up: 11:59:59.99 still prints as
    // 11:59:59AM.
    const int time = TimeOfDay(c.h, c.m, c.s, 99);
    EXPECT_EQ(FormatTime24(time), c.clock24) << c.h << ":" << c.m << ":" << c.s;
    EXPECT_EQ(FormatTime12(time), c.clock12) << c.h << ":" << c.m << ":" << c.s;
  }
  EXPECT_EQ(TimeOfDay(0, 0, 0), 1) << "midnight";
  // The last hundredth of the day is 8,639,999 after midnight, and the count from 1 makes it
  // 8,640,000.
  EXPECT_EQ(TimeOfDay(23, 59, 59, 99), kHundredthsPerDay);
  EXPECT_EQ(FormatTime24(0), "") << "no time";
  EXPECT_EQ(FormatTime12(0), "") << "no time";
  EXPECT_EQ(FormatTime24(kHundredthsPerDay + TimeOfDay(1, 2, 3)), " 1:02:03") << "wraps a day";
  int h, m, s, hs;
  ASSERT_TRUE(TimeParts(TimeOfDay(13, 14, 15, 16), h, m, s, hs));
  EXPECT_EQ(h * 1000000 + m * 10000 + s * 100 + hs, 13141516);
}

// Gives the moment at which the machine's local clock shows these values. std::tm counts years
// from 1900 and months from 0, and tm_isdst = -1 leaves it to mktime to find out whether daylight
// saving time applies.
std::chrono::system_clock::time_point LocalMoment(int y, int mo, int d, int h, int mi, int s) {
  std::tm local{};
  local.tm_year = y - 1900;
  local.tm_mon = mo - 1;
  local.tm_mday = d;
  local.tm_hour = h;
  local.tm_min = mi;
  local.tm_sec = s;
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

// The fixed moment outlives a test body, so TearDown clears it. That also happens when an ASSERT
// leaves the test early, and later tests get the system clock back.
class FixedClock : public ::testing::Test {
 protected:
  void TearDown() override { SetClockForTesting(std::nullopt); }
};

TEST_F(FixedClock, TodayAndClockTimeFollowTheFixedMoment) {
  using namespace std::chrono_literals;
  // The 250 ms must show up as 25 hundredths in ClockTime.
  SetClockForTesting(LocalMoment(2001, 4, 13, 14, 5, 9) + 250ms);
  EXPECT_EQ(Today(), DayNumber(2001, 4, 13));
  EXPECT_EQ(ClockTime(), TimeOfDay(14, 5, 9, 25));
  EXPECT_EQ(FormatTime12(ClockTime()), " 2:05:09PM");

  SetClockForTesting(LocalMoment(2001, 10, 3, 0, 30, 0));
  const LocalDayAndTime now = CurrentDayAndTime();
  EXPECT_EQ(Weekday(now.day), 3);
  EXPECT_EQ(FormatLongDate(now.day), "October  3, 2001");
  EXPECT_EQ(FormatTime12(now.time), "12:30:00AM");

  SetClockForTesting(std::nullopt);
  const auto drift = Now() - std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(drift), 60s) << "back on the system clock";
}

TEST_F(FixedClock, ReadersOnOtherThreadsSeeOneOfTheFixedMoments) {
  const auto first = LocalMoment(2001, 4, 13, 9, 5, 7);
  const auto second = LocalMoment(2001, 10, 3, 21, 5, 0);
  // Set before the reader starts; otherwise its first reads could return the system time and be
  // counted as strange.
  SetClockForTesting(first);
  std::atomic<bool> stop{false};
  std::atomic<int> strange{0};
  std::thread reader([&] {
    while (!stop) {
      const auto now = Now();
      // A value put together from halves of two writes would equal neither moment.
      if (now != first && now != second) ++strange;
    }
  });
  for (int i = 0; i < 20000; ++i) SetClockForTesting(i % 2 == 0 ? second : first);
  stop = true;
  // The thread uses locals of this test by reference, so it has to end before they go, and before
  // the count is read.
  reader.join();
  EXPECT_EQ(strange.load(), 0);
}

}  // namespace
}  // namespace platform::values
