#include "views/common/timescale/document_timescale_plan.h"

#include <gtest/gtest.h>

#include <memory>

#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "tests/document/document_test_context.h"
#include "views/common/timescale/timescale_header.h"

namespace quel {
namespace {

// The timescale labels calendar weeks with the plan's own week numbers,
// which differ from ISO 8601 weeks in two kinds of week.
TEST(DocumentTimescalePlanTest, CalendarWeeksAreThePlansWeekNumbers) {
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
  const TimescalePlan timescale = MakeTimescalePlan(*plan);
  struct Case {
    int year, month, day, week;
  };
  // 28 December 2020 is ISO week 53, 31 December 2012 ISO week 1.
  for (const Case& c : {Case{2020, 12, 28, 1}, Case{2012, 12, 31, 53}, Case{2018, 1, 8, 2}}) {
    int time = 0;
    ASSERT_TRUE(plan->GetDates().PartsToDate(c.year, c.month, c.day, 0, 0, false, time));
    EXPECT_EQ(timescale.CalendarWeek(time), c.week) << c.year << "-" << c.month << "-" << c.day;
    EXPECT_EQ(timescale.CalendarWeek(time), plan->GetWeekNumber(time));
  }
}

}  // namespace
}  // namespace quel
