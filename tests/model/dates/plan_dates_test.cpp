/*
 * Checks the conversions between a plan's date numbers and calendar parts, display text, XML text
 * and OleDateTime values. A date number counts sub-units from the first day of the plan's time
 * axis, 0 means no date, and a finish flag selects the end of a sub-unit instead of its start.
 * Expected values come from independent sources: std::chrono for the calendar, strftime in the C
 * locale for text, and hand-written tables for rounding and refusals. Round-trip tests feed each
 * writer's output to the matching reader, so the two sides have to change together. Refusals are
 * checked through the returned value, the untouched output, the last error and the prompts shown.
 */
#include "model/dates/plan_dates.h"

#include <gtest/gtest.h>
#include <locale.h>
#include <time.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "core/resource_strings.h"
#include "core/string_ids.h"
#include "core/text_format.h"
#include "core/text/tokens.h"
#include "platform/profile/profile.h"
#include "tests/model/dates/date_test_plans.h"
#include "tests/support/temp_config_dir.h"

namespace quel {

namespace {

using std::chrono::days;
using std::chrono::minutes;
using std::chrono::sys_days;
using std::chrono::year_month_day;

class PlanDatesTest : public DateTestBase {
 protected:
  // Builds the expected refusal text from the plan itself, so it follows the plan's current date
  // format. The lower bound is date 1 in start sense because 0 is no date, and the upper bound is
  // the axis length in finish sense. Call it after any change to the format or axis, not before.
  std::string RangeMessage(const PlanDates& plan) const {
    return Format(LoadResString(kStrDateOutsideRange), plan.FormatDate(1, false),
                  plan.FormatDate(plan.GetTimeAxisLength(), true),
                  GetHashToken(LoadResString(kStrDateFormatExamples), plan.GetDateFormat()));
  }
};

std::chrono::year_month YearMonth(int year, int month) {
  return std::chrono::year{year} / std::chrono::month{static_cast<unsigned>(month)};
}

// Gives the calendar day on which date number 0 falls. In a day plan, date n is therefore this day
// plus n days; with U sub-units per day, the offset is n / U days.
sys_days AxisStart(const PlanDates& plan) {
  return sys_days{YearMonth(plan.Settings().timeAxisStartYear, plan.Settings().timeAxisStartMonth) /
                  std::chrono::day{1}};
}

// The calendar parts of a moment, by the standard library's calendar.
DateParts PartsOfMoment(std::chrono::sys_time<minutes> moment) {
  // Floor, not a truncating cast, keeps the remainder between 0 and 1439 minutes even for moments
  // before 1970, where truncation towards zero would give the following day and a negative time.
  const sys_days day = std::chrono::floor<days>(moment);
  const year_month_day ymd{day};
  const auto minuteOfDay = (moment - day).count();
  return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
          static_cast<int>(static_cast<unsigned>(ymd.day())), static_cast<int>(minuteOfDay / 60),
          static_cast<int>(minuteOfDay % 60)};
}

// What a sub-unit of an hourly or quarter-hour plan is, by the definition: it
// begins at origin + k × (1440 / U) minutes after midnight of its day, and in
// finish sense denotes its end.
DateParts ExpectedParts(const PlanDates& plan, int date, bool finish) {
  // Holds for dates of 0 and above, since / and % truncate towards zero. A start time late in the
  // day pushes sub-units onto the next calendar day: with 96 units and a start at minute 1425, the
  // sub-unit with remainder 1 begins at 1425 + 15 = 1440, which is 00:00 of the day after. A day
  // plan does not fit this formula, because its parts carry the working hours.
  const int units = plan.GetUnitsPerDay();
  const int step = 1440 / units;
  const auto begin = AxisStart(plan) + days{date / units} +
                     minutes{plan.Settings().nStartTimeMinutes + (date % units) * step};
  return PartsOfMoment(finish ? begin + minutes{step} : begin);
}

// True when the month lies after the axis's last accepted month (the axis
// itself runs on into that month).
bool AfterAxisEndMonth(const PlanDates& plan, int year, int month) {
  // Year and month are folded into one month count so that a year change compares correctly:
  // December gives 12 × year + 12 and the next January gives one more.
  return year * 12 + month > plan.Settings().timeAxisEndYear * 12 + plan.Settings().timeAxisEndMonth;
}

// strftime in the C locale, whatever the process locale is.
class CLocaleClock {
 public:
  CLocaleClock() : locale_(newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr))) {}
  // The handle is tested first because freelocale must not be given a null locale, which is what
  // newlocale returns when it fails.
  ~CLocaleClock() {
    if (locale_ != static_cast<locale_t>(nullptr)) freelocale(locale_);
  }
  // The object owns its locale handle; a copy would free the same handle a second time.
  CLocaleClock(const CLocaleClock&) = delete;
  CLocaleClock& operator=(const CLocaleClock&) = delete;

  std::string Format(const char* pattern, int year, int month, int day) const {
    // The structure starts zeroed because only the date fields are set. tm counts years from 1900
    // and months from 0, hence the two subtractions. The weekday stays 0, so patterns that print a
    // weekday would be wrong here.
    std::tm time{};
    time.tm_year = year - 1900;
    time.tm_mon = month - 1;
    time.tm_mday = day;
    char buffer[64];
    // strftime_l returns 0 when the result does not fit, which would turn into an empty string.
    // The patterns used here write at most 11 characters, far below the buffer size.
    const std::size_t length = strftime_l(buffer, sizeof buffer, pattern, &time, locale_);
    return std::string(buffer, length);
  }

 private:
  locale_t locale_;
};

// strftime patterns of the formats with four-digit years and of those with
// two-digit years (the same for the years 2000 to 2099).
const std::map<int, const char*> kFourDigitPatterns = {
    {1, "%d/%m/%Y"}, {3, "%d-%m-%Y"}, {5, "%d-%b-%Y"}, {7, "%d %b %Y"},
    {9, "%m/%d/%Y"}, {11, "%m-%d-%Y"}, {12, "%Y-%m-%d"}, {14, "%Y%m%d"},
};
// Code 13 is in neither table: it writes the month in capitals, as in 01JAN2100, while %b in the C
// locale gives Jan. Its output is checked by literal texts elsewhere.
const std::map<int, const char*> kTwoDigitPatterns = {
    {0, "%d/%m/%y"}, {2, "%d-%m-%y"}, {4, "%d-%b-%y"}, {6, "%d %b %y"}, {8, "%m/%d/%y"}, {10, "%m-%d-%y"},
};

// ---------------------------------------------------------------------------
// Date numbers and calendar parts

TEST_F(PlanDatesTest, EveryDayOfADayPlanMatchesTheCalendar) {
  // One axis starting in January, one after a leap February.
  for (const DateTestAxis axis : {DateTestAxis{1, 0, 1978, 1}, DateTestAxis{1, 0, 1996, 3}}) {
    const auto plan = MakePlan(axis);
    const sys_days start = AxisStart(*plan);
    // Starts at 1 because 0 is no date, and stops at length - 1, the last number on the axis.
    for (int date = 1; date < plan->GetTimeAxisLength(); ++date) {
      const year_month_day ymd{start + days{date}};
      const int year = static_cast<int>(ymd.year());
      const int month = static_cast<int>(static_cast<unsigned>(ymd.month()));
      const int day = static_cast<int>(static_cast<unsigned>(ymd.day()));
      DateParts parts;
      ASSERT_TRUE(plan->DateToParts(date, false, parts));
      // A date number of a day plan has no time of its own, so the parts carry the working day:
      // 09:00 in start sense and 17:00 in finish sense.
      ASSERT_EQ(parts, (DateParts{year, month, day, 9, 0})) << "date " << date;
      ASSERT_TRUE(plan->DateToParts(date, true, parts));
      ASSERT_EQ(parts, (DateParts{year, month, day, 17, 0})) << "date " << date;
      // Parts read back, except in the days after the last accepted month.
      const bool accepted = !AfterAxisEndMonth(*plan, year, month);
      int back = 0;
      ASSERT_EQ(plan->PartsToDate(year, month, day, 9, 0, false, back), accepted) << "date " << date;
      if (accepted) {
        ASSERT_EQ(back, date);
      }
      // Reset so that the number found in start sense cannot satisfy the finish check below.
      back = 0;
      ASSERT_EQ(plan->PartsToDate(year, month, day, 17, 0, true, back), accepted) << "date " << date;
      if (accepted) {
        ASSERT_EQ(back, date);
      }
    }
  }
}

