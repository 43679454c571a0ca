// The timescale's week numbers, compared with ISO 8601 weeks, and task IDs
// made unique.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <set>
#include <string>

#include "document/brenmo_doc.h"
#include "model/dates/plan_dates.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

using std::chrono::sys_days;
using std::chrono::year_month_day;

// An ISO week belongs to the year that holds its Thursday, so the day is first moved to that
// Thursday and whole weeks are counted from that year's 1 January. Monday 31 December 2018 moves
// to 3 January 2019, which is 2 days in: 2 / 7 + 1 gives week 1.
int IsoWeek(sys_days day) {
  const int fromMonday = static_cast<int>(std::chrono::weekday{day}.iso_encoding()) - 1;
  const sys_days thursday = day - std::chrono::days(fromMonday - 3);
  const sys_days january{year_month_day{thursday}.year() / std::chrono::January / 1};
  return static_cast<int>((thursday - january).count() / 7) + 1;
}

class WeekNumberTest : public ::testing::Test {
 protected:
  int PlanTime(sys_days day) {
    const year_month_day civil{day};
    int date = 0;
    // A fatal assertion cannot be used in a function that returns a value, so a failed conversion
    // is recorded here and the test goes on.
    EXPECT_TRUE(plan->GetDates().PartsToDate(static_cast<int>(civil.year()),
                                             static_cast<int>(static_cast<unsigned>(civil.month())),
                                             static_cast<int>(static_cast<unsigned>(civil.day())), 0, 0, false, date));
    return date;
  }
  int Week(int y, unsigned m, unsigned d) {
    return plan->GetWeekNumber(PlanTime(sys_days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}}));
  }

  // Declared before the plan that is made from it, so it is built first and destroyed last.
  DocumentTestContext test;
  std::unique_ptr<CBrenmoDoc> plan = test.MakeNewPlan();
};

TEST_F(WeekNumberTest, TheExamplesOfTheTimescale) {
  ASSERT_EQ(plan->GetSubUnitsPerDay(), 1);
  for (unsigned day = 1; day <= 7; ++day) EXPECT_EQ(Week(2018, 1, day), 1) << "2018 began on a Monday, day " << day;
  EXPECT_EQ(Week(2018, 12, 31), 1) << "Monday 31 December of a year that began on a Monday";
  EXPECT_EQ(Week(2015, 12, 31), 53) << "2015 began on a Thursday";
  EXPECT_EQ(Week(2018, 1, 8), 2);
}

// The formula agrees with ISO 8601 except in two kinds of week, both just
// after a leap year: one that began on a Wednesday (ISO 53, here 1) and one
// that began on a Sunday (ISO 1, here 53).
TEST_F(WeekNumberTest, OnlyTwoKindsOfWeekDifferFromIso) {
  std::set<int> kinds;
  // Within these years the weekday on which a leap year begins repeats every 28 years, so the
  // range meets both kinds of exception.
  for (sys_days day{std::chrono::year{1996} / 1 / 1}; day <= sys_days{std::chrono::year{2050} / 12 / 31};
       day += std::chrono::days(1)) {
    const int ours = plan->GetWeekNumber(PlanTime(day));
    const int iso = IsoWeek(day);
    if (ours == iso) continue;
    const int fromMonday = static_cast<int>(std::chrono::weekday{day}.iso_encoding()) - 1;
    // The year is taken from the week's Monday, not from the day itself: 1 January 2021 lies in
    // the week of 28 December 2020, and 2020 is the leap year that matters.
    const year_month_day monday{day - std::chrono::days(fromMonday)};
    const std::chrono::weekday firstDay{sys_days{monday.year() / std::chrono::January / 1}};
    ASSERT_TRUE(monday.year().is_leap()) << static_cast<int>(year_month_day{day}.year());
    if (firstDay == std::chrono::Wednesday) {
      EXPECT_EQ(ours, 1);
      EXPECT_EQ(iso, 53);
    } else {
      ASSERT_EQ(firstDay, std::chrono::Sunday);
      EXPECT_EQ(ours, 53);
      EXPECT_EQ(iso, 1);
    }
    kinds.insert(static_cast<int>(firstDay.c_encoding()));
  }
  // Shows that the loop really met both exceptions; without it, a formula equal to ISO throughout
  // would pass the loop.
  EXPECT_EQ(kinds.size(), 2u) << "both kinds occur (2020 and 2012)";
  EXPECT_EQ(Week(2020, 12, 28), 1);
  EXPECT_EQ(Week(2012, 12, 31), 53);
}

TEST_F(WeekNumberTest, AnIdIsMadeUniqueByColonAndZeros) {
  for (const char* id : {"X", "X:0"}) {
    CTask task = plan->GetRecords().GetDefaultTask();
    task.ID = id;
    ASSERT_TRUE(plan->AppendTask(task, false));
  }
  // X and X:0 are both taken, so a second zero is added. A free ID such as Y stays as it is, and a
  // taken X:0 gets a colon and zero of its own.
  std::string id = "X";
  plan->MakeUniqueTaskId(id);
  EXPECT_EQ(id, "X:00");
  id = "Y";
  plan->MakeUniqueTaskId(id);
  EXPECT_EQ(id, "Y");
  id = "X:0";
  plan->MakeUniqueTaskId(id);
  EXPECT_EQ(id, "X:0:0");
}

}  // namespace
}  // namespace quel
