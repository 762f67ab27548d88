// The runtime's dates and times of day, and the clock they are read from.
//
// A date is a day number: day 0 is Sunday 28 December 1800, so day % 7 is the weekday with 0
// for Sunday (13 April 2001 is day 73,155, a Friday). A day number below 1 means "no date".
// A time of day is hundredths of a second since midnight plus 1: midnight is 1, 23:59:59.99
// is 8,640,000, and 0 means "no time".
//
// The clock is the system clock in local time. A test can fix it with SetClockForTesting;
// that setting is shared by all threads and may be changed while others read the clock.
#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace platform::values {

constexpr int kHundredthsPerDay = 8640000;

// Month and day may lie outside their ranges and carry over: month 13 is January of the next
// year, day 0 the last day of the month before.
int DayNumber(int year, int month, int day);
void DateParts(int dayNumber, int& year, int& month, int& day);
// 0 Sunday .. 6 Saturday.
int Weekday(int dayNumber);

int TimeOfDay(int hours, int minutes, int seconds, int hundredths = 0);
// The parts of a time of day; a time above one day wraps into the day. False for "no time"
// (below 1), with all parts 0.
bool TimeParts(int time, int& hours, int& minutes, int& seconds, int& hundredths);

struct LocalDayAndTime {
  int day = 0;   // day number
  int time = 0;  // time of day, hundredths
};
// A moment as local date and time of day, to the hundredth.
LocalDayAndTime ToLocalDayAndTime(std::chrono::system_clock::time_point moment);

// Now: the system clock, or the moment fixed for a test.
std::chrono::system_clock::time_point Now();
// Today's day number and the time of day, both read at one moment.
LocalDayAndTime CurrentDayAndTime();
int Today();
int ClockTime();
// A fixed moment that Now() reports from now on; nullopt returns to the system clock.
void SetClockForTesting(std::optional<std::chrono::system_clock::time_point> moment);

// "October  3, 2001": month name, a blank, the day in 2 positions, ", ", the year in 4 digits.
// Empty for "no date".
std::string FormatLongDate(int dayNumber);
// " 9:05:07": 24-hour clock, the hour in 2 positions. Empty for "no time".
std::string FormatTime24(int time);
// " 2:05:09PM", "12:30:00AM": 12-hour clock, hour 0 and 12 show as 12. Empty for "no time".
std::string FormatTime12(int time);

}  // namespace platform::values