TEST_F(PlanDatesTest, SubUnitsMatchTheCalendarAndReadBack) {
  // The fixed seed makes a failing date come up again on the next run with the same standard
  // library.
  std::mt19937 random(20080425);
  for (const int units : {24, 96}) {
    // The start times cover midnight, a shift of one hour, a morning start, and 1425, where nearly
    // the whole plan day lies on the following calendar day.
    for (const int origin : {0, 60, 360, 1425}) {
      const auto plan = MakePlan({units, origin, 1978, 7});
      // The upper limit ends just below the last U date numbers, which the loop further down adds
      // one by one.
      std::uniform_int_distribution<int> pick(1, plan->GetTimeAxisLength() - units - 1);
      std::vector<int> dates;
      for (int i = 0; i < 3000; ++i) dates.push_back(pick(random));
      // Both ends of the axis and every sub-unit of one day.
      for (int k = 1; k < 2 * units; ++k) dates.push_back(k);
      for (int k = 1; k <= units; ++k) dates.push_back(plan->GetTimeAxisLength() - k);
      for (int k = 0; k < units; ++k) dates.push_back(DateOf(*plan, 2008, 4, 25) + k);
      for (const int date : dates) {
        for (const bool finish : {false, true}) {
          DateParts parts;
          ASSERT_TRUE(plan->DateToParts(date, finish, parts));
          ASSERT_EQ(parts, ExpectedParts(*plan, date, finish))
              << "U " << units << " origin " << origin << " date " << date << " finish " << finish;
          int back = 0;
          const bool onAxis = plan->PartsToDate(parts.year, parts.month, parts.day, parts.hour, parts.minute, finish, back);
          // Acceptance is judged by the parts, not by the date number. With a midnight start, the
          // last sub-unit of the last accepted month ends at 00:00 on the first of the next month,
          // so its finish is refused although its start is accepted.
          ASSERT_EQ(onAxis, !AfterAxisEndMonth(*plan, parts.year, parts.month)) << "U " << units << " origin " << origin << " date " << date << " finish " << finish;
          if (onAxis) {
            ASSERT_EQ(back, date) << "U " << units << " origin " << origin << " " << parts << " finish " << finish;
          }
        }
      }
    }
  }
}

TEST_F(PlanDatesTest, DateZeroIsNoDate) {
  const auto plan = MakePlan({24});
  // Non-zero values show that DateToParts clears its output when it returns false. PartsToDate
  // behaves the other way round and leaves its output as it was.
  DateParts parts{1, 2, 3, 4, 5};
  EXPECT_FALSE(plan->DateToParts(0, false, parts));
  EXPECT_EQ(parts, DateParts{});
  EXPECT_EQ(plan->FormatDate(0, false), "");
  EXPECT_EQ(plan->FormatDateXml(0, true, false), "");
  EXPECT_EQ(plan->DateToOleDate(0, false, true), OleDateTime());
  EXPECT_EQ(plan->GetYearOfDate(0), 0);
}

TEST_F(PlanDatesTest, DatesBeforeTheAxisKeepTheStartMonth) {
  const auto plan = MakePlan({1, 0, 1978, 5});
  DateParts parts;
  ASSERT_TRUE(plan->DateToParts(-4, false, parts));
  // Date 0 is the 1st, so -4 gives day 1 - 4 = -3 of May instead of 27 April. Such parts are not a
  // calendar date, and callers that can receive negative numbers must expect them.
  EXPECT_EQ(parts, (DateParts{1978, 5, -3, 9, 0}));
}

TEST_F(PlanDatesTest, PartsOffTheAxisOrImpossibleAreRefusedAndTheOutputKept) {
  const auto plan = MakePlan({24});
  struct Case {
    int year, month, day, hour, minute;
    bool finish;
  };
  // Besides impossible days and times, the table holds dates that exist but lie off the axis. Year
  // 950 is one of these: only years below 900 have 2000 added, so it is taken literally and falls
  // before 1978.
  const Case refused[] = {
      {2008, 13, 1, 0, 0, false}, {2008, 0, 1, 0, 0, false},  {2007, 2, 29, 0, 0, false},
      {2008, 4, 31, 0, 0, false}, {2008, 4, 0, 0, 0, false},  {2008, 4, 25, 25, 0, false},
      {2008, 4, 25, -1, 0, false}, {2008, 4, 25, 8, 60, false}, {1977, 12, 31, 12, 0, false},
      {950, 4, 25, 0, 0, false},  {2400, 1, 1, 0, 0, false},
      // Date number 0 is "no date": the axis's first sub-unit, or the end of the
      // day before it, is none.
      {1978, 1, 1, 0, 0, false},  {1978, 1, 1, 0, 0, true},
  };
  for (const Case& c : refused) {
    // An arbitrary value that no case could produce shows that a refusal leaves the output alone.
    int date = 4711;
    EXPECT_FALSE(plan->PartsToDate(c.year, c.month, c.day, c.hour, c.minute, c.finish, date))
        << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":" << c.minute;
    EXPECT_EQ(date, 4711);
  }
  // Years below 900 count from 2000; 24:00 is accepted in an hourly plan.
  EXPECT_EQ(DateOf(*plan, 8, 4, 25), DateOf(*plan, 2008, 4, 25));
  // In finish sense 24:00 is the end of sub-unit 23. In start sense it also gives 23, so a date at
  // 24:00 stays on the day it names and does not slip to the first sub-unit of the next.
  EXPECT_EQ(DateOf(*plan, 2008, 4, 25, 24, 0, true), DateOf(*plan, 2008, 4, 25) + 23);
  EXPECT_EQ(DateOf(*plan, 2008, 4, 25, 24, 0, false), DateOf(*plan, 2008, 4, 25) + 23);
}

// Minutes are first rounded down to a whole sub-unit; finish sense then takes the sub-unit that
// ends there. So 17:00 as a finish gives 17 - 1 = 16, 16:30 gives 16 - 1 = 15, and 00:00 gives 0 -
// 1 = -1, the last sub-unit of the day before.
TEST_F(PlanDatesTest, HourlyPartsRoundDownWithinTheSubUnit) {
  const auto plan = MakePlan({24});
  const int day = DateOf(*plan, 2008, 4, 25);
  struct Case {
    int hour, minute;
    bool finish;
    int subUnit;  // from the start of the day
  };
  const Case cases[] = {
      {8, 0, false, 8}, {8, 59, false, 8}, {17, 0, true, 16}, {16, 30, true, 15}, {0, 0, true, -1}, {24, 0, true, 23},
  };
  for (const Case& c : cases) EXPECT_EQ(DateOf(*plan, 2008, 4, 25, c.hour, c.minute, c.finish), day + c.subUnit);
}

