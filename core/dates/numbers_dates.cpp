/*
 * Collects calendar stepping, weekday, prime, version and integer helpers that keep no state. Date
 * stepping takes two routes: days and weeks are added to the OLE date as a day count, while
 * months, quarters and years are worked out on a zero-based month index or the year and then
 * rebuilt from parts. Floor division keeps negative counts and minutes right in the integer
 * arithmetic. Failures come back as an invalid date, -1 or 0, depending on the helper.
 */
#include "core/dates/numbers_dates.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

#include "core/dates/number_conversion.h"
#include "core/text_format.h"

namespace quel {

namespace {

// C++ division truncates towards zero; these round down. For -1 and 12 they give -1 and 11, so one
// month before January is December of the year before.
long long FloorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }
long long FloorMod(long long a, long long b) { return a - FloorDiv(a, b) * b; }

bool IsPrime(long long n) {
  if (n < 2) return false;
  if (n % 2 == 0) return n == 2;
  // Odd divisors up to the square root are enough. With long long, d * d cannot overflow for
  // candidates of int size.
  for (long long d = 3; d * d <= n; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

OleDateTime InvalidDate() {
  OleDateTime date;
  date.SetStatus(OleDateTime::Status::Invalid);
  return date;
}

// A date from parts whose year may be out of range; invalid then.
OleDateTime DateClampedToMonth(long long year, long long month, int day) {
  // Checked while still a long long, because a large count can push the year beyond what the cast
  // to int would keep.
  if (year < 100 || year > 9999) return InvalidDate();
  const int y = static_cast<int>(year);
  const int m = static_cast<int>(month);
  // 31 January plus one month becomes 28 or 29 February. Building from parts without a time gives
  // midnight.
  return OleDateTime(y, m, std::min(day, DaysInMonth(y, m)));
}

// Parts of a version text as atol reads them.
std::vector<long long> VersionParts(std::string_view text) {
  std::vector<long long> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = text.find('.', start);
    // An empty part reads as 0, so "8..5" gives 8, 0, 5, and an empty text gives a single 0.
    parts.push_back(ParseIntegerPrefix(text.substr(start, dot == std::string_view::npos ? dot : dot - start)));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

}  // namespace

std::string IntToText(long long value) {
  char buffer[24];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string FormatMinutesOfDay(int minutes) {
  const long long ofDay = FloorMod(minutes, 1440);
  return Format("%02d:%02d", ofDay / 60, ofDay % 60);
}

int GetPlanTimeWeekday(std::int32_t planTime, int subUnitsPerDay, int startMonth, int startYear) {
  using namespace std::chrono;
  const int perDay = std::max(subUnitsPerDay, 1);
  const long long dayOffset = planTime / perDay;
  // The 1st of the start month, month outside 1-12 carried into the year.
  const long long monthIndex = static_cast<long long>(startYear) * 12 + startMonth - 1;
  // Month 13 of 2020 becomes January 2021, and month 0 becomes December 2019.
  const year_month_day first{year{static_cast<int>(FloorDiv(monthIndex, 12))},
                             month{static_cast<unsigned>(FloorMod(monthIndex, 12) + 1)}, day{1}};
  const weekday w{sys_days{first} + days{dayOffset}};
  return static_cast<int>(w.iso_encoding()) - 1;
}

int GetWeekdayIndex(const OleDateTime& date) {
  const int dayOfWeek = date.GetDayOfWeek();  // 1 Sunday ... 7 Saturday
  // Turns Sunday = 1 into 6 and Monday = 2 into 0.
  return dayOfWeek < 0 ? -1 : (dayOfWeek + 5) % 7;
}

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

OleDateTime AddPeriods(int count, int unit, const OleDateTime& date, bool align) {
  if (!date.IsValid() || unit < kPeriodDay || unit > kPeriodYear) return InvalidDate();
  // Widened first, as up to 84 days per count would not fit an int for large counts.
  const long long n = count;
  switch (unit) {
    case kPeriodDay:
      return date + static_cast<double>(n);
    case kPeriodWeek:
    case kPeriodFourWeeks:
    case kPeriodTwelveWeeks: {
      const long long weeks = unit == kPeriodWeek ? 1 : unit == kPeriodFourWeeks ? 4 : 12;
      // From a Wednesday (index 2), one aligned week is 7 - 2 = 5 days on, the next Monday. A
      // count of 0 gives the Monday of the current week.
      const long long back = align ? GetWeekdayIndex(date) : 0;
      return date + static_cast<double>(7 * weeks * n - back);
    }
    case kPeriodMonth:
    case kPeriodQuarter: {
      long long month = date.GetMonth();
      long long step = n;
      if (unit == kPeriodQuarter) {
        // May (5) drops by 4 % 3 = 1 to April, the first month of its quarter.
        if (align) month -= (month - 1) % 3;
        step = 3 * n;
      }
      // Counted from January as 0: November plus 3 gives 13, so one year on and remainder 1, which
      // is February.
      const long long index = month - 1 + step;
      return DateClampedToMonth(date.GetYear() + FloorDiv(index, 12), FloorMod(index, 12) + 1,
                                align ? 1 : date.GetDay());
    }
    default: {  // years
      const long long year = date.GetYear() + n;
      if (align) return DateClampedToMonth(year, 1, 1);
      // 29 February 2024 plus one year gives 28 February 2025.
      return DateClampedToMonth(year, date.GetMonth(), date.GetDay());
    }
  }
}

int NextPrime(int n) {
  if (n < 4) return n;
  // The largest int is prime, so the search ends within range.
  long long candidate = n % 2 == 0 ? static_cast<long long>(n) + 1 : n;
  while (!IsPrime(candidate)) candidate += 2;
  return static_cast<int>(candidate);
}

int HashTableSizeFor(int entries) {
  // 100 entries scale to 120, and the next prime is 127.
  const double scaled = std::trunc(static_cast<double>(entries) * 1.2);
  if (scaled <= 0) return 17;
  // 1.2 times a large count can exceed an int, and casting such a double would be undefined, so it
  // is capped first.
  constexpr double kLargest = std::numeric_limits<int>::max();
  return NextPrime(scaled >= kLargest ? std::numeric_limits<int>::max() : static_cast<int>(scaled));
}

bool IsIntegerText(std::string_view text) {
  if (text.empty()) return false;
  // Looks at the characters only, not their order, so "-" and "1-2" pass too.
  return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || c == '-'; });
}

int CompareVersionText(std::string_view a, std::string_view b) {
  const std::vector<long long> left = VersionParts(a);
  const std::vector<long long> right = VersionParts(b);
  const std::size_t count = std::max(left.size(), right.size());
  for (std::size_t i = 0; i < count; ++i) {
    const long long x = i < left.size() ? left[i] : 0;
    const long long y = i < right.size() ? right[i] : 0;
    if (x != y) return x > y ? 1 : -1;
  }
  return 0;
}

// The plain comparison handles equal infinities, whose difference is not a number.
bool IsNearlyEqual(double a, double b) { return a == b || std::fabs(a - b) < 0.0001; }

void SortIntegers(std::span<std::int32_t> values) { std::sort(values.begin(), values.end()); }

void SortIntegers(std::int32_t* data, int count) {
  if (!data || count < 1) return;
  SortIntegers(std::span<std::int32_t>(data, static_cast<std::size_t>(count)));
}

}  // namespace quel
