#pragma once
// Small arithmetic and calendar helpers used across the program: integer
// text, clock text of minutes, weekdays of plan times and dates, leap years,
// stepping dates by calendar periods, hash-table sizes, version texts,
// near-equality and integer sorting.
// Weekday indexes count 0 Monday ... 6 Sunday.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/dates/ole_date_time.h"

namespace quel {

// Decimal text, a minus sign before negative numbers.
std::string IntToText(long long value);

// "HH:MM" of minutes after midnight, taken modulo a day (1500 gives "01:00",
// -60 gives "23:00").
std::string FormatMinutesOfDay(int minutes);

// Weekday index of the day planTime / subUnitsPerDay (integer division)
// after the 1st of the start month. Sub-units per day below 1 count as 1.
int GetPlanTimeWeekday(std::int32_t planTime, int subUnitsPerDay, int startMonth, int startYear);

// Weekday index of a date; -1 when it is not valid.
int GetWeekdayIndex(const OleDateTime& date);

bool IsLeapYear(int year);
// Days of the month (February 29 in leap years); 0 for a month outside 1-12.
int DaysInMonth(int year, int month);

// Units of AddPeriods.
enum PeriodUnit : int {
  kPeriodDay = 0,
  kPeriodWeek = 1,
  kPeriodFourWeeks = 2,
  kPeriodMonth = 3,
  kPeriodTwelveWeeks = 4,
  kPeriodQuarter = 5,
  kPeriodYear = 6,
};

// The date count periods later (earlier for a negative count).
// Days and the week units keep the time of day; with align, the week units
// go back to the Monday of the week. Months, quarters and years keep the day
// (clamped to the month's length) and drop the time; with align they give
// the 1st of the month (quarters: of the quarter's first month; years:
// 1 January). A unit outside 0-6, a date that is not valid, or a result
// outside the representable years gives an invalid date.
OleDateTime AddPeriods(int count, int unit, const OleDateTime& date, bool align);

// n itself below 4, otherwise the smallest prime that is n or larger.
int NextPrime(int n);
// NextPrime of 1.2 × entries (truncated); 17 when that is 0 or less.
int HashTableSizeFor(int entries);

// True when the text is not empty and holds only '0'-'9' and '-'.
bool IsIntegerText(std::string_view text);

// 1, 0 or -1 as version text a is higher, equal or lower than b. The texts
// are read as dot-separated integers (each part as atol reads it) and
// compared part by part; a missing part counts as 0, so "8.5" equals
// "8.5.0" and "8.1.10.1" is higher than "8.1.10".
int CompareVersionText(std::string_view a, std::string_view b);

// True when equal or closer than 0.0001.
bool IsNearlyEqual(double a, double b);

// Sorts ascending in place.
void SortIntegers(std::span<std::int32_t> values);
// The same for count values at data; nothing for a count below 1.
void SortIntegers(std::int32_t* data, int count);

}  // namespace quel