TEST_F(PlanDatesTest, FinishTimesBeforeTheOriginBelongToThePreviousDay) {
  // Sub-unit 0 begins at 06:00; 03:00 ends the sub-unit 02:00-03:00 that
  // belongs to the day before.
  const auto plan = MakePlan({24, 360});
  const int day = DateOf(*plan, 2008, 4, 25, 6, 0);
  // 03:00 is three hours before the 06:00 start, so it counts as hour 21 of the plan day that
  // began on the 25th; the sub-unit ending there is 21 - 1 = 20.
  EXPECT_EQ(DateOf(*plan, 2008, 4, 26, 3, 0, true), day + 20);
  EXPECT_EQ(DateOf(*plan, 2008, 4, 26, 6, 0, true), day + 23);
  EXPECT_EQ(plan->FormatDateAs(day + 20, edfDD_MM_YYYY_slash, edtf24h, true), "26/04/2008 03:00");
}

// The sub-unit argument runs from 1 to U, with 0 accepted as the first too: 9 gives the day's
// start + 8, while 0 gives + 0. It matches what GetSubUnitOfDay returns, but not the zero-based
// offsets added to a date number.
TEST_F(PlanDatesTest, PartsToDateCheckedTakesAOneBasedSubUnit) {
  const auto plan = MakePlan({24});
  const int day = DateOf(*plan, 2008, 4, 25);
  int date = 0;
  ASSERT_TRUE(plan->PartsToDateChecked(2008, 4, 25, 9, date));
  EXPECT_EQ(date, day + 8);
  ASSERT_TRUE(plan->PartsToDateChecked(2008, 4, 25, 0, date));
  EXPECT_EQ(date, day);
  ASSERT_TRUE(plan->PartsToDateChecked(8, 4, 25, 24, date));
  EXPECT_EQ(date, day + 23);

  for (const int subUnit : {25, -1}) {
    // Cleared for each case, otherwise the message of the previous refusal would satisfy the
    // check.
    context.m_strLastError.clear();
    date = 4711;
    EXPECT_FALSE(plan->PartsToDateChecked(2008, 4, 25, subUnit, date));
    EXPECT_EQ(date, 4711);
    EXPECT_EQ(context.m_strLastError, RangeMessage(*plan));
  }
  EXPECT_FALSE(plan->PartsToDateChecked(2008, 2, 30, 1, date));
  EXPECT_FALSE(plan->PartsToDateChecked(1977, 12, 31, 1, date));
  // The refusals above only record their message in the context; nothing is shown to the user.
  EXPECT_TRUE(prompt->Shown().empty());
}

TEST_F(PlanDatesTest, DatePartGetters) {
  const auto plan = MakePlan({24});
  const int date = DateOf(*plan, 2008, 4, 25, 13, 0);
  EXPECT_EQ(plan->GetYearOfDate(date), 2008);
  EXPECT_EQ(plan->GetMonthOfDate(date), 4);
  EXPECT_EQ(plan->GetDayOfDate(date), 25);
  // 13:00 to 14:00 is the fourteenth hour of the day, as the count starts at 1.
  EXPECT_EQ(plan->GetSubUnitOfDay(date), 14);
}

TEST_F(PlanDatesTest, ShiftDateStaysStrictlyInsideTheAxis) {
  const auto plan = MakePlan();
  const int length = plan->GetTimeAxisLength();
  struct Case {
    int date, delta;
    bool ok;
    int result;
  };
  // No date stays no date, and shifting it counts as success. The results must lie from 1 to
  // length - 1: 100 - 99 gives 1, but 100 - 100 would give 0 and turn a real date into none, so it
  // is refused and the date kept. The last case adds the largest int to 1, so the range check must
  // not form that sum in an int, where it would overflow.
  const Case cases[] = {
      {0, 5, true, 0},         {100, 5, true, 105},          {100, -99, true, 1},
      {100, -100, false, 100}, {100, -200, false, 100},      {length - 2, 1, true, length - 1},
      {length - 1, 1, false, length - 1}, {1, std::numeric_limits<int>::max(), false, 1},
  };
  for (const Case& c : cases) {
    int date = c.date;
    EXPECT_EQ(plan->ShiftDate(date, c.delta), c.ok) << c.date << " + " << c.delta;
    EXPECT_EQ(date, c.result) << c.date << " + " << c.delta;
  }
}

// ---------------------------------------------------------------------------
// Time axis

TEST_F(PlanDatesTest, AxisEndIsTheLastMonthWhollyOnTheAxis) {
  for (int startYear = 1880; startYear <= 2100; ++startYear) {
    for (int startMonth = 1; startMonth <= 12; ++startMonth) {
      const TimeAxisEnd end = ComputeTimeAxisEnd(startYear, startMonth);
      const sys_days start = sys_days{YearMonth(startYear, startMonth) / std::chrono::day{1}};
      const auto endMonth = YearMonth(end.year, end.month);
      const sys_days lastDay = sys_days{endMonth / std::chrono::last};
      // Day offsets start at 0, so the last day on the axis has offset kTimeAxisDays - 1 and the
      // comparison is strict.
      ASSERT_LT((lastDay - start).count(), kTimeAxisDays) << startYear << "-" << startMonth;
      if (end.month < 12) {
        // The next month does not fit any more.
        const sys_days nextLast = sys_days{(endMonth + std::chrono::months{1}) / std::chrono::last};
        ASSERT_GE((nextLast - start).count(), kTimeAxisDays) << startYear << "-" << startMonth;
      }
    }
  }
}

TEST_F(PlanDatesTest, AxisFromAFirstDateThirtyYearsOn) {
  const auto plan = MakePlan({96, 0, 1978, 1});
  EXPECT_EQ(plan->Settings().timeAxisStartYear, 1978);
  // The 200 years from 1978 to 2177 have 73049 days, 49 of them leap days because 2100 has none.
  // An axis of 73000 days therefore stops 49 days before 31 December 2177, on 12 November.
  EXPECT_EQ(plan->GetTimeAxisLength(), 96 * 73000);
  // The axis's last day is 12 November 2177; October is the last whole month.
  EXPECT_EQ(plan->Settings().timeAxisEndYear, 2177);
  EXPECT_EQ(plan->Settings().timeAxisEndMonth, 10);
  int date = 0;
  EXPECT_TRUE(plan->PartsToDate(2177, 10, 31, 23, 0, false, date));
  EXPECT_LT(date, plan->GetTimeAxisLength());
  // 1 November 2177 is still within the axis by day count, but its month comes after the last
  // accepted one. The month decides, so the number is not the only limit to check.
  EXPECT_FALSE(plan->PartsToDate(2177, 11, 1, 0, 0, false, date));
}

// ---------------------------------------------------------------------------
// Working day

TEST_F(PlanDatesTest, HoursPerDayCentreTheWorkingDay) {
  struct Case {
    double hours;
    const char* start;
    const char* finish;
  };
  // The expected times fit a day centred on 13:00 whose start is rounded down to a whole hour: 7
  // hours would start at 09:30 and so start at 09:00. Long days move back until they end by 24:00:
  // 23.5 hours would start at 01:15 and end after midnight, so they start at 00:00.
  const Case cases[] = {
      {8, "09:00", "17:00"}, {7, "09:00", "16:00"},  {7.5, "09:00", "16:30"}, {10, "08:00", "18:00"},
      {12, "07:00", "19:00"}, {24, "00:00", "24:00"}, {23.5, "00:00", "23:30"}, {1, "12:00", "13:00"},
  };
  for (const Case& c : cases) {
    const auto plan = MakePlan();
    plan->SetHoursPerDay(c.hours);
    EXPECT_EQ(plan->GetDayStartText(), c.start) << c.hours;
    EXPECT_EQ(plan->GetDayFinishText(), c.finish) << c.hours;
    // In a day plan the single sub-unit is the working day, so 7.5 hours give 450 minutes.
    EXPECT_EQ(plan->GetMinutesPerSubUnit(), static_cast<int>(c.hours * 60)) << c.hours;
  }
}

