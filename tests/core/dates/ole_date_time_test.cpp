/*
 * Checks OleDateTime, a date held as a double of days since 30 December 1899 together with a
 * status, through construction, splitting into parts, arithmetic, comparison and conversion from a
 * time point. Most checks go through ExpectParts, which reads a date both through its getters and
 * through SplitOleDate, so the two routes cannot drift apart unnoticed. Much of the work is on
 * days before the epoch, where the whole part is negative but the fraction still counts forward
 * from midnight. FromCLibrary supplies independent day numbers for the long sweeps, and
 * ScopedTimeZone fixes the process-wide time zone for the local time test.
 */
#include "core/dates/ole_date_time.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <optional>
#include <string>

#include "core/dates/ole_date_parts.h"

namespace quel {

namespace {

using namespace std::chrono_literals;
using Status = OleDateTime::Status;

// One second as a fraction of a day, the unit of the stored double.
constexpr double kSecond = 1.0 / 86400.0;

// The members are filled by position in the tables, so their order has to stay from year down to
// second.
struct DateParts {
  int year, month, day, hour, minute, second;
};

// ASSERT leaves only this helper, not the calling test, so a date with the wrong status reports
// one failure here and the caller carries on. The text in where names the case, because the
// failing line alone would not tell which one it was.
void ExpectParts(const OleDateTime& date, const DateParts& p, const std::string& where) {
  ASSERT_EQ(date.GetStatus(), Status::Valid) << where;
  EXPECT_EQ(date.GetYear(), p.year) << where;
  EXPECT_EQ(date.GetMonth(), p.month) << where;
  EXPECT_EQ(date.GetDay(), p.day) << where;
  EXPECT_EQ(date.GetHour(), p.hour) << where;
  EXPECT_EQ(date.GetMinute(), p.minute) << where;
  EXPECT_EQ(date.GetSecond(), p.second) << where;
  // All at once, the same parts.
  OleDateParts split;
  ASSERT_TRUE(SplitOleDate(date, split)) << where;
  EXPECT_EQ(split.year, p.year) << where;
  EXPECT_EQ(split.month, p.month) << where;
  EXPECT_EQ(split.day, p.day) << where;
  EXPECT_EQ(split.hour, p.hour) << where;
  EXPECT_EQ(split.minute, p.minute) << where;
  EXPECT_EQ(split.second, p.second) << where;
}

// The C library's own Gregorian arithmetic: days since 1899-12-30 (1970-01-01
// is day 25569), weekday 0 Sunday and day of year 0-based.
struct CLibraryDay {
  long long serial;
  int weekday;
  int yearDay;
};

// Builds midnight UTC of the given day, so the C library works out the day number, weekday and day
// of the year without any code under test.
CLibraryDay FromCLibrary(int year, int month, int day) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  // timegm reads the fields as UTC and also fills in tm_wday and tm_yday, which is why parts is
  // read only afterwards. mktime would apply the local zone and could shift the day.
  const std::time_t seconds = timegm(&parts);
  // The seconds are a whole multiple of 86400, so the division is exact for days before 1970 too:
  // 30 December 1899 gives -25569, and adding 25569 makes it 0.
  return {static_cast<long long>(seconds / 86400) + 25569, parts.tm_wday, parts.tm_yday};
}

TEST(OleDateTime, DefaultIsValidThirtiethOfDecember1899) {
  const OleDateTime date;
  EXPECT_EQ(date.GetValue(), 0.0);
  ExpectParts(date, {1899, 12, 30, 0, 0, 0}, "default");
  // Weekdays here run from 1 for Sunday to 7 for Saturday, unlike tm_wday, which starts at 0.
  EXPECT_EQ(date.GetDayOfWeek(), 7);  // a Saturday
}

TEST(OleDateTime, KnownDayNumbers) {
  struct Case { DateParts parts; double value; };
  // Each row is used in both directions, parts to value and value to parts. For -1.75 the day is
  // -1, 29 December, and the .75 is 18:00, so a later time on a day before the epoch has a smaller
  // value.
  const Case cases[] = {
      {{1899, 12, 30, 0, 0, 0}, 0.0},         {{1899, 12, 31, 0, 0, 0}, 1.0},
      {{1900, 1, 1, 0, 0, 0}, 2.0},           {{1900, 3, 1, 0, 0, 0}, 61.0},  // 1900 has no 29 February
      {{1899, 12, 29, 0, 0, 0}, -1.0},        {{1970, 1, 1, 0, 0, 0}, 25569.0},
      {{2000, 1, 1, 0, 0, 0}, 36526.0},       {{2008, 2, 29, 0, 0, 0}, 39507.0},
      {{100, 1, 1, 0, 0, 0}, -657434.0},      {{9999, 12, 31, 0, 0, 0}, 2958465.0},
      {{2008, 4, 24, 12, 0, 0}, 39562.5},     {{1899, 12, 30, 18, 0, 0}, 0.75},
      // Before the epoch the fraction still counts forward from midnight.
      {{1899, 12, 29, 6, 0, 0}, -1.25},       {{1899, 12, 29, 18, 0, 0}, -1.75},
      {{1800, 6, 1, 12, 0, 0}, -36371.5},
  };
  for (const Case& c : cases) {
    const DateParts& p = c.parts;
    const std::string where = std::to_string(p.year) + "-" + std::to_string(p.month) + "-" + std::to_string(p.day);
    const OleDateTime fromParts(p.year, p.month, p.day, p.hour, p.minute, p.second);
    EXPECT_EQ(fromParts.GetStatus(), Status::Valid) << where;
    EXPECT_DOUBLE_EQ(fromParts.GetValue(), c.value) << where;
    ExpectParts(OleDateTime(c.value), p, where);
  }
}

TEST(OleDateTime, PartsOutOfRangeGiveAnInvalidDate) {
  // Bad parts are refused and not carried over: 31 April does not become 1 May, and 24:00 does not
  // become the next day. Years 99 and 10000 lie just outside the range, and 1900 and 2100 are not
  // leap years.
  const DateParts cases[] = {
      {2021, 4, 31, 0, 0, 0}, {2021, 2, 29, 0, 0, 0}, {1900, 2, 29, 0, 0, 0}, {2100, 2, 29, 0, 0, 0},
      {99, 12, 31, 0, 0, 0},  {10000, 1, 1, 0, 0, 0}, {2020, 0, 1, 0, 0, 0},  {2020, 13, 1, 0, 0, 0},
      {2020, 1, 0, 0, 0, 0},  {2020, 1, 32, 0, 0, 0}, {2020, 1, -1, 0, 0, 0}, {2020, 1, 1, 24, 0, 0},
      {2020, 1, 1, -1, 0, 0}, {2020, 1, 1, 0, 60, 0}, {2020, 1, 1, 0, 0, 60}, {2020, 1, 1, 0, 0, -1},
  };
  for (const DateParts& p : cases) {
    const OleDateTime date(p.year, p.month, p.day, p.hour, p.minute, p.second);
    EXPECT_EQ(date.GetStatus(), Status::Invalid) << p.year << "-" << p.month << "-" << p.day << " " << p.hour;
    // The getters answer -1 for an invalid date, a value no real part can have.
    EXPECT_EQ(date.GetYear(), -1);
    EXPECT_EQ(date.GetMonth(), -1);
    EXPECT_EQ(date.GetDay(), -1);
    EXPECT_EQ(date.GetHour(), -1);
    EXPECT_EQ(date.GetDayOfWeek(), -1);
    EXPECT_EQ(date.GetDayOfYear(), -1);
  }
  EXPECT_TRUE(OleDateTime(2000, 2, 29).IsValid());
  EXPECT_TRUE(OleDateTime(2024, 2, 29, 23, 59, 59).IsValid());
}

TEST(OleDateTime, ValuesOutsideTheYearsAreInvalid) {
  struct Case { double value; bool valid; };
  // -657434.5 is below the first day's number but still valid, because its fraction is noon on
  // that day. At the other end the check comes after rounding to seconds: 86399.6 seconds rounds
  // to a full day and would land in the year 10000.
  const Case cases[] = {
      {-657434.0, true},   {-657434.5, true},  // 1 January 100, 12:00
      {-657435.0, false},  {2958465.99, true},  // 31 December 9999, 23:45:36
      {2958466.0, false},  {2958465.0 + 86399.6 * kSecond, false},  // rounds into the year 10000
      {std::numeric_limits<double>::quiet_NaN(), false},
      {std::numeric_limits<double>::infinity(), false},
      {-std::numeric_limits<double>::infinity(), false},
      {1e300, false},
  };
  for (const Case& c : cases) EXPECT_EQ(OleDateTime(c.value).IsValid(), c.valid) << c.value;
  ExpectParts(OleDateTime(-657434.5), {100, 1, 1, 12, 0, 0}, "first day");
  ExpectParts(OleDateTime(2958465.99), {9999, 12, 31, 23, 45, 36}, "last day");
}

TEST(OleDateTime, AValueThatIsNotValidSplitsIntoNoParts) {
  OleDateTime forced(2958466.0);  // past 9999, made valid by force
  // Forcing the status leaves the value out of range, so a split that trusted the status alone
  // would produce a date in the year 10000.
  forced.SetStatus(Status::Valid);
  for (const OleDateTime& date : {OleDateTime(2958466.0), OleDateTime::Null(), OleDateTime(2009, 2, 29), forced}) {
    // The sevens are markers: they show that a failed split leaves the caller's parts as they
    // were.
    OleDateParts parts{7, 7, 7, 7, 7, 7};
    EXPECT_FALSE(SplitOleDate(date, parts)) << date.GetValue();
    EXPECT_EQ(parts.year, 7);
    EXPECT_EQ(parts.second, 7);
    EXPECT_EQ(date.GetYear(), -1);
  }
}

TEST(OleDateTime, PartsAreRoundedToTheNearestSecond) {
  const double lastSecond = OleDateTime(2020, 12, 31, 23, 59, 59).GetValue();
  // The carry runs through each part: 59.9 seconds rounds to 60, which moves the minute, hour,
  // day, month and year. The weekday and day of the year below have to follow the same rounding.
  ExpectParts(OleDateTime(lastSecond + 0.9 * kSecond), {2021, 1, 1, 0, 0, 0}, "23:59:59.9");
  ExpectParts(OleDateTime(lastSecond + 0.4 * kSecond), {2020, 12, 31, 23, 59, 59}, "23:59:59.4");
  EXPECT_EQ(OleDateTime(lastSecond + 0.9 * kSecond).GetDayOfYear(), 1);
  EXPECT_EQ(OleDateTime(lastSecond + 0.9 * kSecond).GetDayOfWeek(), 6);  // 1 January 2021, a Friday
  ExpectParts(OleDateTime(40000.5 - 0.3 * kSecond), {2009, 7, 6, 12, 0, 0}, "just before noon");
  // Before the epoch the rounding carries into the next calendar day too:
  // 29 December 1899 23:59:59.9 is 30 December 00:00:00.
  ExpectParts(OleDateTime(-1.0 - 86399.9 * kSecond), {1899, 12, 30, 0, 0, 0}, "negative carry");
  // Day -2 is 28 December, and 0.1 seconds before its end rounds up to midnight on the 29th. The
  // day number rises towards zero although the value is negative.
  ExpectParts(OleDateTime(-2.0 - 86399.9 * kSecond), {1899, 12, 29, 0, 0, 0}, "negative carry 2");
}

TEST(OleDateTime, EveryDayFrom1900To2100MatchesTheCLibrary) {
  using namespace std::chrono;
  int count = 0;
  for (sys_days day = sys_days{1900y / 1 / 1}; day <= sys_days{2100y / 12 / 31}; day += days{1}, ++count) {
    const year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const CLibraryDay expected = FromCLibrary(y, m, d);
    // A time of day that moves through the whole day over the range.
    const int secondOfDay = (count * 7919) % 86400;
    const int hour = secondOfDay / 3600;
    const int minute = secondOfDay / 60 % 60;
    const int second = secondOfDay % 60;
    const OleDateTime date(y, m, d, hour, minute, second);
    ASSERT_TRUE(date.IsValid()) << y << "-" << m << "-" << d;
    // floor gives the day number here only because dates from 1900 on are positive; before the
    // epoch it would name the day before.
    ASSERT_EQ(std::floor(date.GetValue()), static_cast<double>(expected.serial)) << y << "-" << m << "-" << d;
    // The C library counts weekdays and days of the year from 0, OleDateTime from 1.
    ASSERT_EQ(date.GetDayOfWeek(), expected.weekday + 1) << y << "-" << m << "-" << d;
    ASSERT_EQ(date.GetDayOfYear(), expected.yearDay + 1) << y << "-" << m << "-" << d;
    // Through the double and back to the same parts.
    const OleDateTime again(date.GetValue());
    // The time comes back exactly because splitting rounds to the nearest second, which absorbs
    // the small error of a fraction such as 1/86400.
    ASSERT_EQ(again.GetYear(), y);
    ASSERT_EQ(again.GetMonth(), m);
    ASSERT_EQ(again.GetDay(), d);
    ASSERT_EQ(again.GetHour(), hour);
    ASSERT_EQ(again.GetMinute(), minute);
    ASSERT_EQ(again.GetSecond(), second);
  }
  // 201 years of 365 days plus 49 leap days; a loop that ended early would otherwise pass
  // unnoticed.
  EXPECT_EQ(count, 73414);
}

TEST(OleDateTime, DaysBeforeTheEpochAndAcrossAllYearsMatchTheCLibrary) {
  using namespace std::chrono;
  // Every 37th day from the first to the last representable day, with a
  // time of day, so that the negative convention is covered throughout.
  for (sys_days day = sys_days{100y / 1 / 1}; day <= sys_days{9999y / 12 / 31}; day += days{37}) {
    const year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const CLibraryDay expected = FromCLibrary(y, m, d);
    const OleDateTime date(y, m, d, 6, 30, 0);
    const double serial = static_cast<double>(expected.serial);
    // 06:30 is 0.2708333 of a day. It is added from day 0 on and subtracted before it, so 06:30 on
    // 29 December 1899 is -1.2708333.
    const double value = serial >= 0 ? serial + 0.2708333333333333 : serial - 0.2708333333333333;
    // The tolerance of 1e-9 days is less than a tenth of a millisecond, room for rounding in the
    // double but not for a wrong second.
    ASSERT_NEAR(date.GetValue(), value, 1e-9) << y << "-" << m << "-" << d;
    ASSERT_EQ(date.GetDayOfWeek(), expected.weekday + 1);
    ExpectParts(OleDateTime(date.GetValue()), {y, m, d, 6, 30, 0}, std::to_string(y));
  }
}

TEST(OleDateTime, ArithmeticAndOrderFollowTheClockAcrossTheEpoch) {
  const OleDateTime morning(-1.25);  // 29 December 1899 06:00
  const OleDateTime noon(-1.5);      // 29 December 1899 12:00
  EXPECT_TRUE(morning < noon);       // the raw doubles compare the other way
  EXPECT_TRUE(noon > morning);
  EXPECT_TRUE(morning <= morning);
  EXPECT_FALSE(morning == noon);
  EXPECT_DOUBLE_EQ(noon - morning, 0.25);
  // Adding the raw numbers would give -1.25, which is 06:00 on the 29th, a day too early. The
  // arithmetic therefore has to work on a continuous time line and convert back at the end.
  EXPECT_DOUBLE_EQ((OleDateTime(-1.75) + 0.5).GetValue(), 0.25);   // 18:00 + 12 h = 30 Dec 06:00
  EXPECT_DOUBLE_EQ((OleDateTime(0.25) - 0.5).GetValue(), -1.75);
  EXPECT_DOUBLE_EQ((OleDateTime(0.25) - 1.0).GetValue(), -1.25);
  // The plain difference of the doubles would be 2.0, but only twelve hours lie between 18:00 on
  // the 29th and 06:00 on the 30th.
  EXPECT_DOUBLE_EQ(OleDateTime(0.25) - OleDateTime(-1.75), 0.5);
  // -0.25 is 30 December 06:00 as well.
  EXPECT_TRUE(OleDateTime(-0.25) == OleDateTime(0.25));

  EXPECT_DOUBLE_EQ(OleDateTime(2008, 3, 1) - OleDateTime(2008, 2, 1), 29.0);
  EXPECT_EQ(OleDateTime(2020, 1, 1) + 31.0, OleDateTime(2020, 2, 1));
  OleDateTime date(2008, 12, 31, 18, 0, 0);
  date += 0.25;
  ExpectParts(date, {2009, 1, 1, 0, 0, 0}, "+=");
  // 2008 is a leap year, so 366 days back from 1 January 2009 is 1 January 2008.
  date -= 366.0;
  ExpectParts(date, {2008, 1, 1, 0, 0, 0}, "-=");
}

TEST(OleDateTime, StatusTravelsThroughArithmeticAndComparison) {
  const OleDateTime invalid(2021, 2, 30);
  const OleDateTime null = OleDateTime::Null();
  EXPECT_EQ(null.GetStatus(), Status::Null);
  EXPECT_EQ(null.GetYear(), -1);
  // The status of the operand is carried on as it is: Invalid stays Invalid and Null stays Null.
  EXPECT_EQ((invalid + 1.0).GetStatus(), Status::Invalid);
  EXPECT_EQ((null + 1.0).GetStatus(), Status::Null);
  // A difference is a plain double and has no status, so NaN reports that one side was not a valid
  // date.
  EXPECT_TRUE(std::isnan(OleDateTime(2020, 1, 1) - invalid));
  EXPECT_TRUE(std::isnan(null - OleDateTime(2020, 1, 1)));
  EXPECT_EQ((OleDateTime(9999, 12, 31) + 1.0).GetStatus(), Status::Invalid);
  EXPECT_EQ((OleDateTime(100, 1, 1) - 1.0).GetStatus(), Status::Invalid);
  EXPECT_EQ((OleDateTime(2020, 1, 1) + std::numeric_limits<double>::quiet_NaN()).GetStatus(), Status::Invalid);

  EXPECT_TRUE(null == OleDateTime::Null());
  EXPECT_FALSE(null == invalid);
  // The status takes part in equality, so an invalid date does not match day 0 whatever value it
  // holds.
  EXPECT_FALSE(invalid == OleDateTime(0.0));
  const OleDateTime valid(2020, 1, 1);
  // An invalid date has no place in the order: less, greater and equal are all false, so none of
  // them can be concluded from the other two.
  EXPECT_FALSE(valid < invalid);
  EXPECT_FALSE(valid > invalid);
  EXPECT_FALSE(valid == invalid);

  OleDateTime date(2020, 1, 1);
  date.SetStatus(Status::Null);
  EXPECT_FALSE(date.IsValid());
  // Changing the status keeps the stored value, so setting it back to Valid brings the same date
  // back.
  date.SetStatus(Status::Valid);
  EXPECT_EQ(date.GetYear(), 2020);
}

TEST(OleDateTime, SetDateDropsTheTimeAndReportsValidity) {
  OleDateTime date(2020, 5, 17, 13, 45, 10);
  EXPECT_TRUE(date.SetDate(2021, 6, 30));
  ExpectParts(date, {2021, 6, 30, 0, 0, 0}, "SetDate");
  // A failed set does not keep the previous date; the object itself becomes invalid. The next call
  // shows that a good date makes it valid again.
  EXPECT_FALSE(date.SetDate(2021, 6, 31));
  EXPECT_EQ(date.GetStatus(), Status::Invalid);
  EXPECT_TRUE(date.SetDateTime(1899, 12, 29, 6, 0, 0));
  EXPECT_DOUBLE_EQ(date.GetValue(), -1.25);
  EXPECT_FALSE(date.SetDateTime(2020, 1, 1, 25, 0, 0));
  EXPECT_FALSE(date.IsValid());
}

TEST(OleDateTime, FromTimePointInUtc) {
  using namespace std::chrono;
  const auto time = sys_days{2008y / 4 / 25} + 8h + 30min + 15s + 700ms;
  // The 700 milliseconds are cut off and the second stays 15. This differs from splitting a
  // double, which would round up to 16.
  ExpectParts(OleDateTime::FromTimePoint(time, false), {2008, 4, 25, 8, 30, 15}, "utc");
  // Before 1970 the fraction of a second is dropped too, not rounded away from zero.
  const auto early = sys_days{1969y / 12 / 31} + 23h + 59min + 59s + 500ms;
  // This moment is half a second before the Unix epoch. Cutting towards zero would give midnight
  // on 1 January 1970, so the conversion has to round down.
  ExpectParts(OleDateTime::FromTimePoint(early, false), {1969, 12, 31, 23, 59, 59}, "before 1970");
}

// Sets TZ for the life of the object and restores it afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // The old value is copied into a string because setenv may overwrite the memory that getenv
    // points to.
    if (const char* old = std::getenv("TZ")) old_ = old;
    setenv("TZ", zone, 1);
    // The C library reads TZ again only when told to, so the change would not reliably take effect
    // without tzset.
    tzset();
  }
  ~ScopedTimeZone() {
    if (old_) {
      setenv("TZ", old_->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  // A copy would restore TZ a second time when destroyed, possibly while another zone is meant to
  // be in force.
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  // Empty means that TZ was not set at all, which is not the same as being set to an empty string;
  // the destructor then removes the variable.
  std::optional<std::string> old_;
};

TEST(OleDateTime, FromTimePointInLocalTime) {
  using namespace std::chrono;
  // The object needs a name: a temporary would be destroyed at the end of this line and the zone
  // restored before the checks. In a TZ string a positive number means west of UTC, so 08:30:15
  // becomes 03:30:15.
  const ScopedTimeZone zone("EST5");  // five hours behind UTC, no daylight saving
  ExpectParts(OleDateTime::FromTimePoint(sys_days{2008y / 4 / 25} + 8h + 30min + 15s, true),
              {2008, 4, 25, 3, 30, 15}, "local");
  ExpectParts(OleDateTime::FromTimePoint(sys_days{2008y / 4 / 25} + 2h, true), {2008, 4, 24, 21, 0, 0},
              "local, day before");
}

}  // namespace

}  // namespace quel
