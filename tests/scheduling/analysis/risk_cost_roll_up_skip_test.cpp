// Risk iterations whose costs follow the records alone skip the cost
// roll-up when nothing it reads or writes changed since the last one, and
// roll up again after any change of an amount, unit cost, mark or cost, or
// once the inputs they held were given back.
#include <gtest/gtest.h>

#include <functional>

#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

class CountingCostServices final : public ITimeAnalysisServices {
 public:
  void RollUpSummaryCosts() override { ++rollUps; }
  int rollUps = 0;
};

struct CostChangeCase {
  const char* name;
  bool fromRecords;  // the iterations' costs follow the records alone
  std::function<void(ScheduleTestPlan&)> change;  // between the two iterations
  int rollUps;  // after the first iteration (a full analysis between rolls up too)
};

class RiskCostRollUpSkipTest : public ::testing::TestWithParam<CostChangeCase> {};

TEST_P(RiskCostRollUpSkipTest, RollsUpOnlyWhatChanged) {
  const CostChangeCase& c = GetParam();
  ScheduleTestPlan plan;
  const int a = plan.AddTask(3);
  const int b = plan.AddTask(4);
  plan.Link(a, b);
  plan.AssignResource(b, ScheduleTestPlan::kStandard);
  plan.Run();
  CountingCostServices services;
  plan.analysis.SetServices(&services);
  plan.analysis.SetRiskCostsFromRecordsOnly(c.fromRecords);
  plan.analysis.RunRiskIterationTimeAnalysis(0);
  ASSERT_EQ(services.rollUps, 1);
  if (c.change) c.change(plan);
  plan.records.GetTask(a)->RemainingDuration = 5;  // a sampled duration, which no cost reads
  plan.analysis.SetRiskCostsFromRecordsOnly(c.fromRecords);
  plan.analysis.RunRiskIterationTimeAnalysis(1);
  EXPECT_EQ(services.rollUps - 1, c.rollUps);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RiskCostRollUpSkipTest,
    ::testing::Values(
        CostChangeCase{"NothingCosted", true, nullptr, 0},
        CostChangeCase{"CostsFollowDates", false, nullptr, 1},
        CostChangeCase{"AssignmentAmount", true,
                       [](ScheduleTestPlan& p) { p.records.GetAssignment(0)->Remaining += 1.0; }, 1},
        CostChangeCase{"UnitCost", true, [](ScheduleTestPlan& p) { p.records.GetResource(0)->UnitCost = 7.5; }, 1},
        CostChangeCase{"Existence", true, [](ScheduleTestPlan& p) { p.records.GetTask(1)->IgnoreTask = true; }, 1},
        CostChangeCase{"TaskCostReset", true, [](ScheduleTestPlan& p) { p.records.GetTask(0)->RemainingCost = 3.0; }, 1},
        CostChangeCase{"SignedZeroCost", true, [](ScheduleTestPlan& p) { p.records.GetTask(0)->BudgetCost = -0.0; }, 1},
        CostChangeCase{"FullAnalysisBetween", true, [](ScheduleTestPlan& p) { p.analysis.RunTimeAnalysis(0, 0); }, 2},
        CostChangeCase{"InputsReleased", true, [](ScheduleTestPlan& p) { p.analysis.ReleaseRiskCostInputs(); }, 1}),
    [](const ::testing::TestParamInfo<CostChangeCase>& param) { return param.param.name; });

}  // namespace

}  // namespace quel
