/*
 * Checks how cash-flow time is cut into periods: stepping a date by a number of periods, numbering
 * the period a date falls in, folding a series of sub-unit values into period sums, and listing
 * the period types a plan can offer. Each test builds its own CashFlowTestPlan and works through
 * the periods object held by its cash-flow services. Expected dates come from plan.Date, which
 * uses std::chrono, so the code under test is not measured against itself. Custom boundaries are
 * state of that object: setting them, or filling the period list, replaces the earlier ones and
 * must come before a query that depends on them.
 */
#include "document/cashflow/cash_flow_periods.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <numeric>
#include <vector>

#include "document/cashflow/custom_periods.h"
#include "tests/document/cashflow/cash_flow_test_plan.h"

namespace quel {

namespace {

// Month arithmetic by std::chrono: the day clipped to the target month.
int ChronoAddMonths(const CashFlowTestPlan& plan, int year, int month, int day, int months) {
  // Adding months to a year_month carries into the year, so January 2024 plus 13 gives February
  // 2025. The day stays out of the sum until the target month's length is known.
  const std::chrono::year_month target = std::chrono::year{year} / month + std::chrono::months{months};
  const unsigned last = static_cast<unsigned>((target / std::chrono::last).day());
  const unsigned clipped = std::min(static_cast<unsigned>(day), last);
  return plan.Date(static_cast<int>(target.year()), static_cast<int>(static_cast<unsigned>(target.month())),
                   static_cast<int>(clipped));
}

TEST(CashFlowPeriods, AddPeriodsStepsEveryPeriodType) {
  CashFlowTestPlan plan;
  const CashFlowPeriods& periods = plan.cashFlow.Periods();
  // The 31st is the hardest start for month steps, since many target months are shorter.
  const int start = plan.Date(2024, 1, 31);
  struct Case {
    int type;
    int n;
    int expected;
  };
  // Clipping applies to the original day, not to the result of the step before. Two months from 31
  // January give 31 March, although one month gives 29 February; code that stepped month by month
  // would end on 29 March.
  const std::vector<Case> cases = {
      {kPeriodTypeDay, 3, plan.Date(2024, 2, 3)},
      {kPeriodTypeWeek, 2, plan.Date(2024, 2, 14)},
      {kPeriodTypeFourWeeks, 1, plan.Date(2024, 2, 28)},
      {kPeriodTypeTwelveWeeks, 1, start + 84},
      // The day is clipped to the month's length, with leap years.
      {kPeriodTypeMonth, 1, plan.Date(2024, 2, 29)},
      {kPeriodTypeMonth, 2, plan.Date(2024, 3, 31)},
      {kPeriodTypeMonth, 13, plan.Date(2025, 2, 28)},
      {kPeriodTypeQuarter, 1, plan.Date(2024, 4, 30)},
      {kPeriodTypeQuarter, 4, plan.Date(2025, 1, 31)},
      {kPeriodTypeYear, 1, plan.Date(2025, 1, 31)},
      // An hour of a day plan is within the day.
      {kPeriodTypeHour, 30, start + 1},
      {kPeriodTypeQuarterHour, 5, start + 5},
      // Nothing goes before the start.
      {kPeriodTypeMonth, 0, start},
      {kPeriodTypeDay, -4, start},
      {99, 3, start},
  };
  for (const Case& c : cases)
    EXPECT_EQ(periods.AddPeriods(c.n, c.type, start), c.expected) << "type " << c.type << " n " << c.n;

  // Four years from a leap day reach 29 February 2028 again, so the day must not be lost by
  // passing through 28 February 2025.
  const int leapDay = plan.Date(2024, 2, 29);
  EXPECT_EQ(periods.AddPeriods(1, kPeriodTypeYear, leapDay), plan.Date(2025, 2, 28));
  EXPECT_EQ(periods.AddPeriods(4, kPeriodTypeYear, leapDay), plan.Date(2028, 2, 29));
}

TEST(CashFlowPeriods, MonthsMatchChronoForEveryDayOfTwoYears) {
  using namespace std::chrono;
  CashFlowTestPlan plan;
  const CashFlowPeriods& periods = plan.cashFlow.Periods();
  // The end date is exclusive, giving 365 + 366 = 731 start days, with both a common and a leap
  // February among them.
  for (sys_days day = sys_days{2023y / 1 / 1}; day < sys_days{2025y / 1 / 1}; day += days{1}) {
    const year_month_day ymd{day};
    const int y = static_cast<int>(ymd.year());
    const int m = static_cast<int>(static_cast<unsigned>(ymd.month()));
    const int d = static_cast<int>(static_cast<unsigned>(ymd.day()));
    // 12 lands in the same month a year later, while 14 crosses a year end from any month and
    // takes December 2024 to February 2026.
    for (int n : {1, 2, 5, 12, 14}) {
      ASSERT_EQ(periods.AddPeriods(n, kPeriodTypeMonth, plan.Date(y, m, d)), ChronoAddMonths(plan, y, m, d, n))
          << y << "-" << m << "-" << d << " + " << n;
    }
    // A year must equal twelve months even for 29 February 2024, which goes to 28 February 2025.
    ASSERT_EQ(periods.AddPeriods(1, kPeriodTypeYear, plan.Date(y, m, d)), ChronoAddMonths(plan, y, m, d, 12));
  }
}

TEST(CashFlowPeriods, MonthPeriodsAreCountedFromTheReference) {
  CashFlowTestPlan plan;
  const CashFlowPeriods& periods = plan.cashFlow.Periods();
  // The flag passed before the reference selects aligned periods. Without it a month runs from the
  // 20th to the 19th; with it the month changes on the 1st, so 1 February is already period 1
  // though only 12 days have passed.
  const int reference = plan.Date(2024, 1, 20);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 2, 19), kPeriodTypeMonth, false, reference), 0);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 2, 20), kPeriodTypeMonth, false, reference), 1);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 1, 31), kPeriodTypeMonth, true, reference), 0);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 2, 1), kPeriodTypeMonth, true, reference), 1);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 4, 19), kPeriodTypeQuarter, false, reference), 0);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 4, 20), kPeriodTypeQuarter, false, reference), 1);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 4, 1), kPeriodTypeQuarter, true, reference), 1);
  // Dates before the reference are in period 0, for every type.
  for (int type = kPeriodTypeDay; type <= kPeriodTypeCustom; ++type)
    EXPECT_EQ(periods.GetPeriodIndex(reference - 40, type, false, reference), 0) << type;
}

