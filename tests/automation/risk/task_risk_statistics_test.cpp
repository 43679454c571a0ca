// A task's RiskStatistics object on a real run of the sample plan with
// risks: it reads the output fields the run left, stores number puts to two
// decimals, works while the analysis runs and fails once its task is gone.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "automation/tasks/ccom_task.h"
#include "platform/automation/dispatch.h"
#include "risk/run/monte_carlo_accumulators.h"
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

// A task's values in the iterations of a run, by iteration number.
struct StatisticsCase {
  const char* name;
  int iterations;
  std::function<TaskIterationValue(int)> iteration;
  double criticality;
  double existed;
  double meanDuration;
  double durationDeviation;
  double meanCost;
  double costDeviation;
};

TaskIterationValue Existing(bool critical, std::int32_t duration, double cost = 0.0) {
  TaskIterationValue value;
  value.exists = true;
  value.critical = critical;
  value.start = 200;
  value.finish = 300;
  value.duration = duration;
  value.cost = cost;
  return value;
}

// The run's own sums of a task's iterations, turned into its output fields
// in a plan of 24 sub-units a day, read back through the object: the values
// worked out by hand for each case.
TEST_F(TaskRiskStatisticsTest, StatisticsAreTheRunsSumsOverItsIterations) {
  const StatisticsCase cases[] = {
      {"critical in 250 of 1,000", 1000, [](int i) { return Existing(i % 4 == 0, 48); }, 25, 100, 48, 0, 0, 0},
      {"critical in every one", 10, [](int) { return Existing(true, 48); }, 100, 100, 48, 0, 0, 0},
      {"48 hours each time", 10, [](int) { return Existing(false, 48); }, 0, 100, 48, 0, 0, 0},
      {"24 and 72 hours in equal shares", 10, [](int i) { return Existing(false, i % 2 == 0 ? 24 : 72); }, 0, 100,
       48, 1, 0, 0},
      {"costs of 10 and 30", 4, [](int i) { return Existing(false, 24, i % 2 == 0 ? 10 : 30); }, 0, 100, 24, 0, 20,
       10},
      // The cut iterations count as 0 in the mean duration and cost.
      {"cut in half of them", 10,
       [](int i) { return i % 2 == 0 ? Existing(true, 48, 10) : TaskIterationValue(); }, 50, 50, 24, 1, 5, 5},
      {"never there", 10, [](int) { return TaskIterationValue(); }, 0, 0, 0, 0, 0, 0},
  };
  const int task = FindTask(kTaskNormal, true);
  const int control = FindTask(kTaskNormal, false);
  ASSERT_GE(task, 0);
  ASSERT_GE(control, 0);
  for (const StatisticsCase& row : cases) {
    std::vector<TaskRiskAccumulator> sums = MakeTaskRiskAccumulators(plan_->GetRecords());
    std::vector<TaskIterationValue> values(sums.size());
    for (int i = 0; i < row.iterations; ++i) {
      values[static_cast<std::size_t>(task)] = row.iteration(i);
      // Its start and finish stand still, so the task's means are its own.
      values[static_cast<std::size_t>(control)] = Existing(false, 1);
      AddRiskIteration(sums, values);
    }
    ComputeTaskRiskOutputs(plan_->GetRecords(), sums, row.iterations, 24);
    const Ref<Dispatch> statistics = StatisticsOf(*Task(task));
    ASSERT_TRUE(statistics);
    const auto read = [&](const char* member) {
      const InvokeResult got = CallMember(*statistics, member, InvokeKind::PropertyGet);
      EXPECT_EQ(got.hr, S_OK) << row.name << " " << member;
      return got.value;
    };
    EXPECT_EQ(read("CriticalityIndex").RealValue(), row.criticality) << row.name;
    EXPECT_EQ(read("PercentageTaskExisted").RealValue(), row.existed) << row.name;
    EXPECT_EQ(read("MeanDuration").RealValue(), row.meanDuration) << row.name;
    EXPECT_EQ(read("DurationStdDeviation").RealValue(), row.durationDeviation) << row.name;
    EXPECT_EQ(read("MeanCost").RealValue(), row.meanCost) << row.name;
    EXPECT_EQ(read("CostStdDeviation").RealValue(), row.costDeviation) << row.name;
    // Dates are averaged over the iterations in which the task was there.
    if (row.existed > 0) {
      const Ref<Dispatch> steady = StatisticsOf(*Task(control));
      for (const char* member : {"MeanStart", "MeanFinish"}) {
        const Variant date = read(member);
        EXPECT_EQ(date.Type(), VT_DATE) << row.name;
        EXPECT_EQ(date.RealValue(), CallMember(*steady, member, InvokeKind::PropertyGet).value.RealValue())
            << row.name << " " << member;
      }
    }
  }
}

}  // namespace
}  // namespace quel
