// The per-task sums of a run, added straight from the plan or from values
// read earlier (as a worker thread reads them from its copy): the same bits.
#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <vector>

#include "model/records/plan_records.h"
#include "risk/run/monte_carlo_accumulators.h"
#include "scheduling/analysis/schedule_data.h"

namespace quel {
namespace {

class IterationValues final : public ITaskIterationValues {
 public:
  bool IsTaskRemovedInIteration(int task) const override { return removed.at(static_cast<std::size_t>(task)); }
  double GetRemainingCost(int task) const override { return costs.at(static_cast<std::size_t>(task)); }
  std::vector<bool> removed;
  std::vector<double> costs;
};

// Tasks of every kind the sums treat apart: plain, critical, critical with
// an actual finish, ignored, removed, summary and monitor.
struct PlanFixture {
  PlanFixture() {
    const int types[] = {kTaskNormal, kTaskNormal, kTaskNormal, kTaskNormal, kTaskNormal, kTaskSummary, kTaskMonitor};
    for (const int type : types) {
      CTask task = records.GetDefaultTask();
      task.TaskType = type;
      records.AppendTask(task);
      values.removed.push_back(false);
      values.costs.push_back(0.0);
    }
    records.GetTask(3)->IgnoreTask = true;
    records.GetTask(2)->ActualFinish = 40;
  }
  // Iteration i moves every value the sums read, with costs that do not sum
  // exactly in floating point.
  void SetIteration(int i) {
    for (int t = 0; t < records.GetTaskCount(); ++t) {
      CTask& task = *records.GetTask(t);
      task.Start = 100 * t + i;
      task.Finish = task.Start + 7 * i + t;
      task.CalculatedDuration = 3 * i + t;
      task.Critical = (i + t) % 3;
      values.costs[static_cast<std::size_t>(t)] = 0.1 * (i + 1) + 1e-7 * t;
    }
    values.removed[4] = i % 2 == 0;
  }
  PlanRecords records;
  IterationValues values;
};

bool SameBits(const TaskRiskAccumulator& a, const TaskRiskAccumulator& b) {
  return a.existCount == b.existCount && a.criticalCount == b.criticalCount && a.startSum == b.startSum &&
         a.finishSum == b.finishSum && std::bit_cast<std::uint64_t>(a.durationSum) == std::bit_cast<std::uint64_t>(b.durationSum) &&
         std::bit_cast<std::uint64_t>(a.durationSquareSum) == std::bit_cast<std::uint64_t>(b.durationSquareSum) &&
         std::bit_cast<std::uint64_t>(a.elapsedSum) == std::bit_cast<std::uint64_t>(b.elapsedSum) &&
         std::bit_cast<std::uint64_t>(a.elapsedSquareSum) == std::bit_cast<std::uint64_t>(b.elapsedSquareSum) &&
         std::bit_cast<std::uint64_t>(a.costSum) == std::bit_cast<std::uint64_t>(b.costSum) &&
         std::bit_cast<std::uint64_t>(a.costSquareSum) == std::bit_cast<std::uint64_t>(b.costSquareSum);
}

TEST(TaskRiskAccumulatorTest, ValuesReadAheadAddUpToTheSumsOfThePlan) {
  PlanFixture plan;
  std::vector<TaskRiskAccumulator> direct = MakeTaskRiskAccumulators(plan.records);
  std::vector<TaskRiskAccumulator> later = MakeTaskRiskAccumulators(plan.records);
  constexpr int kIterations = 9;
  // Every iteration is read before any is added, as workers read ahead.
  std::vector<std::vector<TaskIterationValue>> read(kIterations, std::vector<TaskIterationValue>(later.size()));
  for (int i = 0; i < kIterations; ++i) {
    plan.SetIteration(i);
    const double directCost = AccumulateRiskIteration(direct, plan.records, plan.values);
    const double readCost = ReadRiskIteration(read[static_cast<std::size_t>(i)], plan.records, plan.values);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(readCost), std::bit_cast<std::uint64_t>(directCost)) << i;
  }
  for (const std::vector<TaskIterationValue>& values : read) AddRiskIteration(later, values);
  for (std::size_t t = 0; t < direct.size(); ++t) EXPECT_TRUE(SameBits(later[t], direct[t])) << "task " << t;
  // The ignored task never counts, the removed one every other iteration.
  EXPECT_EQ(direct[3].existCount, 0);
  EXPECT_EQ(direct[4].existCount, kIterations / 2);
  EXPECT_EQ(direct[2].criticalCount, 0);
}

// A time analysis that kept an iteration's results in its working data
// left older ones in the records: the values come from the working data,
// as the records would give them once stored.
TEST(TaskRiskAccumulatorTest, KeptResultsAreReadFromTheWorkingData) {
  PlanFixture stored;
  PlanFixture lagging;
  ScheduleData kept;
  kept.tasks.resize(static_cast<std::size_t>(lagging.records.GetTaskCount()));
  lagging.SetIteration(1);
  for (int i = 2; i < 6; ++i) {
    stored.SetIteration(i);
    lagging.values = stored.values;
    for (int t = 0; t < stored.records.GetTaskCount(); ++t) {
      const CTask& record = *stored.records.GetTask(t);
      ScheduleTask& task = kept.tasks[static_cast<std::size_t>(t)];
      task.ScheduledStart = record.Start;
      task.ScheduledFinish = record.Finish;
      task.CalculatedDuration = record.CalculatedDuration;
      task.Critical = static_cast<std::int8_t>(record.Critical);
    }
    std::vector<TaskIterationValue> want(kept.tasks.size());
    std::vector<TaskIterationValue> got(kept.tasks.size());
    const double wantCost = ReadRiskIteration(want, stored.records, stored.values);
    const double gotCost = ReadRiskIteration(got, lagging.records, lagging.values, &kept);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(gotCost), std::bit_cast<std::uint64_t>(wantCost)) << i;
    for (std::size_t t = 0; t < want.size(); ++t) {
      EXPECT_EQ(got[t].exists, want[t].exists) << i << " task " << t;
      EXPECT_EQ(got[t].critical, want[t].critical) << i << " task " << t;
      EXPECT_EQ(got[t].start, want[t].start) << i << " task " << t;
      EXPECT_EQ(got[t].finish, want[t].finish) << i << " task " << t;
      EXPECT_EQ(got[t].duration, want[t].duration) << i << " task " << t;
    }
  }
}

}  // namespace
}  // namespace quel