TEST(CashFlowPeriods, ReferenceMinusOneIsTheDiscountStartDate) {
  CashFlowTestPlan plan;
  // Set after the plan is built, so the periods must see the changed date. Counted from the
  // constructor's 1 January, 24 March would be in week 11 instead of 2.
  plan.info.DCFStartDate = plan.Date(2024, 3, 10);
  const CashFlowPeriods& periods = plan.cashFlow.Periods();
  // Leaving the reference out and passing -1 both select the discount start date. The 14 days from
  // 10 to 24 March make exactly two weeks, so the date opens week 2.
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 3, 24), kPeriodTypeWeek, false), 2);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 3, 24), kPeriodTypeDay, false, -1), 14);
}

TEST(CashFlowPeriods, AlignedWeeksStartOnMondays) {
  CashFlowTestPlan plan;
  const CashFlowPeriods& periods = plan.cashFlow.Periods();
  const int wednesday = plan.Date(2024, 1, 10);
  // Weekdays count from Monday as 0.
  EXPECT_EQ(periods.GetWeekdayOfTime(wednesday), 2);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 1, 14), kPeriodTypeWeek, true, wednesday), 0);  // Sunday
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 1, 15), kPeriodTypeWeek, true, wednesday), 1);  // Monday
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 1, 15), kPeriodTypeWeek, false, wednesday), 0);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 1, 17), kPeriodTypeWeek, false, wednesday), 1);
  // Aligned, the four weeks begin on Monday 8 January and end 28 days later, so 5 February opens
  // period 1. Counted from the Wednesday itself only 26 days have passed, which is still period 0.
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 2, 5), kPeriodTypeFourWeeks, true, wednesday), 1);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 2, 5), kPeriodTypeFourWeeks, false, wednesday), 0);
}

