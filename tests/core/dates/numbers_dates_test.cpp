/*
 * Checks the number, text and calendar helpers against tables of literal inputs and results, and
 * checks several of them again against an independent oracle: std::chrono, the C library's
 * gmtime_r or a sieve built on the spot. The tests share no mutable state; they have in common
 * only DateText, which turns a date into comparable text. The tables pin the edge cases, while the
 * oracle loops sweep wide ranges and use ASSERT, so the first mismatch ends the test instead of
 * flooding the log.
 */
#include "core/dates/numbers_dates.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>
#include <vector>

namespace quel {

namespace {

using namespace std::chrono_literals;

// Numbers are not padded and seconds are left out, so midnight on 15 May 2008 reads "2008-5-15
// 0:0". Null and Invalid dates both become "invalid", so matching texts do not prove that two
// dates have the same status.
std::string DateText(const OleDateTime& date) {
  if (!date.IsValid()) return "invalid";
  return std::to_string(date.GetYear()) + "-" + std::to_string(date.GetMonth()) + "-" + std::to_string(date.GetDay()) +
         " " + std::to_string(date.GetHour()) + ":" + std::to_string(date.GetMinute());
}

TEST(IntToText, WritesDecimalText) {
  struct Case { long long value; const char* text; };
  // LLONG_MIN has no positive counterpart in long long, so a conversion that first negates the
  // number and then writes its digits would overflow on that row.
  const Case cases[] = {
      {0, "0"}, {7, "7"}, {-12, "-12"}, {INT_MAX, "2147483647"}, {INT_MIN, "-2147483648"},
      {LLONG_MIN, "-9223372036854775808"},
  };
  for (const Case& c : cases) EXPECT_EQ(IntToText(c.value), c.text);
}

TEST(FormatMinutesOfDay, WritesClockTextOfTheMinuteOfTheDay) {
  struct Case { int minutes; const char* text; };
  // The minute wraps at 1440 in both directions, so -60 is an hour before midnight. INT_MAX leaves
  // 127 after division by 1440, which is 02:07. INT_MIN leaves -128, and adding a day gives 1312,
  // which is 21:52.
  const Case cases[] = {
      {0, "00:00"},    {540, "09:00"},  {1439, "23:59"}, {1440, "00:00"}, {1500, "01:00"},
      {2880 + 75, "01:15"}, {-60, "23:00"}, {-1440, "00:00"}, {INT_MAX, "02:07"}, {INT_MIN, "21:52"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatMinutesOfDay(c.minutes), c.text) << c.minutes;
}

TEST(IsLeapYear, FollowsTheGregorianRule) {
  EXPECT_TRUE(IsLeapYear(2000));
  EXPECT_TRUE(IsLeapYear(2008));
  EXPECT_TRUE(IsLeapYear(2400));
  EXPECT_FALSE(IsLeapYear(1900));
  EXPECT_FALSE(IsLeapYear(2009));
  EXPECT_FALSE(IsLeapYear(2100));
  // Years 1 to 9999 are compared one by one with chrono, which covers each century rule and not
  // just the few years named above.
  for (int y = 1; y <= 9999; ++y) {
    ASSERT_EQ(IsLeapYear(y), std::chrono::year{y}.is_leap()) << y;
    for (unsigned m = 1; m <= 12; ++m) {
      const std::chrono::year_month_day_last last{std::chrono::year{y} / std::chrono::month{m} / std::chrono::last};
      ASSERT_EQ(DaysInMonth(y, static_cast<int>(m)), static_cast<int>(static_cast<unsigned>(last.day())))
          << y << "/" << m;
    }
  }
  // A month outside 1 to 12 gives 0 days; it does not wrap into a neighbouring year.
  EXPECT_EQ(DaysInMonth(2008, 0), 0);
  EXPECT_EQ(DaysInMonth(2008, 13), 0);
}

TEST(GetWeekdayIndex, CountsFromMonday) {
  EXPECT_EQ(GetWeekdayIndex(OleDateTime(2008, 4, 21)), 0);  // Monday
  EXPECT_EQ(GetWeekdayIndex(OleDateTime(2008, 4, 24, 23, 0, 0)), 3);
  EXPECT_EQ(GetWeekdayIndex(OleDateTime(2008, 4, 27)), 6);  // Sunday
  // The whole part -1 is the day and the fraction .25 is 06:00 on that day. Rounding down to -2
  // would name Thursday the 28th instead.
  EXPECT_EQ(GetWeekdayIndex(OleDateTime(-1.25)), 4);        // 29 December 1899, a Friday
  EXPECT_EQ(GetWeekdayIndex(OleDateTime(2021, 2, 30)), -1);
  EXPECT_EQ(GetWeekdayIndex(OleDateTime::Null()), -1);
  // The C library's weekday (0 Sunday) as the oracle.
  for (int serial = -2000; serial < 60000; serial += 13) {
    // Day 25569 is 1 January 1970, so subtracting it turns a day number into days since the Unix
    // epoch. The cast to time_t comes before the multiplication because 60000 days in seconds is
    // more than a 32-bit int can hold.
    const std::time_t seconds = static_cast<std::time_t>(serial - 25569) * 86400;
    std::tm parts{};
    ASSERT_NE(gmtime_r(&seconds, &parts), nullptr);
    // tm_wday counts from Sunday, so adding 6 modulo 7 moves the start to Monday: Sunday 0 becomes
    // 6 and Monday 1 becomes 0. The step of 13 days shares no factor with 7, so the loop meets
    // each weekday in turn.
    ASSERT_EQ(GetWeekdayIndex(OleDateTime(serial)), (parts.tm_wday + 6) % 7) << serial;
  }
}

TEST(GetPlanTimeWeekday, CountsWholeDaysFromTheFirstOfTheStartMonth) {
  struct Case { std::int32_t time; int perDay; int month; int year; int weekday; };
  // The time is divided by the sub-units per day and the whole days are added to the first of the
  // month. For example, 96 * 6 at 96 per day is 6 days after Tuesday 1 April, a Monday. With 0 per
  // day, 5 counts as 5 days and lands on Sunday 6 April.
  const Case cases[] = {
      {0, 96, 4, 2008, 1},        // 1 April 2008, a Tuesday
      {95, 96, 4, 2008, 1},       // last quarter hour of that day
      {96, 96, 4, 2008, 2},
      {96 * 6, 96, 4, 2008, 0},   // Monday 7 April
      {0, 1, 1, 1978, 6},         // 1 January 1978, a Sunday
      {73000 - 1, 1, 1, 1978, 2},  // the last day of a 73000-day axis: 12 November 2177, a Wednesday
      {24 * 31, 24, 12, 1999, 5},  // 1 January 2000, a Saturday
      {-24, 24, 4, 2008, 0},      // the day before the start
      {-1, 24, 4, 2008, 1},       // integer division: still the first day
      {5, 0, 4, 2008, 6},         // no sub-units per day counts as one
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GetPlanTimeWeekday(c.time, c.perDay, c.month, c.year), c.weekday) << c.time << " " << c.perDay;
  }
  // Agrees with the weekday of the date that many days on.
  for (int day = 0; day < 73000; day += 7 * 1000 + 3) {
    const OleDateTime date = OleDateTime(1978, 1, 1) + static_cast<double>(day);
    // Adding 23 picks the last hour of the day, so the result holds only if the division drops the
    // whole remainder. The step of 7003 days moves the weekday on by three each time, so the loop
    // does not keep testing the same one.
    EXPECT_EQ(GetPlanTimeWeekday(day * 24 + 23, 24, 1, 1978), GetWeekdayIndex(date)) << day;
  }
}

struct PeriodCase {
  int count;
  int unit;
  OleDateTime from;
  // When true, the start is first moved back to the beginning of its period and the count is
  // applied from there; with false the day of the month is kept where the target month has it.
  bool align;
  OleDateTime expected;
};

TEST(AddPeriods, StepsByCalendarPeriods) {
  // With align, 15 May 2008 goes back to 1 April and one quarter on is 1 July. Sunday 27 April
  // goes back to Monday the 21st, and 84 days on is 14 July. Without align, a day the target month
  // lacks is cut to its last day, so 31 January plus 13 months is 28 February 2009. Day and week
  // steps keep the time of day in the unaligned rows, while month steps drop it.
  const PeriodCase cases[] = {
      {1, kPeriodMonth, OleDateTime(2008, 1, 31), false, OleDateTime(2008, 2, 29)},
      {1, kPeriodMonth, OleDateTime(2009, 1, 31), false, OleDateTime(2009, 2, 28)},
      {13, kPeriodMonth, OleDateTime(2008, 1, 31), false, OleDateTime(2009, 2, 28)},
      {11, kPeriodMonth, OleDateTime(2008, 3, 15), false, OleDateTime(2009, 2, 15)},
      {1, kPeriodMonth, OleDateTime(2008, 1, 31), true, OleDateTime(2008, 2, 1)},
      {0, kPeriodMonth, OleDateTime(2008, 5, 15, 10, 30, 0), false, OleDateTime(2008, 5, 15)},  // time dropped
      {-1, kPeriodMonth, OleDateTime(2008, 3, 31), false, OleDateTime(2008, 2, 29)},
      {-13, kPeriodMonth, OleDateTime(2008, 1, 15), false, OleDateTime(2006, 12, 15)},
      {-12, kPeriodMonth, OleDateTime(2008, 1, 15), false, OleDateTime(2007, 1, 15)},
      {1, kPeriodQuarter, OleDateTime(2008, 5, 15), true, OleDateTime(2008, 7, 1)},
      {1, kPeriodQuarter, OleDateTime(2008, 5, 15), false, OleDateTime(2008, 8, 15)},
      {1, kPeriodQuarter, OleDateTime(2008, 11, 30), false, OleDateTime(2009, 2, 28)},
      {0, kPeriodQuarter, OleDateTime(2008, 12, 31), true, OleDateTime(2008, 10, 1)},
      {-1, kPeriodQuarter, OleDateTime(2008, 5, 15), true, OleDateTime(2008, 1, 1)},
      {1, kPeriodYear, OleDateTime(2008, 2, 29), false, OleDateTime(2009, 2, 28)},
      {4, kPeriodYear, OleDateTime(2008, 2, 29), false, OleDateTime(2012, 2, 29)},
      {1, kPeriodYear, OleDateTime(2008, 7, 14, 9, 0, 0), true, OleDateTime(2009, 1, 1)},
      {-1, kPeriodYear, OleDateTime(2008, 2, 29), false, OleDateTime(2007, 2, 28)},
      {1, kPeriodDay, OleDateTime(2008, 2, 28, 9, 0, 0), false, OleDateTime(2008, 2, 29, 9, 0, 0)},
      {1, kPeriodDay, OleDateTime(2008, 4, 24), true, OleDateTime(2008, 4, 25)},  // days never align
      {-3, kPeriodDay, OleDateTime(2008, 3, 1), false, OleDateTime(2008, 2, 27)},
      {0, kPeriodWeek, OleDateTime(2008, 4, 24), true, OleDateTime(2008, 4, 21)},  // Thursday to Monday
      {2, kPeriodWeek, OleDateTime(2008, 4, 24, 12, 0, 0), false, OleDateTime(2008, 5, 8, 12, 0, 0)},
      {1, kPeriodFourWeeks, OleDateTime(2008, 2, 1), false, OleDateTime(2008, 2, 29)},
      {1, kPeriodTwelveWeeks, OleDateTime(2008, 4, 27), true, OleDateTime(2008, 7, 14)},  // from a Sunday
      {-1, kPeriodWeek, OleDateTime(2008, 4, 21), true, OleDateTime(2008, 4, 14)},
      {1, kPeriodDay, OleDateTime(-1.75), false, OleDateTime(1899, 12, 30, 18, 0, 0)},  // before the epoch
  };
  for (const PeriodCase& c : cases) {
    const OleDateTime result = AddPeriods(c.count, c.unit, c.from, c.align);
    // Comparing texts makes a failure readable and treats an invalid result as a mismatch, since
    // each expected date in the table is valid. Seconds are not compared.
    EXPECT_EQ(DateText(result), DateText(c.expected))
        << c.count << " of unit " << c.unit << " from " << DateText(c.from) << (c.align ? " aligned" : "");
  }
}

TEST(AddPeriods, BadArgumentsGiveAnInvalidDate) {
  const OleDateTime date(2008, 5, 15);
  EXPECT_FALSE(AddPeriods(1, 7, date, false).IsValid());
  EXPECT_FALSE(AddPeriods(1, -1, date, false).IsValid());
  EXPECT_FALSE(AddPeriods(1, kPeriodMonth, OleDateTime(2021, 2, 30), false).IsValid());
  EXPECT_FALSE(AddPeriods(1, kPeriodDay, OleDateTime::Null(), false).IsValid());
  // 2008 plus 8000 lies past year 9999, and the next row's 2008 minus 2000 lies before year 100;
  // both leave the range of OleDateTime.
  EXPECT_FALSE(AddPeriods(8000, kPeriodYear, date, false).IsValid());
  EXPECT_FALSE(AddPeriods(-2000, kPeriodYear, date, true).IsValid());
  // These counts become larger still when turned into months or days: INT_MAX times 84 days does
  // not fit an int. The result has to be invalid, not a wrapped number that happens to look like a
  // date.
  EXPECT_FALSE(AddPeriods(INT_MAX, kPeriodMonth, date, false).IsValid());
  EXPECT_FALSE(AddPeriods(INT_MIN, kPeriodQuarter, date, true).IsValid());
  EXPECT_FALSE(AddPeriods(INT_MAX, kPeriodTwelveWeeks, date, true).IsValid());
  // The given date is untouched.
  EXPECT_EQ(DateText(date), "2008-5-15 0:0");
}

TEST(AddPeriods, MonthsClampLikeTheCalendar) {
  using namespace std::chrono;
  // chrono's month arithmetic, clamped to the month's last day, as the oracle.
  for (sys_days day = sys_days{2007y / 1 / 1}; day <= sys_days{2009y / 12 / 31}; day += days{1}) {
    const year_month_day from{day};
    const OleDateTime date(static_cast<int>(from.year()), static_cast<int>(static_cast<unsigned>(from.month())),
                           static_cast<int>(static_cast<unsigned>(from.day())));
    // The steps run from -26 to 24 and skip 0, so they cross year ends in both directions and move
    // by more than two years.
    for (int n = -26; n <= 26; n += 5) {
      // Adding months in chrono changes only the year and month, so 31 January plus one month is
      // first a 31 February. ok() detects that, and the next line replaces the day with the
      // month's last one.
      year_month_day expected = from + months{n};
      if (!expected.ok()) expected = year_month_day{expected.year() / expected.month() / last};
      const OleDateTime result = AddPeriods(n, kPeriodMonth, date, false);
      ASSERT_EQ(result.GetYear(), static_cast<int>(expected.year())) << DateText(date) << " " << n;
      ASSERT_EQ(result.GetMonth(), static_cast<int>(static_cast<unsigned>(expected.month())));
      ASSERT_EQ(result.GetDay(), static_cast<int>(static_cast<unsigned>(expected.day())));
      // Within the three start years only 29 February 2008 can fail here: one year back becomes 28
      // February 2007, while four years on stays 29 February 2012.
      year_month_day yearly = from + years{n};
      if (!yearly.ok()) yearly = year_month_day{yearly.year() / yearly.month() / last};
      const OleDateTime byYears = AddPeriods(n, kPeriodYear, date, false);
      // Years are compared as whole days since 30 December 1899. The dates fall between 1981 and
      // 2033, so the values are positive and the cast simply drops any fraction.
      ASSERT_EQ(sys_days{yearly} - sys_days{1899y / 12 / 30}, days{static_cast<long>(byYears.GetValue())});
    }
  }
}

TEST(NextPrime, FindsThePrimeAtOrAfter) {
  struct Case { int n; int prime; };
  // Numbers below 4 come back unchanged, even -5, 0 and 1, which are not primes. From 7920 the
  // search meets 7921, which is 89 * 89, so the trial division has to include the square root
  // itself. INT_MAX is prime, so a search near the top ends there without overflowing.
  const Case cases[] = {
      {-5, -5}, {0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 5}, {9, 11}, {14, 17}, {100, 101},
      {7920, 7927}, {2147483646, 2147483647}, {INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(NextPrime(c.n), c.prime) << c.n;
  // A sieve as the oracle: the result is prime and none lies between.
  constexpr int kLimit = 20000;
  // The 200 extra entries let the search below run past kLimit to the next prime, 20011, without
  // leaving the vector.
  std::vector<bool> composite(kLimit + 200, false);
  for (int i = 2; i * i < static_cast<int>(composite.size()); ++i) {
    if (composite[static_cast<std::size_t>(i)]) continue;
    // Marking can begin at i * i because smaller multiples of i have a smaller prime factor and
    // are already marked.
    for (int j = i * i; j < static_cast<int>(composite.size()); j += i) composite[static_cast<std::size_t>(j)] = true;
  }
  // Starts at 4 because smaller numbers are passed through, prime or not.
  for (int n = 4; n <= kLimit; ++n) {
    int expected = n;
    while (composite[static_cast<std::size_t>(expected)]) ++expected;
    ASSERT_EQ(NextPrime(n), expected) << n;
  }
}

TEST(HashTableSizeFor, IsThePrimeAfterOnePointTwoTimesTheEntries) {
  struct Case { int entries; int size; };
  // The entries times 1.2 are cut to a whole number and taken to the next prime: 10 gives 12 and
  // then 13, 1000 gives 1200 and then 1201. Zero and negative counts give 17. For INT_MAX the
  // product no longer fits an int, and the size stays at INT_MAX.
  const Case cases[] = {
      {0, 17}, {-5, 17}, {INT_MIN, 17}, {1, 1}, {2, 2}, {10, 13}, {100, 127}, {1000, 1201}, {INT_MAX, INT_MAX},
  };
  for (const Case& c : cases) EXPECT_EQ(HashTableSizeFor(c.entries), c.size) << c.entries;
}

TEST(IsIntegerText, AcceptsOnlyDigitsAndMinusSigns) {
  struct Case { const char* text; bool integer; };
  // Only the characters are checked, not their order, so "--" passes and true does not promise a
  // number that can be parsed. Empty text, blanks, a plus sign and digits outside ASCII are
  // refused.
  const Case cases[] = {
      {"-12", true}, {"007", true}, {"0", true}, {"--", true}, {"1.5", false}, {"", false},
      {" 1", false}, {"1 ", false}, {"+1", false}, {"12a", false}, {"\xD9\xA1", false},  // Arabic-Indic digit one
  };
  for (const Case& c : cases) EXPECT_EQ(IsIntegerText(c.text), c.integer) << c.text;
}

TEST(CompareVersionText, ComparesPartsAsNumbers) {
  struct Case { const char* a; const char* b; int result; };
  const Case cases[] = {
      {"8.1.10", "8.1.9", 1},  {"8.1.9", "8.1.10", -1}, {"8.1.9", "8.1.9", 0},
      {"8.5.0040", "8.5.40", 0}, {"8.4.9999", "8.5.0040", -1}, {"9.0.0", "10.0.0", -1},
      // Fewer or more than three parts: missing parts count as 0.
      {"8.5", "8.5.0", 0},     {"8", "8.0.1", -1},       {"8.1.10.1", "8.1.10", 1},
      {"8.1.10.0", "8.1.10", 0}, {"", "0.0.0", 0},        {"", "0.0.1", -1},
      // Each part is read as atol reads it.
      {"8. 1.x2", "8.1.0", 0}, {"8.1b.3", "8.1.3", 0},  {"abc", "0", 0},
      {"8..1", "8.0.1", 0},    {"-1.0.0", "0.0.0", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(CompareVersionText(c.a, c.b), c.result) << c.a << " vs " << c.b;
}

TEST(IsNearlyEqual, AllowsATenThousandth) {
  struct Case { double a; double b; bool equal; };
  const double inf = std::numeric_limits<double>::infinity();
  // The tolerance is absolute and does not grow with the values, so 1e12 and 1e12 + 1 differ.
  // Infinity minus infinity is NaN, so equal infinities cannot be recognised by their difference
  // alone.
  const Case cases[] = {
      {1, 1, true},       {1, 1.00009, true}, {1, 1.0002, false},   {0, 0.00005, true},
      {-1, -1.00005, true}, {-1, 1, false},   {1e12, 1e12 + 1, false}, {inf, inf, true},
      {inf, -inf, false}, {std::nan(""), std::nan(""), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsNearlyEqual(c.a, c.b), c.equal) << c.a << " " << c.b;
    // The swapped call checks that the order of the arguments does not matter.
    EXPECT_EQ(IsNearlyEqual(c.b, c.a), c.equal) << c.b << " " << c.a;
  }
}

TEST(SortIntegers, SortsAscendingInPlace) {
  // The two extremes are there because a comparison by subtraction would overflow on them; the
  // repeated 5 and -3 check that duplicates are kept.
  std::vector<std::int32_t> values{5, -3, INT32_MAX, 0, 5, INT32_MIN, 2, -3};
  SortIntegers(values);
  EXPECT_EQ(values, (std::vector<std::int32_t>{INT32_MIN, -3, -3, 0, 2, 5, 5, INT32_MAX}));

  std::vector<std::int32_t> partial{9, 8, 7, 6};
  // Only the first three elements are sorted, so the 6 stays last although it is the smallest.
  SortIntegers(partial.data(), 3);
  EXPECT_EQ(partial, (std::vector<std::int32_t>{7, 8, 9, 6}));
  // A count of zero, a negative count and a null pointer each leave the data alone.
  SortIntegers(partial.data(), 0);
  SortIntegers(partial.data(), -4);
  SortIntegers(nullptr, 3);
  EXPECT_EQ(partial, (std::vector<std::int32_t>{7, 8, 9, 6}));
}

}  // namespace

}  // namespace quel
