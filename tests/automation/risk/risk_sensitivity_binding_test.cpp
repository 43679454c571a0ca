// The plan wrapper's sensitivity settings on the sample plan with risks:
// what the plan and a task may be measured against, what a refusal on the
// way leaves, the modified mark, and the calculation from the results.
#include <gtest/gtest.h>

#include <string>

#include "document/brenmo_doc.h"
#include "model/fields/task_schedule_fields.h"
#include "risk/risk.h"
#include "tests/automation/risk/risk_plan_fixture.h"

namespace quel {
namespace {

using RiskSensitivityBindingTest = RiskPlanWrapperTest;

// Drives the plan wrapper's sensitivity settings and compares each call's return value, error
// number and effect on the modified mark. The first test passes false as the last argument and so
// looks at storing alone. The second passes true, which also asks for the calculation and so
// depends on a current run. Storing and calculating can end differently: false from the wrapper
// does not mean that nothing was stored.
TEST_F(RiskSensitivityBindingTest, ThePlanIsMeasuredOnItsDurationAndChildTasksNeedASummary) {
  const int normal = FindTask(kTaskNormal, true);
  int summary = FindTask(kTaskSummary, false);
  if (summary < 0) summary = FindTask(kTaskSummary, true);
  ASSERT_GE(normal, 0);
  ASSERT_GE(summary, 0);
  // The empty task stands for the plan, which here accepts measure 1 against 0 and refuses the
  // other two pairs. For 2 against 2 the task decides: the normal one is refused and the summary
  // one accepted. The missing task has to stay last, because the error text read after the loop is
  // the one it leaves.
  const struct {
    std::string task;
    int measure;
    int against;
    int error;
  } cases[] = {{"", 1, 0, 0},
               {"", 0, 0, kErrorPlanSensitivityMeasure},
               {"", 1, 1, kErrorPlanSensitivityMeasure},
               {TaskId(normal), 2, 2, kErrorSensitivityNeedsSummary},
               {TaskId(summary), 2, 2, 0},
               {TaskId(normal), 0, 1, 0},
               {"NO SUCH TASK", 1, 0, kErrorRiskTaskMissing}};
  for (const auto& row : cases) {
    // Cleared for each row, or the mark left by an accepted row would make the next refused one
    // look as if it had changed the plan.
    plan_->SetModifiedFlag(false);
    EXPECT_EQ(wrapper_->SetDurationSensitivitySettings(row.task, row.measure, row.against, false), row.error == 0)
        << row.task << " " << row.measure << " " << row.against;
    EXPECT_EQ(wrapper_->GetErrorNumber(), row.error) << row.task;
    EXPECT_EQ(plan_->IsModified(), row.error == 0) << "kept with the plan: " << row.task;
    if (row.error != 0) continue;
    // Neither start value is a valid code, so a getter that wrote nothing would fail the
    // comparison.
    int measure = -1;
    int against = -1;
    wrapper_->GetDurationMeasureOf(measure);
    wrapper_->GetDurationAgainst(against);
    EXPECT_EQ(wrapper_->GetDurationMeasureOfTask(), row.task);
    EXPECT_EQ(measure, row.measure);
    EXPECT_EQ(against, row.against);
  }
  EXPECT_EQ(wrapper_->GetErrorText(), "Task does not exist.");
  // A code refused on the way leaves the task already stored.
  EXPECT_FALSE(wrapper_->SetDurationSensitivitySettings(TaskId(summary), 3, 0, false));
  EXPECT_EQ(wrapper_->GetErrorNumber(), 5001);
  // The last accepted row stored the normal task. Finding the summary task here shows that the
  // task is written before measure 3 is rejected.
  EXPECT_EQ(wrapper_->GetDurationMeasureOfTask(), TaskId(summary));
  EXPECT_FALSE(wrapper_->SetCostSensitivitySettings("", 2, false));
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorPlanSensitivityMeasure);
  EXPECT_FALSE(wrapper_->SetCostSensitivitySettings(TaskId(normal), 2, false));
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorSensitivityNeedsSummary);
  ASSERT_TRUE(wrapper_->SetCostSensitivitySettings(TaskId(summary), 2, false));
  EXPECT_EQ(wrapper_->GetCostMeasureOfTask(), TaskId(summary));
  // Trying 1 and then 0 means that at least one call changes the stored method, whatever it was
  // before.
  for (const int method : {1, 0}) {
    ASSERT_TRUE(wrapper_->SetDurationMethod(method));
    ASSERT_TRUE(wrapper_->SetCostMethod(method));
    int duration = -1;
    int cost = -1;
    wrapper_->GetDurationMethod(duration);
    wrapper_->GetCostMethod(cost);
    EXPECT_EQ(duration, method);
    EXPECT_EQ(cost, method);
  }
  EXPECT_FALSE(wrapper_->SetDurationMethod(2));
  EXPECT_FALSE(wrapper_->SetCostMethod(-1));
}

TEST_F(RiskSensitivityBindingTest, CalculatingNeedsCurrentResults) {
  EXPECT_FALSE(wrapper_->CalculateSensitivity()) << "never analysed";
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorRiskResultsNotCurrent);
  EXPECT_FALSE(wrapper_->GetErrorText().empty());
  ASSERT_TRUE(RunSeeded(20));
  EXPECT_TRUE(wrapper_->SetDurationSensitivitySettings("", 1, 0, true)) << wrapper_->GetErrorText();
  EXPECT_EQ(wrapper_->GetErrorNumber(), 0);
  // The plan changed since the run: the settings stay, the calculation is refused.
  ASSERT_TRUE(wrapper_->SetRiskFlag(RiskOptionFlag::kIgnoreCorrelationBetweenRisks, true));
  CTask* task = plan_->GetTask(FindTask(kTaskNormal, true));
  // DurationRisk is the index of the risk in the plan, so the task found must carry a duration
  // risk.
  plan_->GetRisk(task->DurationRisk)->m_bRiskOn = 0;
  EXPECT_FALSE(wrapper_->SetCostSensitivitySettings(TaskId(0), 0, true));
  EXPECT_EQ(wrapper_->GetErrorNumber(), kErrorRiskResultsNotCurrent);
  // The call returned false, yet the task it named is stored: the setting goes in before the
  // results are found to be out of date.
  EXPECT_EQ(wrapper_->GetCostMeasureOfTask(), TaskId(0));
}

}  // namespace
}  // namespace quel