TEST(CashFlowPeriods, YearPeriodFromMarchCountsTheNextLeapDay) {
  CashFlowTestPlan plan;
  const CashFlowPeriods& periods = plan.cashFlow.Periods();
  // 29 February 2024 lies 365 days after this reference, so dividing the distance by 365 would
  // wrongly put it in period 1.
  const int reference = plan.Date(2023, 3, 1);
  // 1 March 2023 to 29 February 2024 is one year period of 366 days.
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 2, 29), kPeriodTypeYear, false, reference), 0);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 3, 1), kPeriodTypeYear, false, reference), 1);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2023, 12, 31), kPeriodTypeYear, true, reference), 0);
  EXPECT_EQ(periods.GetPeriodIndex(plan.Date(2024, 1, 1), kPeriodTypeYear, true, reference), 1);
}

// For every date t from the start on, the period holding t starts at or
// before t and the next one after it: period numbers and period starts never
// disagree, whatever the day of month and the sub-units per day.
TEST(CashFlowPeriods, PeriodIndexIsTheInverseOfAddPeriods) {
  for (int units : {1, 24, 96}) {
    CashFlowTestPlan plan(units);
    CashFlowPeriods& periods = plan.cashFlow.Periods();
    // The first boundary precedes each start date used below, and the last one, 30 May, falls
    // inside the 400 days scanned, so dates after the end of the list are covered too.
    periods.SetCustomPeriods(
        {plan.Date(2023, 12, 1), plan.Date(2024, 1, 17), plan.Date(2024, 2, 3), plan.Date(2024, 5, 30)});
    for (int startDay : {1, 15, 28, 29, 30, 31}) {
      // With several sub-units a day the start is moved a third into the day (8 of 24, 32 of 96),
      // so month and year steps must keep the time of day.
      const int start = plan.Date(2024, 1, startDay) + (units > 1 ? units / 3 : 0);
      for (int type = kPeriodTypeDay; type <= kPeriodTypeCustom; ++type) {
        const bool fine = type == kPeriodTypeHour || type == kPeriodTypeQuarterHour;
        // Hour types are scanned at each sub-unit for about three days. The others cover 400 days,
        // enough to enter a second year period, in steps of an eighth of a day; the max keeps the
        // step from becoming 0 in a day plan, which would loop forever.
        const int span = fine ? 3 * units + 5 : 400 * units;
        const int step = fine ? 1 : std::max(units / 8, 1);
        for (int t = start; t < start + span; t += step) {
          const int index = periods.GetPeriodIndex(t, type, false, start);
          ASSERT_LE(periods.AddPeriods(index, type, start), t) << "u " << units << " type " << type << " t " << t;
          // After the last boundary there is no next period, and AddPeriods stays at that
          // boundary, so the upper bound cannot hold.
          if (type == kPeriodTypeCustom && periods.GetNextPeriodStart(t, type, start) == INT_MAX) continue;
          // In a day plan one more hour does not leave the day: two days on is index 48, and 49
          // hours still give start + 2.
          if (type == kPeriodTypeHour && units == 1) continue;  // 24 periods a sub-unit
          ASSERT_GT(periods.AddPeriods(index + 1, type, start), t) << "u " << units << " type " << type << " t " << t;
        }
      }
    }
  }
}

TEST(CashFlowPeriods, HoursOfHourPlansAndQuarterHours) {
  CashFlowTestPlan plan(96);
  const CashFlowPeriods& periods = plan.cashFlow.Periods();
  // At 96 sub-units a day an hour holds 4, so offset 13 is in hour 3 (13 / 4), quarter hour 13 and
  // day 0.
  const int start = plan.Date(2024, 1, 2);
  EXPECT_EQ(periods.AddPeriods(3, kPeriodTypeHour, start), start + 12);
  EXPECT_EQ(periods.GetPeriodIndex(start + 13, kPeriodTypeHour, false, start), 3);
  EXPECT_EQ(periods.GetPeriodIndex(start + 13, kPeriodTypeQuarterHour, false, start), 13);
  EXPECT_EQ(periods.GetPeriodIndex(start + 13, kPeriodTypeDay, false, start), 0);
  CashFlowTestPlan dayPlan;
  // A day plan's sub-unit holds 24 hours: no division by zero.
  EXPECT_EQ(dayPlan.cashFlow.Periods().GetPeriodIndex(start + 2, kPeriodTypeHour, false, start), 48);
}

