/*
 * Converts civil dates to day counts from 1970-01-01 and back, and places them on a plan's axis.
 * AxisDates works out the origin day and its weekday once, at construction, so a changed
 * CalendarAxis needs a new AxisDates. Its constructor only raises a period count below 1; the 1440
 * cap and the month range hold only for an axis that went through NormalisedAxis first.
 */
#include "scheduling/calendars/calendar_axis.h"

#include <algorithm>

#include "core/floor_division.h"
#include "core/dates/numbers_dates.h"

namespace quel {

// The era-based day count: 400-year eras of 146097 days, years counted from
// March so that the leap day ends the year.
std::int64_t DaysFromCivil(int year, int month, int day) {
  const std::int64_t y = static_cast<std::int64_t>(year) - (month <= 2 ? 1 : 0);
  const std::int64_t era = FloorDiv(y, 400);
  const std::int64_t yearOfEra = y - era * 400;
  const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;
  // The fraction gives the days before the month: 0 for March, 31 for April, 61 for May.
  const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
  const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

CivilDate CivilFromDays(std::int64_t days) {
  const std::int64_t z = days + 719468;
  const std::int64_t era = FloorDiv(z, 146097);
  const std::int64_t dayOfEra = z - era * 146097;
  // The corrections take out leap days before dividing: day 1460, a February 29, gives 1459 / 365
  // = 3, still the fourth year.
  const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(dayOfYear - (153 * monthFromMarch + 2) / 5 + 1);
  date.month = static_cast<int>(monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9);
  // Needs date.month already set: January and February belong to the March-based year begun
  // before.
  date.year = static_cast<int>(yearOfEra + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

CalendarAxis NormalisedAxis(CalendarAxis axis) {
  axis.subUnitsPerDay = std::clamp(axis.subUnitsPerDay, 1, 1440);
  axis.startMonth = std::clamp(axis.startMonth, 1, 12);
  return axis;
}

bool IsValidCivilDate(int year, int month, int day) {
  // The month is tested first, so DaysInMonth only sees 1 to 12.
  return month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

AxisDates::AxisDates(const CalendarAxis& axis)
    : subUnitsPerDay_(axis.subUnitsPerDay < 1 ? 1 : axis.subUnitsPerDay),
      originDays_(DaysFromCivil(axis.startYear, axis.startMonth, 1)),
      // 1970-01-01 was a Thursday (weekday 3).
      firstWeekday_(static_cast<int>(originDays_ + 3 - 7 * FloorDiv(originDays_ + 3, 7))) {}

int AxisDates::DayOf(int date) const { return static_cast<int>(FloorDiv(date, subUnitsPerDay_)); }

int AxisDates::WeekdayOfDay(std::int64_t day) const {
  const std::int64_t w = (firstWeekday_ + day) % 7;
  // % keeps the dividend's sign: first weekday 5 and day -6 give -1, hence 6.
  return static_cast<int>(w < 0 ? w + 7 : w);
}

CivilDate AxisDates::CivilOfDay(std::int64_t day) const { return CivilFromDays(originDays_ + day); }

std::int64_t AxisDates::DayNumber(int year, int month, int day) const {
  return DaysFromCivil(year, month, day) - originDays_;
}

// A result of 0 is also the first axis day's own number, so callers cannot tell failure from it.
int AxisDates::Date(int year, int month, int day) const {
  if (!IsValidCivilDate(year, month, day)) return 0;
  const std::int64_t axisDay = DayNumber(year, month, day);
  if (!IsAxisDay(axisDay)) return 0;
  return static_cast<int>(axisDay * subUnitsPerDay_);
}

}  // namespace quel
