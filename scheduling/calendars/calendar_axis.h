#pragma once
// The plan's time axis as the calendars see it: how many periods a day has,
// the first day of the axis and the working day, and the civil dates of the
// axis days. A date number t counts periods from 00:00 of the first day of the
// start month; its day is t div U and its period of the day t mod U. The axis
// is exactly 73000 days long. Weekdays count 0 Monday ... 6 Sunday.
#include <cstdint>

#include "model/dates/time_axis.h"

namespace quel {

// What the calendars need of the plan's settings. The plan document fills it
// from its own settings and hands it over whenever they change.
struct CalendarAxis {
  // U: 1, 24 or 96 (other values come from old plans), at most 1440.
  int subUnitsPerDay = 1;
  int startYear = 2000;    // the axis starts on the 1st of this month
  int startMonth = 1;
  // The plan's working day, in minutes after midnight.
  int dayStartMinutes = 480;
  int dayFinishMinutes = 1020;
  // The plan's length of one period in minutes (1440 / U for plans made here;
  // older plans counted their periods inside the working day only).
  int periodMinutes = 1440;
  // The plan's hours per day and days per week, given to new calendars.
  double hoursPerDay = 8.0;
  double daysPerWeek = 5.0;
};

// Periods per day outside 1..1440 (a work-week row's capacity) or a month
// outside 1..12 would make the axis meaningless; they are brought into range.
CalendarAxis NormalisedAxis(CalendarAxis axis);

struct CivilDate {
  int year = 0;
  int month = 0;  // 1-12
  int day = 0;    // 1-31
};

// Days from 1970-01-01 to a proleptic Gregorian date (negative before it).
std::int64_t DaysFromCivil(int year, int month, int day);
// The proleptic Gregorian date of a day count from 1970-01-01.
CivilDate CivilFromDays(std::int64_t days);
// True when the day exists in that month (February 29 only in leap years).
bool IsValidCivilDate(int year, int month, int day);

// Civil dates of the days and date numbers of one axis.
class AxisDates {
 public:
  explicit AxisDates(const CalendarAxis& axis);

  int SubUnitsPerDay() const { return subUnitsPerDay_; }
  // L = U × 73000.
  int Length() const { return GetTimeAxisLength(subUnitsPerDay_); }
  // w0: the weekday of the first day of the axis.
  int FirstWeekday() const { return firstWeekday_; }

  // The axis day of a date number (rounded towards minus infinity).
  int DayOf(int date) const;
  // The weekday of an axis day; days before the axis continue the weekly cycle.
  int WeekdayOfDay(std::int64_t day) const;
  int Weekday(int date) const { return WeekdayOfDay(DayOf(date)); }
  CivilDate CivilOfDay(std::int64_t day) const;
  int Year(int date) const { return CivilOfDay(DayOf(date)).year; }
  int Month(int date) const { return CivilOfDay(DayOf(date)).month; }
  int Day(int date) const { return CivilOfDay(DayOf(date)).day; }

  // The axis day of a civil date, which may lie outside the axis (negative or
  // from 73000 on); the date must be valid.
  std::int64_t DayNumber(int year, int month, int day) const;
  bool IsAxisDay(std::int64_t day) const { return day >= 0 && day < kTimeAxisDays; }
  // The date number of 00:00 of that day; 0 when the date is not valid or its
  // day is not on the axis.
  int Date(int year, int month, int day) const;

 private:
  int subUnitsPerDay_;
  std::int64_t originDays_;  // DaysFromCivil of the first day of the axis
  int firstWeekday_;
};

}  // namespace quel