TEST_F(PlanDatesTest, HoursPerDayOutOfRangeKeepTheOldHours) {
  // NaN is in the list because it compares false with every number: a check that only asks whether
  // the hours are too small or too large would let it through.
  for (const double bad : {0.0, -3.0, 24.5, std::nan("")}) {
    const auto plan = MakePlan();
    plan->SetHoursPerDay(10);
    // Puts the start at 10:00, away from the centred 08:00 for ten hours, so that the check below
    // can tell whether the refused call centred it again.
    plan->Settings().DefaultStartTimeMins = 600;  // moved by hand
    plan->SetHoursPerDay(bad);
    EXPECT_EQ(plan->Settings().m_dHoursPerDay, 10.0) << bad;
    // The start is centred again from the old hours.
    EXPECT_EQ(plan->GetDayStartText(), "08:00") << bad;
    EXPECT_EQ(plan->GetDayFinishText(), "18:00") << bad;
  }
}

// With 24 or 96 units, a sub-unit is 1440 / U minutes of the whole day; in a day plan it is the
// working time, 8 × 60 = 480 minutes.
TEST_F(PlanDatesTest, MinutesPerSubUnit) {
  EXPECT_EQ(MakePlan({24})->GetMinutesPerSubUnit(), 60);
  EXPECT_EQ(MakePlan({96})->GetMinutesPerSubUnit(), 15);
  EXPECT_EQ(MakePlan({1})->GetMinutesPerSubUnit(), 480);
}

TEST_F(PlanDatesTest, TimeTexts) {
  // Whole days are dropped before formatting: 1500 - 1440 = 60 minutes, written as 01:00:00.
  EXPECT_EQ(PlanDates::MinutesToTimeText(1500), "01:00:00");
  EXPECT_EQ(PlanDates::MinutesToTimeText(0), "00:00:00");
  EXPECT_EQ(PlanDates::MinutesToTimeText(1439), "23:59:00");
  EXPECT_EQ(PlanDates::MinutesToTimeText(1440 * 3 + 61), "01:01:00");
  EXPECT_EQ(PlanDates::TimeTextToMinutes("09:30"), 570);
  EXPECT_EQ(PlanDates::TimeTextToMinutes("17:05:00"), 1025);
  EXPECT_EQ(PlanDates::TimeTextToMinutes(""), 0);
}

// ---------------------------------------------------------------------------
// Formatting

TEST_F(PlanDatesTest, EveryFormatWritesItsExample) {
  const auto plan = MakePlan();
  const int date = DateOf(*plan, 2008, 4, 25);
  const std::string examples = LoadResString(kStrDateFormatExamples);
  for (int code = 0; code <= kLastDateFormat; ++code) {
    // The resource holds one example per format code, split into tokens that count from 0, and
    // they all show 25 April 2008. Range messages quote the same tokens, so a new format code
    // needs its example at the matching position.
    EXPECT_EQ(plan->FormatDateAs(date, code, edtfNoTime, false), GetHashToken(examples, code)) << code;
  }
  EXPECT_EQ(plan->FormatDateAs(date, 15, edtfNoTime, false), "");
  EXPECT_EQ(plan->FormatDateAs(date, -1, edtfNoTime, false), "");
}

// Outside 2000 to 2099 the two-digit formats write all four digits. The parser takes a two-digit
// year as 2000 plus that number, so 1999 written as 99 would read back as 2099.
TEST_F(PlanDatesTest, TwoDigitYearsOnlyFrom2000To2099) {
  const auto plan = MakePlan();
  EXPECT_EQ(plan->FormatDateParts(0, 1999, 4, 25, 0, 0, 0), "25/04/1999");
  EXPECT_EQ(plan->FormatDateParts(0, 2000, 4, 5, 0, 0, 0), "05/04/00");
  EXPECT_EQ(plan->FormatDateParts(6, 2099, 12, 31, 0, 0, 0), "31 Dec 99");
  EXPECT_EQ(plan->FormatDateParts(13, 2100, 1, 1, 0, 0, 0), "01JAN2100");
}

