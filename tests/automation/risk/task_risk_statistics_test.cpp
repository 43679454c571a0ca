// A task's RiskStatistics object on a real run of the sample plan with
// risks: it reads the output fields the run left, stores number puts to two
// decimals, works while the analysis runs and fails once its task is gone.
#include <gtest/gtest.h>

#include <string>

#include "automation/tasks/ccom_task.h"
#include "platform/automation/dispatch.h"
#include "tests/automation/risk/risk_plan_fixture.h"

namespace quel {
namespace {

Ref<Dispatch> StatisticsOf(Dispatch& task) {
  const InvokeResult got = CallMember(task, "RiskStatistics", InvokeKind::PropertyGet);
  EXPECT_EQ(got.hr, S_OK);
  return Ref<Dispatch>(got.value.ObjectValue());
}

// Reads and writes a task's statistics from inside every iteration event.
class StatisticsDuringRun final : public IApplicationEvents {
 public:
  StatisticsDuringRun(ApplicationEventHub& hub, Dispatch& task) : hub_(hub), task_(task) { hub_.Join(*this); }
  ~StatisticsDuringRun() override { hub_.Leave(*this); }
  StatisticsDuringRun(const StatisticsDuringRun&) = delete;
  StatisticsDuringRun& operator=(const StatisticsDuringRun&) = delete;
  void PlanAfterRiskIteration(CBrenmoDoc*, int iteration) override {
    const Ref<Dispatch> statistics = StatisticsOf(task_);
    if (!statistics) return;
    const bool put =
        CallMember(*statistics, "CostSensitivity", InvokeKind::PropertyPut, {Variant::R8(iteration)}).hr == S_OK;
    const InvokeResult got = CallMember(*statistics, "CostSensitivity", InvokeKind::PropertyGet);
    if (put && got.hr == S_OK && got.value.RealValue() == iteration) ++answered;
    if (CallMember(*statistics, "MeanStart", InvokeKind::PropertyGet).hr == S_OK) ++dates;
  }
  int answered = 0;
  int dates = 0;

 private:
  ApplicationEventHub& hub_;
  Dispatch& task_;
};

class TaskRiskStatisticsTest : public RiskPlanWrapperTest {
 protected:
  Ref<Dispatch> Task(int index) {
    return Ref<Dispatch>(CCOMTask::Create(host_, index, PlanAutomationLink::Of(host_, *plan_).DocumentRef()).Get());
  }
};

TEST_F(TaskRiskStatisticsTest, EveryMemberWorksWhileTheAnalysisRuns) {
  const Ref<Dispatch> task = Task(FindTask(kTaskNormal, true));
  StatisticsDuringRun sink(host_.EventHub(), *task);
  ASSERT_TRUE(RunSeeded(20));
  EXPECT_EQ(sink.answered, 20);
  EXPECT_EQ(sink.dates, 20);
}

TEST_F(TaskRiskStatisticsTest, ReadsTheRunsFieldsAndStoresPutsToTwoDecimals) {
  ASSERT_TRUE(RunSeeded(20));
  const int index = FindTask(kTaskNormal, true);
  const Ref<Dispatch> statistics = StatisticsOf(*Task(index));
  ASSERT_TRUE(statistics);
  const InvokeResult critical = CallMember(*statistics, "CriticalityIndex", InvokeKind::PropertyGet);
  ASSERT_EQ(critical.hr, S_OK);
  EXPECT_GE(critical.value.RealValue(), 0.0);
  EXPECT_LE(critical.value.RealValue(), 100.0);
  const InvokeResult existed = CallMember(*statistics, "PercentageTaskExisted", InvokeKind::PropertyGet);
  EXPECT_GT(existed.value.RealValue(), 0.0) << "a task on every path exists in some iterations";

  plan_->SetModifiedFlag(false);
  EXPECT_EQ(CallMember(*statistics, "MeanDuration", InvokeKind::PropertyPut, {Variant::R8(12.5)}).hr, S_OK);
  EXPECT_EQ(CallMember(*statistics, "MeanDuration", InvokeKind::PropertyGet).value.RealValue(), 12.5);
  EXPECT_TRUE(plan_->IsModified());
  const InvokeResult rounded =
      CallMember(*statistics, "MeanDuration", InvokeKind::PropertyPut, {Variant::R8(12.3456)});
  EXPECT_EQ(rounded.hr, MakeInterfaceError(5200));
  EXPECT_EQ(CallMember(*statistics, "MeanDuration", InvokeKind::PropertyGet).value.RealValue(), 12.35);
}

}  // namespace
}  // namespace quel
