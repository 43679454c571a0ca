// Calendar risks: lost ranges drawn per block, restored in place.
#include <gtest/gtest.h>

#include <vector>

#include "risk/sampling/risk_random.h"
#include "tests/risk/sampling/iteration_test_plan.h"

namespace quel {

namespace {

// These tests draw lost days into the calendars' bitmaps and read the bitmaps back day by day. A
// test adds its risks to the fixture's plan, calls Prepare and then applies them with a seeded
// generator. Many tests advance a second generator, the oracle, by the number of draws they expect
// and compare the two states, so a draw too many or too few fails even when the right days are
// lost.
class CalendarRiskTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plan.AddTask("A", 5);
    plan.runValues.dataDate = plan.Date(2025, 1, 1);
    // A plan of three years: ranges that repeat every year reach 3 x 4 = 12
    // years beyond the data date's year.
    plan.runValues.deterministicPlanFinish = plan.Date(2028, 1, 2);
    // The data date's year is 2025, so the last repeated year is 2025 + 12 = 2037.
    plan.runValues.calendarRange = 4;
  }
  // Reads the plain non-working mark, which a holiday of the plan sets too, so a day expected to
  // be kept must be a working day beforehand. The calendar must exist, as its bitmap is used
  // unchecked.
  bool Lost(int calendar, int year, int month, int day) const {
    return plan.calendars.GetBitmap(calendar)->IsNonWorking(plan.Date(year, month, day));
  }
  IterationTestPlan plan;
};

TEST_F(CalendarRiskTest, GivenDatesOnlyDrawOncePerBlockInOrder) {
  // After the probability come the yearly repeat (0 for the given dates only) and the days in a
  // block. The 14 days from 3 to 16 March in blocks of 2 make seven draws.
  CRisk& risk = plan.AddCalendarRisk(1, {CRiskCalendar("2025-03-03", "2025-03-16", 0.5, 0, 2)});
  plan.SetSample(risk, 0.5);
  plan.Prepare();
  RiskRandomGenerator generator(42);
  RiskRandomGenerator oracle(42);
  plan.applier.ApplyCalendarRisks(generator);
  // Seven blocks of two days: 3-4, 5-6, ..., 15-16 March.
  for (int block = 0; block < 7; ++block) {
    // One draw decides both days of a block, and only a draw below the probability loses them.
    // Block 3, for instance, covers 9 and 10 March.
    const bool lost = oracle.NextRandom() < 0.5;
    for (int d = 0; d < 2; ++d) EXPECT_EQ(Lost(1, 2025, 3, 3 + 2 * block + d), lost) << block;
  }
  EXPECT_EQ(generator.State(), oracle.State());
  EXPECT_FALSE(Lost(1, 2025, 3, 2));
  EXPECT_FALSE(Lost(1, 2025, 3, 17));
  EXPECT_FALSE(Lost(0, 2025, 3, 3));  // another calendar
}

TEST_F(CalendarRiskTest, CertainAndImpossibleRanges) {
  // Draws lie strictly between 0 and 1, so a draw is below 1.0 whatever the seed and never below
  // 0.0.
  plan.AddCalendarRisk(1, {CRiskCalendar("2025-03-03", "2025-03-09", 1.0, 0, 1),
                           CRiskCalendar("2025-04-01", "2025-04-07", 0.0, 0, 1)});
  plan.Prepare();
  RiskRandomGenerator generator(5);
  plan.applier.ApplyCalendarRisks(generator);
  for (int d = 3; d <= 9; ++d) EXPECT_TRUE(Lost(1, 2025, 3, d)) << d;
  for (int d = 1; d <= 7; ++d) EXPECT_FALSE(Lost(1, 2025, 4, d)) << d;
}

TEST_F(CalendarRiskTest, EveryYearFromTheAxisStartToTheRepeatSpan) {
  plan.AddCalendarRisk(1, {CRiskCalendar("2025-01-01", "2025-01-07", 1.0, 1, 1)});
  plan.Prepare();
  RiskRandomGenerator generator(9);
  plan.applier.ApplyCalendarRisks(generator);
  // Repeats also run backwards, to years before the data date and before the risk's own first
  // date.
  for (const int year : {2001, 2012, 2025, 2037}) {
    for (int d = 1; d <= 7; ++d) EXPECT_TRUE(Lost(1, year, 1, d)) << year << "-" << d;
    EXPECT_FALSE(Lost(1, year, 1, 8)) << year;
  }
  EXPECT_FALSE(Lost(1, 2038, 1, 1));
  // Date number 0 means "no date": the axis' first period cannot be named.
  for (int d = 2; d <= 7; ++d) EXPECT_TRUE(Lost(1, 2000, 1, d)) << d;
  EXPECT_FALSE(Lost(1, 2000, 1, 1));
  EXPECT_EQ(plan.applier.GetLatestRiskCalendarDate(), plan.Date(2037, 1, 7));
  // 7 days in each of the 38 years 2000 .. 2037, but the axis' first day.
  RiskRandomGenerator oracle(9);
  // 7 x 38 - 1 = 265 draws: the day that cannot be named takes no draw either.
  for (int i = 0; i < 7 * 38 - 1; ++i) oracle.NextRandom();
  EXPECT_EQ(generator.State(), oracle.State());
}

