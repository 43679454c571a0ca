/*
 * Checks that a milestone whose start and finish are equal gets its finish moved back by one,
 * while normal and summary tasks keep their dates. Each row of the table builds a plan with one
 * task, runs the adjustment on the whole plan and compares the same record afterwards.
 */
#include "exchange/framework/milestone_dates.h"

#include <gtest/gtest.h>

#include "tests/exchange/framework/import_test_fixture.h"

namespace quel {
namespace {

struct MilestoneCase {
  const char* name;
  std::int32_t type;
  std::int32_t start;
  std::int32_t finish;
  std::int32_t expectedFinish;
};

class MilestoneDates : public ::testing::TestWithParam<MilestoneCase> {};

TEST_P(MilestoneDates, EqualDatesOfMilestonesMoveTheFinishOneUnitEarlier) {
  const MilestoneCase& c = GetParam();
  ImportTestContext test;
  const auto plan = test.MakeNewPlan();
  const int task = AppendImportTestTask(*plan, "M", c.type);
  CTask& record = *plan->GetTask(task);
  // Actual and target dates get the same values, so one expected finish serves for both pairs.
  record.ActualStart = record.TargetStart = c.start;
  record.ActualFinish = record.TargetFinish = c.finish;
  NormaliseMilestoneDates(*plan);
  EXPECT_EQ(record.ActualFinish, c.expectedFinish);
  EXPECT_EQ(record.TargetFinish, c.expectedFinish);
  EXPECT_EQ(record.ActualStart, c.start);
}

// For a milestone, 100 and 100 become 100 and 99; a finish already at 99 is not moved again, and
// dates of 0 stay 0 rather than turning into -1.
INSTANTIATE_TEST_SUITE_P(Table, MilestoneDates,
                         ::testing::Values(MilestoneCase{"StartMilestone", kTaskStartMilestone, 100, 100, 99},
                                           MilestoneCase{"FinishMilestone", kTaskFinishMilestone, 100, 100, 99},
                                           MilestoneCase{"DifferentDates", kTaskStartMilestone, 100, 99, 99},
                                           MilestoneCase{"NoDates", kTaskFinishMilestone, 0, 0, 0},
                                           MilestoneCase{"NormalTask", kTaskNormal, 100, 100, 100},
                                           MilestoneCase{"SummaryTask", kTaskSummary, 100, 100, 100}),
                         [](const ::testing::TestParamInfo<MilestoneCase>& param) { return param.param.name; });

}  // namespace
}  // namespace quel