TEST(CashFlowPeriods, CustomPeriodsRunFromBoundaryToBoundary) {
  CashFlowTestPlan plan;
  CashFlowPeriods& periods = plan.cashFlow.Periods();
  const int b0 = plan.Date(2024, 1, 1), b1 = plan.Date(2024, 1, 20), b2 = plan.Date(2024, 3, 5),
            b3 = plan.Date(2024, 4, 1);
  periods.SetCustomPeriods({b0, b1, b2, b3});
  EXPECT_EQ(periods.AddPeriods(1, kPeriodTypeCustom, b0), b1);
  // Steps go from boundary to boundary, so the 3 days by which the start lies inside its period
  // are not added to the result.
  EXPECT_EQ(periods.AddPeriods(2, kPeriodTypeCustom, b0 + 3), b2);
  // Past the end: the last boundary.
  EXPECT_EQ(periods.AddPeriods(7, kPeriodTypeCustom, b0), b3);
  EXPECT_EQ(periods.GetPeriodIndex(b1 - 1, kPeriodTypeCustom, false, b0), 0);
  EXPECT_EQ(periods.GetPeriodIndex(b1, kPeriodTypeCustom, false, b0), 1);
  EXPECT_EQ(periods.GetPeriodIndex(b2, kPeriodTypeCustom, false, b0), 2);
  // A date at or after the last boundary counts in the last period.
  EXPECT_EQ(periods.GetPeriodIndex(b3 + 100, kPeriodTypeCustom, false, b0), 2);
  // A reference before the first boundary puts everything in period 0.
  EXPECT_EQ(periods.GetPeriodIndex(b2, kPeriodTypeCustom, false, b0 - 5), 0);
  // Start before the first boundary, fewer than two boundaries, none: no
  // boundary is read outside the list.
  EXPECT_EQ(periods.AddPeriods(0, kPeriodTypeCustom, b0 - 5), b0 - 5);
  // One step from before the first boundary is expected to reach the last boundary, not the first.
  EXPECT_EQ(periods.AddPeriods(1, kPeriodTypeCustom, b0 - 5), b3);
  // A single boundary encloses no period, so the start comes back unchanged and the index is 0, as
  // with an empty list.
  periods.SetCustomPeriods({b1});
  EXPECT_EQ(periods.AddPeriods(1, kPeriodTypeCustom, b2), b2);
  EXPECT_EQ(periods.GetPeriodIndex(b3, kPeriodTypeCustom, false, b2), 0);
  periods.SetCustomPeriods({});
  EXPECT_EQ(periods.AddPeriods(3, kPeriodTypeCustom, b2), b2);
  EXPECT_EQ(periods.GetPeriodIndex(b3, kPeriodTypeCustom, false, b2), 0);
}

TEST(CashFlowPeriods, FoldingSumsEverySubUnitIntoItsPeriod) {
  for (int units : {1, 24}) {
    CashFlowTestPlan plan(units);
    CashFlowPeriods& periods = plan.cashFlow.Periods();
    periods.SetCustomPeriods({plan.Date(2024, 1, 1), plan.Date(2024, 1, 10), plan.Date(2024, 2, 1)});
    const int start = plan.Date(2024, 1, 5) + units / 2;
    std::vector<double> values(static_cast<std::size_t>(90 * units));
    // Values 1, 2, 3 and so on differ, so one put in the wrong period shows in the sums. Whole
    // numbers of this size add exactly in double, which allows the exact comparison below.
    std::iota(values.begin(), values.end(), 1.0);
    for (int type = kPeriodTypeDay; type <= kPeriodTypeCustom; ++type) {
      // The old content must be replaced, not added to or kept.
      std::vector<double> series = {42.0};
      periods.AggregateToPeriods(values, start, type, series);
      // The last value sits at start + size - 1. For custom periods in a day plan, 5 to 9 January
      // sum to 15 in period 0 and the other 85 values, including those after 1 February, sum to
      // 4080 in period 1.
      const int lastIndex = periods.GetPeriodIndex(start + static_cast<int>(values.size()) - 1, type, false, start);
      ASSERT_EQ(series.size(), static_cast<std::size_t>(lastIndex) + 1) << "type " << type;
      // Periods without a value must be present as 0. Hour periods in a day plan need 89 * 24 + 1
      // = 2137 entries for 90 values.
      std::vector<double> expected(series.size(), 0.0);
      for (std::size_t k = 0; k < values.size(); ++k)
        expected[static_cast<std::size_t>(periods.GetPeriodIndex(start + static_cast<int>(k), type, false, start))] +=
            values[k];
      EXPECT_EQ(series, expected) << "u " << units << " type " << type;
    }
    std::vector<double> series = {1.0, 2.0};
    periods.AggregateToPeriods({}, start, kPeriodTypeMonth, series);
    EXPECT_TRUE(series.empty());
  }
}