TEST_F(CalendarRiskTest, ADayAYearLacksDrawsNothingThatYear) {
  // The fixture's span to 2037 would add 2032 and 2036, ten leap years in place of eight.
  plan.runValues.deterministicPlanFinish = plan.Date(2025, 6, 1);  // under a year: one year
  plan.AddCalendarRisk(1, {CRiskCalendar("2024-02-29", "2024-02-29", 1.0, 1, 1)});
  plan.Prepare();
  RiskRandomGenerator generator(9);
  plan.applier.ApplyCalendarRisks(generator);
  EXPECT_TRUE(Lost(1, 2024, 2, 29));
  EXPECT_TRUE(Lost(1, 2020, 2, 29));
  // In a common year 29 February must not slide to 1 March.
  EXPECT_FALSE(Lost(1, 2025, 3, 1));
  EXPECT_FALSE(Lost(1, 2023, 3, 1));
  // Leap years 2000 .. 2028 (2025 + 4 × 1): eight draws.
  RiskRandomGenerator oracle(9);
  for (int i = 0; i < 8; ++i) oracle.NextRandom();
  EXPECT_EQ(generator.State(), oracle.State());
}

TEST_F(CalendarRiskTest, AZeroRangeLengthCountsAsOneAndBadDatesDrawNothing) {
  plan.AddCalendarRisk(1, {CRiskCalendar("2025-05-05", "2025-05-06", 1.0, 0, 0),
                           CRiskCalendar("not a date", "2025-05-20", 1.0, 0, 1),
                           CRiskCalendar("2025-06-10", "2025-06-01", 1.0, 0, 1)});
  plan.Prepare();
  RiskRandomGenerator generator(9);
  plan.applier.ApplyCalendarRisks(generator);
  EXPECT_TRUE(Lost(1, 2025, 5, 5));
  EXPECT_TRUE(Lost(1, 2025, 5, 6));
  EXPECT_FALSE(Lost(1, 2025, 5, 19));
  EXPECT_FALSE(Lost(1, 2025, 6, 5));
  RiskRandomGenerator oracle(9);
  oracle.NextRandom();
  oracle.NextRandom();
  EXPECT_EQ(generator.State(), oracle.State());
}

TEST_F(CalendarRiskTest, EachIterationStartsFromTheCalendarBeforeTheRun) {
  // The holiday lies inside the risk's range, so restoring must bring it back and a day that is
  // not lost must not clear it.
  plan.calendars.GetBitmap(1)->Set(plan.Date(2025, 3, 20), true);  // the plan's own holiday
  const CalendarBitmap before = *plan.calendars.GetBitmap(1);
  const std::uint64_t* words = plan.calendars.GetBitmap(1)->Words().data();
  plan.AddCalendarRisk(1, {CRiskCalendar("2025-03-03", "2025-03-30", 0.5, 0, 1)});
  plan.Prepare();
  RiskRandomGenerator generator(123);
  for (int i = 0; i < 4; ++i) {
    // The generator runs on from one pass to the next, so the oracle is copied afresh before each
    // pass to foretell just that pass's draws.
    RiskRandomGenerator oracle = generator;
    plan.applier.ApplyCalendarRisks(generator);
    for (int d = 3; d <= 30; ++d) {
      const bool lost = oracle.NextRandom() < 0.5;
      // No restore is called between passes: a loss left from the pass before would show here as a
      // day lost without a draw. The holiday still uses up its draw.
      EXPECT_EQ(Lost(1, 2025, 3, d), lost || d == 20) << i << " " << d;
    }
  }
  EXPECT_EQ(plan.calendars.GetBitmap(1)->Words().data(), words);  // written in place
  // Applying undoes only the pass before it, so the last pass's losses stay until this call.
  plan.applier.RestoreRiskCalendars();
  EXPECT_EQ(*plan.calendars.GetBitmap(1), before);
}

TEST_F(CalendarRiskTest, TwoRisksOnOneCalendarBothKeepTheirLosses) {
  plan.AddCalendarRisk(1, {CRiskCalendar("2025-03-03", "2025-03-03", 1.0, 0, 1)});
  // The calendar must be put back once per pass, not once per risk, or this second risk would wipe
  // out the first one's loss.
  plan.AddCalendarRisk(1, {CRiskCalendar("2025-04-03", "2025-04-03", 1.0, 0, 1)});
  CRisk& off = plan.AddCalendarRisk(0, {CRiskCalendar("2025-05-03", "2025-05-03", 1.0, 0, 1)});
  off.m_bRiskOn = 0;
  plan.AddCalendarRisk(7, {CRiskCalendar("2025-05-04", "2025-05-04", 1.0, 0, 1)});  // no such calendar
  plan.Prepare();
  RiskRandomGenerator generator(1);
  plan.applier.ApplyCalendarRisks(generator);
  EXPECT_TRUE(Lost(1, 2025, 3, 3));
  EXPECT_TRUE(Lost(1, 2025, 4, 3));
  EXPECT_FALSE(Lost(0, 2025, 5, 3));
}

}  // namespace

}  // namespace quel