TEST_F(PlanDatesTest, TimeSuffixes) {
  const auto plan = MakePlan();
  struct Case {
    int hour, minute, timeFormat;
    const char* text;
  };
  // The suffix brings its own leading space, so it can be joined directly to a date, and it is
  // empty when no time is asked for. Half past midnight is written 00:30 AM, not 12:30 AM; the
  // parser accepts both spellings.
  const Case cases[] = {
      {8, 30, edtf12h, " 08:30 AM"}, {0, 30, edtf12h, " 00:30 AM"}, {12, 30, edtf12h, " 12:30 PM"},
      {13, 5, edtf12h, " 01:05 PM"}, {23, 59, edtf24h, " 23:59"},   {7, 0, edtfNoTime, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(plan->FormatTimeOfDay(c.hour, c.minute, c.timeFormat), c.text);
  EXPECT_EQ(plan->FormatDateParts(edfDDCMMMYY, 2008, 4, 25, edtf12h, 8, 30), "25APR08 08:30 AM");
  EXPECT_EQ(plan->FormatDateParts(edfYYYYMMDD, 2008, 4, 25, edtf24h, 8, 30), "20080425 08:30");
}

TEST_F(PlanDatesTest, FormatsAgreeWithStrftimeInTheCLocale) {
  const CLocaleClock clock;
  const auto plan = MakePlan();
  // Every day of the axis in the four-digit formats.
  for (int date = 1; date < plan->GetTimeAxisLength(); ++date) {
    DateParts p;
    plan->DateToParts(date, false, p);
    for (const auto& [code, pattern] : kFourDigitPatterns) {
      ASSERT_EQ(plan->FormatDateAs(date, code, edtfNoTime, false), clock.Format(pattern, p.year, p.month, p.day))
          << code << " " << p;
    }
  }
  // Dates of the years 1000 to 9999, and two-digit years 2000 to 2099.
  std::mt19937 random(7);
  for (int i = 0; i < 20000; ++i) {
    // FormatDateParts works on parts alone, so these years may lie far off the axis. Starting at
    // 1000 keeps %Y at four digits without any question of padding.
    const int year = std::uniform_int_distribution<int>(1000, 9999)(random);
    const int month = std::uniform_int_distribution<int>(1, 12)(random);
    // Days stop at 28 so that each one exists in every month and year.
    const int day = std::uniform_int_distribution<int>(1, 28)(random);
    for (const auto& [code, pattern] : kFourDigitPatterns)
      ASSERT_EQ(plan->FormatDateParts(code, year, month, day, 0, 0, 0), clock.Format(pattern, year, month, day));
    // Keeps the year within the century that is written with two digits: 1987 becomes 2087.
    const int shortYear = 2000 + year % 100;
    for (const auto& [code, pattern] : kTwoDigitPatterns)
      ASSERT_EQ(plan->FormatDateParts(code, shortYear, month, day, 0, 0, 0),
                clock.Format(pattern, shortYear, month, day));
  }
}

// ---------------------------------------------------------------------------
// Splitting and parsing

TEST_F(PlanDatesTest, SplitDateText) {
  struct Case {
    const char* text;
    StringArray pieces;
  };
  // Text is cut at separators and where digits meet letters, so 8PM gives two pieces. Neighbouring
  // or trailing separators leave empty pieces, and at most six pieces are returned. Apostrophes
  // are dropped without cutting, which leaves 25'APR in one piece. In the last case the 29th
  // character is the slash, so the 9 is lost and an empty piece remains.
  const Case cases[] = {
      {"25/04/08", {"25", "04", "08"}},
      {"25APR08", {"25", "APR", "08"}},
      {"8PM", {"8", "PM"}},
      {"25//04", {"25", "", "04"}},
      {"25/", {"25", ""}},
      {"25 apr '08", {"25", "apr", "08"}},
      {"25'APR", {"25APR"}},
      {"2008-04-25 08:30", {"2008", "04", "25", "08", "30"}},
      {"1/2/3/4/5/6/7/8", {"1", "2", "3", "4", "5", "6"}},
      {"25APR08 08:30 PM", {"25", "APR", "08", "08", "30", "PM"}},
      {"", {}},
      // Only the first 29 characters count.
      {"1234567890123456789012345678/9", {"1234567890123456789012345678", ""}},
  };
  for (const Case& c : cases) EXPECT_EQ(PlanDates::SplitDateText(c.text), c.pieces) << c.text;
}

class DayPlanParseTest : public PlanDatesTest {
 protected:
  void SetUp() override {
    // The plan has to exist first, because DateOf uses its axis to turn 15 March 2008 into the
    // data date. That date supplies whatever a short text leaves out.
    plan = MakePlan({1, 0, 1978, 1}, edfDD_MM_YY_slash);
    plan->Settings().dataDate = DateOf(*plan, 2008, 3, 15);
  }
  std::unique_ptr<PlanDates> plan;
};

TEST_F(DayPlanParseTest, APlanOf1978ReadsAndWritesTheSameDay) {
  int date = 0;
  ASSERT_TRUE(plan->ParseDate("25/04/08", false, false, date));
  EXPECT_EQ(plan->FormatDateAs(date, edfDD_MM_YYYY_slash, edtfNoTime, false), "25/04/2008");
  EXPECT_EQ(plan->FormatDate(date, false), "25/04/08");
}

TEST_F(DayPlanParseTest, DayFirstTable) {
  struct Case {
    const char* text;
    DateParts parts;  // year 0: refused
  };
  // Missing pieces come from the data date, 15 March 2008: 25 means 25 March 2008, and 25/4 takes
  // only the year. One leading capital A or asterisk is skipped, but a lower-case a is refused.
  // Two-digit years count from 2000, so 99 is 2099, whereas 950 is taken literally and lies before
  // the axis.
  const Case cases[] = {
      {"25/04/08", {2008, 4, 25, 9, 0}},
      {"25/04/99", {2099, 4, 25, 9, 0}},
      {"25/04/2008", {2008, 4, 25, 9, 0}},
      {"25", {2008, 3, 25, 9, 0}},
      {"25/4", {2008, 4, 25, 9, 0}},
      {"25 apr", {2008, 4, 25, 9, 0}},
      {"25-Apr-2008", {2008, 4, 25, 9, 0}},
      {"25 april 08", {2008, 4, 25, 9, 0}},
      {"25APR08", {2008, 4, 25, 9, 0}},
      {"  25/04/08  ", {2008, 4, 25, 9, 0}},
      {"A25/04/08", {2008, 4, 25, 9, 0}},
      {"*25/04/08", {2008, 4, 25, 9, 0}},
      {"29/02/2008", {2008, 2, 29, 9, 0}},
      {"25/04/08 23:00", {2008, 4, 25, 9, 0}},  // a day plan takes no time
      {"a25/04/08", {}},
      {"25 Xyz 08", {}},
      {"29/02/2007", {}},
      {"31/04/2008", {}},
      {"25/13/2008", {}},
      {"0/04/2008", {}},
      {"APR", {}},
      {"A", {}},
      {"25/04/950", {}},
      {"25/04/1977", {}},
      {"25/04/2300", {}},
      {"25/04/2008 1234567890123456789", {}},  // 30 characters
  };
  for (const Case& c : cases) {
    context.m_strLastError.clear();
    // Marks the output so that a refused text can be shown to leave all five fields unchanged.
    DateParts parts{1, 1, 1, 1, 1};
    const bool ok = plan->ParseDateParts(c.text, edfDD_MM_YY_slash, false, false, parts);
    if (c.parts.year == 0) {
      EXPECT_FALSE(ok) << c.text;
      EXPECT_EQ(parts, (DateParts{1, 1, 1, 1, 1})) << c.text;
      EXPECT_EQ(context.m_strLastError, RangeMessage(*plan)) << c.text;
    } else {
      EXPECT_TRUE(ok) << c.text;
      EXPECT_EQ(parts, c.parts) << c.text;
    }
  }
  EXPECT_TRUE(prompt->Shown().empty());
}

TEST_F(DayPlanParseTest, FinishDatesTakeTheWorkingDayFinish) {
  DateParts parts;
  ASSERT_TRUE(plan->ParseDateParts("25/04/08", edfDD_MM_YY_slash, true, false, parts));
  EXPECT_EQ(parts, (DateParts{2008, 4, 25, 17, 0}));
  int start = 0;
  int finish = 0;
  ASSERT_TRUE(plan->ParseDate("25/04/08", false, false, start));
  ASSERT_TRUE(plan->ParseDate("25/04/08", false, true, finish));
  // A day plan has one number for the whole working day. The finish flag does not change the
  // number; it only decides whether 09:00 or 17:00 goes with it.
  EXPECT_EQ(start, finish);
  EXPECT_EQ(plan->FormatDateAs(finish, edfDD_MM_YYYY_slash, edtf24h, true), "25/04/2008 17:00");
}

TEST_F(DayPlanParseTest, MonthAndYearFirstOrders) {
  struct Case {
    int code;
    const char* text;
    DateParts parts;
  };
  // The format code fixes the order of the pieces, and a short text drops the year first, then the
  // month: 04-25 is month and day even where the year normally leads. 20080425 has no separators
  // and would come out of SplitDateText as one piece, so that format is read differently.
  const Case cases[] = {
      {edfMM_DD_YY_slash, "04/25/08", {2008, 4, 25, 9, 0}}, {edfMM_DD_YY_slash, "04/25", {2008, 4, 25, 9, 0}},
      {edfMM_DD_YY_slash, "25", {2008, 3, 25, 9, 0}},       {edfYYYY_MM_DD_Dash, "2008-04-25", {2008, 4, 25, 9, 0}},
      {edfYYYY_MM_DD_Dash, "04-25", {2008, 4, 25, 9, 0}},   {edfYYYYMMDD, "20080425", {2008, 4, 25, 9, 0}},
      {edfDDCMMMYY, "25apr08", {2008, 4, 25, 9, 0}},
  };
  for (const Case& c : cases) {
    DateParts parts;
    EXPECT_TRUE(plan->ParseDateParts(c.text, c.code, false, false, parts)) << c.text;
    EXPECT_EQ(parts, c.parts) << c.text;
  }
}

// The compact format needs eight characters. Seven fail without touching the last error and
// without a prompt, even with the show flag set, whereas eight characters with an impossible month
// record the range message. A caller cannot count on a message after every false result.
TEST_F(DayPlanParseTest, AShortCompactTextFailsQuietly) {
  context.m_strLastError = "older";
  DateParts parts;
  EXPECT_FALSE(plan->ParseDateParts("2008042", edfYYYYMMDD, false, true, parts));
  EXPECT_EQ(context.m_strLastError, "older");
  EXPECT_TRUE(prompt->Shown().empty());
  EXPECT_FALSE(plan->ParseDateParts("20081304", edfYYYYMMDD, false, false, parts));
  EXPECT_EQ(context.m_strLastError, RangeMessage(*plan));
}

TEST_F(DayPlanParseTest, ShowErrorShowsTheRangeMessage) {
  int date = 4711;
  EXPECT_FALSE(plan->ParseDate("31/04/2008", true, false, date));
  EXPECT_EQ(date, 4711);
  ASSERT_EQ(prompt->Shown().size(), 1u);
  EXPECT_EQ(prompt->Shown()[0].text, RangeMessage(*plan));
  EXPECT_NE(prompt->Shown()[0].text.find("for example, 25/04/08."), std::string::npos);
  // ParseDateValue has no separate success result: a refused text returns 0, the same number that
  // stands for no date. With the show flag off, the count of prompts stays at one.
  EXPECT_EQ(plan->ParseDateValue("31/04/2008", false, false), 0);
  EXPECT_EQ(prompt->Shown().size(), 1u);
}

// Blank text counts as success and clears the output, so a caller that needs a real date has to
// test for 0 as well as for the returned value.
TEST_F(DayPlanParseTest, EmptyTextIsNoDate) {
  for (const char* text : {"", "   "}) {
    int date = 4711;
    EXPECT_TRUE(plan->ParseDate(text, true, false, date));
    EXPECT_EQ(date, 0);
    DateParts parts{1, 1, 1, 1, 1};
    EXPECT_TRUE(plan->ParseDateParts(text, edfDD_MM_YY_slash, false, true, parts));
    EXPECT_EQ(parts, DateParts{});
  }
  EXPECT_TRUE(prompt->Shown().empty());
}

TEST_F(DayPlanParseTest, TheAxisFirstDayIsNoDateAndRefused) {
  // Date number 0 would mean "no date".
  int date = 4711;
  EXPECT_FALSE(plan->ParseDate("01/01/1978", false, false, date));
  EXPECT_EQ(date, 4711);
  EXPECT_EQ(context.m_strLastError, RangeMessage(*plan));
  EXPECT_TRUE(plan->ParseDate("02/01/1978", false, false, date));
  EXPECT_EQ(date, 1);
}

TEST_F(DayPlanParseTest, MonthNamesFollowThePlan) {
  std::array<std::string, 12> names;
  names[4] = "Mai";
  names[9] = "Oktober";
  // Empty entries fall back to the English names, and longer ones are cut to three characters. The
  // capital forms are derived in the same call, so setting monthNames directly would leave the two
  // lists apart.
  plan->Settings().SetMonthNames(names);
  EXPECT_EQ(plan->Settings().monthNames[9], "Okt");
  EXPECT_EQ(plan->Settings().upperMonthNames[9], "OKT");
  EXPECT_EQ(plan->Settings().monthNames[0], "Jan");
  EXPECT_EQ(plan->FormatDateParts(edfDD_Mmm_YYYY_space, 2008, 5, 1, 0, 0, 0), "01 Mai 2008");
  DateParts parts;
  ASSERT_TRUE(plan->ParseDateParts("1 mai 2008", edfDD_Mmm_YYYY_space, false, false, parts));
  EXPECT_EQ(parts.month, 5);
  // The new name replaces the English one and is not an additional spelling, so may is no longer
  // recognised once Mai is set. Letter case does not matter when reading, as mai above shows.
  EXPECT_FALSE(plan->ParseDateParts("1 may 2008", edfDD_Mmm_YYYY_space, false, false, parts));
}

class HourlyPlanParseTest : public PlanDatesTest {
 protected:
  void SetUp() override {
    plan = MakePlan({24, 0, 1978, 1}, edfDD_MM_YYYY_slash);
    plan->Settings().dataDate = DateOf(*plan, 2008, 3, 15);
    // The sub-unit that begins at midnight on 25 April, so day + 8 is 08:00 to 09:00 in the tests
    // below.
    day = DateOf(*plan, 2008, 4, 25);
  }
  std::unique_ptr<PlanDates> plan;
  int day = 0;
};

TEST_F(HourlyPlanParseTest, TimesTable) {
  struct Case {
    const char* text;
    int hour, minute;
  };
  // A time that cannot be used does not spoil the date: hour 25 becomes 00:00 and minute 75
  // becomes 0, although PartsToDate refuses both values. Without a time, the working day's start
  // of 09:00 applies. 12 AM is midnight and 12 PM is noon.
  const Case cases[] = {
      {"25/04/2008 08:30", 8, 30}, {"25/04/2008 8 PM", 20, 0},   {"25/04/2008 8PM", 20, 0},
      {"25/04/2008 8:15 pm", 20, 15}, {"25/04/2008 12 PM", 12, 0}, {"25/04/2008 12 AM", 0, 0},
      {"25/04/2008 12:30 AM", 0, 30}, {"25/04/2008 00:30 AM", 0, 30}, {"25/04/2008 11 AM", 11, 0},
      {"25/04/2008 25:00", 0, 0},  {"25/04/2008 08:75", 8, 0},   {"25/04/2008", 9, 0},
  };
  for (const Case& c : cases) {
    DateParts parts;
    ASSERT_TRUE(plan->ParseDateParts(c.text, edfDD_MM_YYYY_slash, false, false, parts)) << c.text;
    EXPECT_EQ(parts, (DateParts{2008, 4, 25, c.hour, c.minute})) << c.text;
  }
  int date = 0;
  ASSERT_TRUE(plan->ParseDate("25/04/2008 08:30", false, false, date));
  EXPECT_EQ(date, day + 8);
  EXPECT_EQ(plan->GetSubUnitOfDay(date), 9);
}

TEST_F(HourlyPlanParseTest, FinishOfASubUnitIsItsEnd) {
  const int date = day + 16;  // 16:00-17:00
  const std::string text = plan->FormatDateAs(date, edfDD_MM_YYYY_slash, edtf24h, true);
  EXPECT_EQ(text, "25/04/2008 17:00");
  int back = 0;
  // The finish flag must be the same for writing and reading. Read in start sense, 17:00 would be
  // the sub-unit that begins then, day + 17.
  ASSERT_TRUE(plan->ParseDate(text, false, true, back));
  EXPECT_EQ(back, date);
}

// The text names the next calendar day while the number still belongs to the 25th. Reading 00:00
// in finish sense steps back one sub-unit and so returns to the same number.
TEST_F(HourlyPlanParseTest, TheDaysLastSubUnitEndsAtMidnight) {
  const int date = day + 23;
  const std::string text = plan->FormatDateAs(date, edfDD_MM_YYYY_slash, edtf24h, true);
  EXPECT_EQ(text, "26/04/2008 00:00");
  int back = 0;
  ASSERT_TRUE(plan->ParseDate(text, false, true, back));
  EXPECT_EQ(back, date);
}

TEST_F(HourlyPlanParseTest, AWholeDayFinishEndsThatDay) {
  // The finish of this working day has to stay 24:00 on the 25th. Taken as 00:00 of the same date,
  // it would give day - 1, the last hour of the 24th.
  plan->SetHoursPerDay(24);  // working day 00:00-24:00
  int date = 0;
  ASSERT_TRUE(plan->ParseDate("25/04/2008", false, true, date));
  EXPECT_EQ(date, day + 23);
  ASSERT_TRUE(plan->ParseDate("25/04/2008", false, false, date));
  EXPECT_EQ(date, day);
}

// Every text the formatter writes reads back to the same date number, in
// every format, with both clocks, in both senses.
TEST_F(HourlyPlanParseTest, EveryWrittenTextReadsBack) {
  for (const int units : {24, 96}) {
    for (const int origin : {0, 60, 360}) {
      const auto p = MakePlan({units, origin, 1978, 1});
      const int first = DateOf(*p, 2008, 4, 24);
      for (int code = 0; code <= kLastDateFormat; ++code) {
        // ParseDate takes no format code and reads by the plan's own setting, so the setting must
        // equal the code that wrote the text.
        p->Settings().m_eDateFormat = code;
        for (const int timeFormat : {edtf12h, edtf24h}) {
          // Two days' worth of consecutive numbers include the sub-unit that ends at midnight,
          // whose finish text carries the date of the following day.
          for (int date = first; date < first + 2 * units; ++date) {
            for (const bool finish : {false, true}) {
              const std::string text = p->FormatDateAs(date, code, timeFormat, finish);
              int back = 0;
              ASSERT_TRUE(p->ParseDate(text, false, finish, back)) << text << " code " << code;
              ASSERT_EQ(back, date) << "'" << text << "' code " << code << " U " << units << " origin " << origin
                                    << " finish " << finish;
            }
          }
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// XML text

TEST_F(HourlyPlanParseTest, XmlForms) {
  EXPECT_EQ(plan->FormatDateXml(day + 23, true, true), "2008-04-26T00:00:00");
  EXPECT_EQ(plan->FormatDateXml(day + 8, true, false), "2008-04-25T08:00:00");
  EXPECT_EQ(plan->FormatDateXml(day + 8, false, false), "2008-04-25");
  // Without time a finish names its day, midnight ending the day.
  EXPECT_EQ(plan->FormatDateXml(day + 23, false, true), "2008-04-25");
  EXPECT_EQ(plan->FormatDateXml(day + 16, false, true), "2008-04-25");
  EXPECT_EQ(plan->FormatDateXml(day + 24, false, true), "2008-04-26");
  EXPECT_EQ(plan->FormatDateXml(1, false, true), "1978-01-01");
  EXPECT_EQ(plan->ParseDateXml("2008-04-25", false, true), day + 23);
  EXPECT_EQ(plan->ParseDateXml("2008-04-25", false, false), day);
  EXPECT_EQ(plan->ParseDateXml("2008-04-25T08:00:00", true, false), day + 8);
  // With the time switched off, the part after T is ignored and the date alone gives the day's
  // first sub-unit.
  EXPECT_EQ(plan->ParseDateXml("2008-04-25T08:00:00", false, false), day);
  // Empty, malformed, impossible and off-axis texts all give 0, so the result does not tell why a
  // text was not read.
  for (const char* bad : {"", "2008-13-01", "2008-02-30", "1977-12-31", "garbage"})
    EXPECT_EQ(plan->ParseDateXml(bad, true, false), 0) << bad;
}

TEST_F(PlanDatesTest, XmlDatesWithoutTimeNameThePlanDayWhereTheDayStartsAfterMidnight) {
  const auto plan = MakePlan({24, 480, 1978, 1});
  const int day = DateOf(*plan, 2008, 4, 25, 8, 0);  // 08:00-09:00, the plan day's first hour
  // Plan days begin at multiples of U whatever the start time is; the offsets below rely on that.
  ASSERT_EQ(day % 24, 0);
  // The plan day's last hour ends at 08:00 on the next calendar day.
  EXPECT_EQ(plan->FormatDateXml(day + 23, true, true), "2008-04-26T08:00:00");
  EXPECT_EQ(plan->FormatDateXml(day + 23, false, true), "2008-04-25");
  // Hour 20 of this plan day begins at 04:00 on the 26th, yet the date alone names the 25th,
  // because that is the day the plan counts it to. Naming the calendar day would move such dates
  // on by a day when they are read back.
  EXPECT_EQ(plan->FormatDateXml(day + 20, false, false), "2008-04-25");
  EXPECT_EQ(plan->ParseDateXml("2008-04-25", false, false), day);
  EXPECT_EQ(plan->ParseDateXml("2008-04-25", false, true), day + 23);
  // With a time given, the calendar moment counts: midnight on the 25th is eight hours before the
  // plan day starts and belongs to the plan day of the 24th.
  EXPECT_EQ(plan->ParseDateXml("2008-04-25T00:00:00", true, false), day - 8);
}

TEST_F(PlanDatesTest, XmlFormsRoundTripInBothSenses) {
  std::mt19937 random(99);
  for (const int units : {1, 24, 96}) {
    for (const int origin : {0, 60, 480}) {
      const auto plan = MakePlan({units, origin, 1978, 1});
      // Up to the last accepted month (October 2177).
      std::uniform_int_distribution<int> pick(units, DateOf(*plan, 2177, 10, 1));
      for (int i = 0; i < 2000; ++i) {
        const int date = pick(random);
        for (const bool finish : {false, true}) {
          const std::string withTime = plan->FormatDateXml(date, true, finish);
          ASSERT_EQ(withTime.size(), 19u) << withTime;
          ASSERT_EQ(plan->ParseDateXml(withTime, true, finish), date) << withTime << " U " << units;
          const std::string dateOnly = plan->FormatDateXml(date, false, finish);
          ASSERT_EQ(dateOnly.size(), 10u);
          // A date alone keeps the plan day, and gives its first sub-unit,
          // or its last in finish sense: no day is lost or gained per round
          // trip.
          const int dayRead = plan->ParseDateXml(dateOnly, false, finish);
          // Takes off the sub-units since the plan day began: with U = 24, date 50 gives 50 - 2 =
          // 48, and in finish sense 48 + 23 = 71.
          const int dayStart = date - date % units;
          ASSERT_EQ(dayRead, finish ? dayStart + units - 1 : dayStart) << dateOnly << " U " << units << " origin "
                                                                       << origin;
          ASSERT_EQ(plan->FormatDateXml(dayRead, false, finish), dateOnly);
        }
      }
    }
  }
}

// ---------------------------------------------------------------------------
// OleDateTime values

TEST_F(PlanDatesTest, OleDatesOfADayPlan) {
  const auto plan = MakePlan();
  const int date = DateOf(*plan, 2008, 4, 25);
  // The second argument is the finish flag and the third asks for the time. Without it, a day plan
  // gives midnight of the day instead of the working hours.
  EXPECT_EQ(plan->DateToOleDate(date, false, false), OleDateTime(2008, 4, 25));
  EXPECT_EQ(plan->DateToOleDate(date, false, true), OleDateTime(2008, 4, 25, 9, 0, 0));
  EXPECT_EQ(plan->DateToOleDate(date, true, true), OleDateTime(2008, 4, 25, 17, 0, 0));
  plan->SetHoursPerDay(24);
  // A working day that finishes at 24:00 comes out as midnight of the next day.
  EXPECT_EQ(plan->DateToOleDate(date, true, true), OleDateTime(2008, 4, 26));
  EXPECT_EQ(plan->OleDateToDate(OleDateTime(2008, 4, 25, 13, 0, 0), false), date);
  // A default value, a date before the axis and a null value all give 0. The time of day, by
  // contrast, is ignored in a day plan, as 13:00 above shows.
  EXPECT_EQ(plan->OleDateToDate(OleDateTime(), false), 0);
  EXPECT_EQ(plan->OleDateToDate(OleDateTime(1977, 12, 31), false), 0);
  EXPECT_EQ(plan->OleDateToDate(OleDateTime::Null(), false), 0);
}

TEST_F(PlanDatesTest, OleDatesOfAnHourlyPlanRoundTrip) {
  const auto plan = MakePlan({96, 60});
  const int first = DateOf(*plan, 2008, 4, 25);
  for (int date = first; date < first + 200; ++date) {
    for (const bool finish : {false, true}) {
      // The time flag is off, yet the round trip needs the time: in a plan with sub-units the
      // value keeps it regardless, and the flag matters only for day plans.
      const OleDateTime value = plan->DateToOleDate(date, finish, false);
      ASSERT_TRUE(value.IsValid());
      ASSERT_EQ(plan->OleDateToDate(value, finish), date);
    }
  }
}

TEST_F(PlanDatesTest, OleDateText) {
  const auto plan = MakePlan({1}, edfDD_MM_YYYY_slash);
  EXPECT_EQ(plan->FormatOleDate(OleDateTime()), "");
  EXPECT_EQ(plan->FormatOleDate(OleDateTime::Null()), "");
  EXPECT_EQ(plan->FormatOleDate(OleDateTime(2008, 4, 25, 13, 0, 0)), "25/04/2008");
  // A day plan replaces the 13:00 of the value with its own working hours, 17:00 or 09:00 by the
  // finish flag; the hourly plan below keeps it.
  EXPECT_EQ(plan->FormatOleDate(OleDateTime(2008, 4, 25, 13, 0, 0), edtf24h, true), "25/04/2008 17:00");
  EXPECT_EQ(plan->FormatOleDate(OleDateTime(2008, 4, 25, 13, 0, 0), edtf24h, false), "25/04/2008 09:00");
  const auto hourly = MakePlan({24}, edfDD_MM_YYYY_slash);
  EXPECT_EQ(hourly->FormatOleDate(OleDateTime(2008, 4, 25, 13, 0, 0), edtf12h, false), "25/04/2008 01:00 PM");

  EXPECT_EQ(plan->ParseOleDate("25/04/2008", false, false), OleDateTime(2008, 4, 25, 9, 0, 0));
  // The finish flag is the second argument here, while ParseDate has it third, after the show
  // flag. Both are plain bools, so the compiler does not notice a mix-up.
  EXPECT_EQ(plan->ParseOleDate("25/04/2008", true, false), OleDateTime(2008, 4, 25, 17, 0, 0));
  EXPECT_EQ(hourly->ParseOleDate("25/04/2008 8 PM", false, false), OleDateTime(2008, 4, 25, 20, 0, 0));
  EXPECT_EQ(plan->ParseOleDate("", false, false), OleDateTime());
  // A refused text gives the same default value as an empty one.
  EXPECT_EQ(plan->ParseOleDate("31/04/2008", false, false), OleDateTime());
  plan->SetHoursPerDay(24);
  EXPECT_EQ(plan->ParseOleDate("25/04/2008", true, false), OleDateTime(2008, 4, 26));
}

// ---------------------------------------------------------------------------
// Settings

// A real profile in a temporary folder.
class SettingsProfile {
 public:
  SettingsProfile() : profile_(dir_.path() / "profile.ini") {}
  // ASSERT_TRUE needs a function that returns void. When it fails it leaves only this helper, so
  // the calling test is marked as failed but runs on.
  void Int(std::string_view section, std::string_view key, int value) {
    ASSERT_TRUE(profile_.WriteProfileInt(section, key, value)) << profile_.LastError();
  }
  void Text(std::string_view section, std::string_view key, std::string_view value) {
    ASSERT_TRUE(profile_.WriteProfileString(section, key, value)) << profile_.LastError();
  }
  // The pointer refers to the member, so it is valid only as long as this object lives.
  const Profile* get() const { return &profile_; }

 private:
  // The folder must be declared before the profile: its path is needed to construct the profile,
  // and members are destroyed in reverse order, so the folder outlives the file's user.
  TempDir dir_;
  Profile profile_;
};

TEST_F(PlanDatesTest, DefaultSettings) {
  // A null profile is allowed and yields the built-in defaults, among them a start of 540 minutes,
  // which is 09:00.
  const PlanDateSettings settings = ReadPlanDateSettings(nullptr);
  EXPECT_EQ(settings.m_eDateFormat, 1);
  EXPECT_EQ(settings.m_eDateTimeFormat, 0);
  EXPECT_EQ(settings.numOfSubUnits, 1);
  EXPECT_EQ(settings.nStartTimeMinutes, 0);
  EXPECT_EQ(settings.DefaultStartTimeMins, 540);
  EXPECT_EQ(settings.m_dHoursPerDay, 8.0);
  EXPECT_EQ(settings.monthNames[3], "Apr");
  EXPECT_EQ(settings.upperMonthNames[11], "DEC");
  // The start year is not fixed by this test. Only the relation is checked, that the end belongs
  // to whatever start the defaults give.
  const TimeAxisEnd end = ComputeTimeAxisEnd(settings.timeAxisStartYear, settings.timeAxisStartMonth);
  EXPECT_EQ(settings.timeAxisEndYear, end.year);
  EXPECT_EQ(settings.timeAxisEndMonth, end.month);
}

TEST_F(PlanDatesTest, SettingsFromTheProfile) {
  SettingsProfile profile;
  profile.Int("Options", "DateFormat", 12);
  profile.Int("DayHourFormat", "numOfSubUnits", 96);
  profile.Int("DayHourFormat", "nStartTimeMinutes", 420);
  // The keys count months from 1 and the array from 0, so Month3 fills monthNames[2]. Names are
  // cut to three letters, not bytes: ä takes two bytes in UTF-8, and a cut after three bytes would
  // leave only Mä. The capital form has to handle that letter too.
  profile.Text("Options\\ShortMonthNames", "Month3", "März");
  profile.Text("Options\\ShortMonthNames", "Month10", "Oktober");
  const PlanDateSettings settings = ReadPlanDateSettings(profile.get());
  EXPECT_EQ(settings.m_eDateFormat, 12);
  EXPECT_EQ(settings.numOfSubUnits, 96);
  EXPECT_EQ(settings.nStartTimeMinutes, 420);
  EXPECT_EQ(settings.monthNames[2], "Mär");
  EXPECT_EQ(settings.upperMonthNames[2], "MÄR");
  EXPECT_EQ(settings.monthNames[9], "Okt");
  EXPECT_EQ(settings.monthNames[0], "Jan");
}

TEST_F(PlanDatesTest, ProfileValuesOutOfRangeTakeTheDefaults) {
  SettingsProfile profile;
  // Each value is just outside what is accepted or does not fit: 15 is one past the last format
  // code, 7 does not divide the 1440 minutes of a day evenly, and 1440 is one past the last minute
  // of a day. Each falls back to its own default, and an empty month name does the same.
  profile.Int("Options", "DateFormat", 15);
  profile.Int("DayHourFormat", "numOfSubUnits", 7);
  profile.Int("DayHourFormat", "nStartTimeMinutes", 1440);
  profile.Text("Options\\ShortMonthNames", "Month1", "");
  const PlanDateSettings settings = ReadPlanDateSettings(profile.get());
  EXPECT_EQ(settings.m_eDateFormat, 1);
  EXPECT_EQ(settings.numOfSubUnits, 1);
  EXPECT_EQ(settings.nStartTimeMinutes, 0);
  EXPECT_EQ(settings.monthNames[0], "Jan");
}

}  // namespace

}  // namespace quel