TEST(CashFlowPeriods, PeriodListsOfferHourAndCustomOnlyWhenTheyApply) {
  CashFlowTestPlan dayPlan;
  const std::string boundaries = WriteCustomPeriodsText(std::vector<int>{100, 200, 300});
  // Filling the list also reads the boundary text into the periods object, as the GetCustomPeriods
  // checks below rely on.
  std::vector<PeriodChoice> choices = dayPlan.cashFlow.Periods().FillPeriodCombo(boundaries, true);
  ASSERT_EQ(choices.size(), 8u);
  EXPECT_EQ(choices.front(), (PeriodChoice{kPeriodTypeDay, "day"}));
  EXPECT_EQ(choices[2], (PeriodChoice{kPeriodTypeFourWeeks, "4 weeks"}));
  EXPECT_EQ(choices.back(), (PeriodChoice{kPeriodTypeCustom, "custom"}));
  EXPECT_EQ(dayPlan.cashFlow.Periods().GetCustomPeriods(), (std::vector<int>{100, 200, 300}));
  EXPECT_EQ(dayPlan.cashFlow.Periods().FillPeriodCombo(boundaries, false).size(), 7u);
  // Empty text withdraws the custom choice even when it is asked for, and clears the boundaries
  // read before.
  EXPECT_EQ(dayPlan.cashFlow.Periods().FillPeriodCombo("", true).size(), 7u);
  EXPECT_TRUE(dayPlan.cashFlow.Periods().GetCustomPeriods().empty());

  CashFlowTestPlan hourPlan(24);
  // Unreadable boundary text is treated like none: the eight choices are the hour and the seven
  // from day to year, which puts the year at index 7 and leaves custom unfound.
  choices = hourPlan.cashFlow.Periods().FillPeriodCombo("not xml", true);
  ASSERT_EQ(choices.size(), 8u);
  EXPECT_EQ(choices.front(), (PeriodChoice{kPeriodTypeHour, "hour"}));
  EXPECT_EQ(CashFlowPeriods::FindPeriodChoice(choices, kPeriodTypeYear), 7);
  EXPECT_EQ(CashFlowPeriods::FindPeriodChoice(choices, kPeriodTypeCustom), -1);

  EXPECT_EQ(GetPeriodTypeName(kPeriodTypeQuarterHour), "quarter hour");
  EXPECT_EQ(GetPeriodTypeName(10), "");
}

TEST(CashFlowPeriods, ReferenceCacheNotesWeekdayMonthAndYear) {
  CashFlowTestPlan plan;
  CashFlowPeriods& periods = plan.cashFlow.Periods();
  periods.CachePeriodReference(plan.Date(2024, 2, 29));
  EXPECT_EQ(periods.GetCachedWeekday(), 3);  // Thursday
  EXPECT_EQ(periods.GetCachedMonth(), 2);
  EXPECT_EQ(periods.GetCachedYear(), 2024);
  // A second call must overwrite all cached parts, and without an argument it takes the discount
  // start date.
  plan.info.DCFStartDate = plan.Date(2023, 7, 1);
  periods.CachePeriodReference();
  EXPECT_EQ(periods.GetCachedMonth(), 7);
  EXPECT_EQ(periods.GetCachedYear(), 2023);
}

}  // namespace

}  // namespace quel
