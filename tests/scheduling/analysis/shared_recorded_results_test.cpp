// Copies of one plan read one column of the results their records hold
// (as a risk run's workers do) while those stay the same: an analysis that
// leaves the results as they were keeps reading it, one that writes other
// results takes a column of its own, and the shared one stays as it was.
#include <gtest/gtest.h>

#include <vector>

#include "scheduling/analysis/schedule_data_io.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

// A -> B -> C, D alone.
void BuildChainForSharedResults(ScheduleTestPlan& plan) {
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const int a = plan.AddTask(2, ScheduleTestPlan::kSevenDay);
  const int b = plan.AddTask(3, ScheduleTestPlan::kSevenDay);
  const int c = plan.AddTask(1, ScheduleTestPlan::kSevenDay);
  plan.AddTask(4, ScheduleTestPlan::kSevenDay);
  plan.Link(a, b);
  plan.Link(b, c);
}

TEST(SharedRecordedResultsTest, ReadUntilAnAnalysisWritesOtherResults) {
  ScheduleTestPlan plan;
  BuildChainForSharedResults(plan);
  plan.Run();
  const SharedColumn<TaskResultValues> column = ReadRecordedResults(plan.records);
  ASSERT_EQ(column.size(), 4U);
  const std::vector<TaskResultValues> before = column.Values();

  // A second analysis of the same records, as a copy's own would be.
  TimeAnalysis copy(plan.context, plan.records, plan.calendars, plan.splits);
  copy.Settings() = plan.analysis.Settings();
  copy.ShareRecordedResults(column);
  copy.RunTimeAnalysis(0, 0);
  EXPECT_TRUE(copy.Data().recorded.SharesWith(column)) << "the same results, read in place";

  plan.records.GetTask(1)->RemainingDuration = 6;
  copy.RunTimeAnalysis(0, 0);
  EXPECT_FALSE(copy.Data().recorded.SharesWith(column));
  EXPECT_TRUE(column.Values() == before) << "the shared column is never written";
  // C follows B's six days from 5 June.
  EXPECT_EQ(plan.Result(2).Start, plan.Date(2024, 6, 11));
}

}  // namespace

}  // namespace quel
