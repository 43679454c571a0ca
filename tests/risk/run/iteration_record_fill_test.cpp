// The iteration's values for the task sums and its results-file record
// read on one walk over the tasks: the record has the bytes the file's own
// fill gives it, the values and the plan cost those of the plain read.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "risk/results/risk_results_file.h"
#include "risk/run/monte_carlo_accumulators.h"
#include "tests/risk/results/fixture_results_plan.h"
#include "tests/support/temp_config_dir.h"

namespace quel {
namespace {

// The fixture's removed marks and remaining costs, as the sums read them.
class RecordFillCosts final : public ITaskIterationValues {
 public:
  explicit RecordFillCosts(const FixtureResultsPlan& plan) : plan_(plan) {}
  bool IsTaskRemovedInIteration(int task) const override { return plan_.IsTaskRemovedInIteration(task); }
  double GetRemainingCost(int task) const override { return plan_.GetTaskCost('r', task); }

 private:
  const FixtureResultsPlan& plan_;
};

// Tasks with and without counted assignments, a summary, an ignored task
// and one removed in some iterations; resources and their totals saved.
void BuildRecordFillPlan(FixtureResultsPlan& plan) {
  plan.AddResource("ENG", "Engineer");
  CSubResourceEntry crew;
  crew.Resource = 0;
  crew.Amount = 2.0;
  plan.AddResource("CRANE", "Crane", {crew});
  plan.AddTask("A1000", "Design", kTaskNormal, {FixtureResultsPlan::Assignment(0, 4.0, 0)});
  plan.AddTask("A1010", "Build", kTaskNormal,
               {FixtureResultsPlan::Assignment(1, 1.5, 0), FixtureResultsPlan::Assignment(0, 2.0, 1)});
  plan.AddTask("A1020", "Phase", kTaskSummary);
  plan.AddTask("A1030", "Test", kTaskFinishMilestone);
  plan.AddTask("A1040", "Spare", kTaskNormal, {FixtureResultsPlan::Assignment(0, 1.0, 0)});
  plan.Task(4).IgnoreTask = true;
  plan.options = RiskResultsOptions{4, true, true, false};
}

void MoveRecordFillIteration(FixtureResultsPlan& plan, int i) {
  for (int t = 0; t < plan.records.GetTaskCount(); ++t) {
    CTask& task = plan.Task(t);
    task.RemainingDuration = 10 + i + t;
    task.CalculatedDuration = 9 + i + t;
    task.Start = 5 + i + t;
    task.Finish = 15 + 2 * i + t;
    task.TotalStartFloat = 3 - i;
    task.TotalFloat = 4 - i;
    task.Critical = (i + t) % 3;
    task.RemainingCost = 100.0 * i + t;
  }
  plan.Task(1).ActualStart = i == 2 ? 4 : 0;
  plan.removed[1] = i % 2 == 1;
  plan.records.GetAssignment(0)->Amount = 4.0 + 0.25 * i;
  plan.records.GetResource(1)->SubResources[0].Amount = 2.0 + i;
  plan.dates = {1, 1, 30 + i, 40};
  plan.totalCost = 1000.0 + i;
  plan.resourceTotals = {2.0 * i, 0.5 * i};
}

TEST(IterationRecordFillTest, OneWalkGivesTheRecordAndTheValuesOfTheTwoWalks) {
  TempDir dir;
  FixtureResultsPlan plan(dir.path() / "plan.rsk");
  BuildRecordFillPlan(plan);
  const RecordFillCosts costs(plan);
  CRiskFile file(&plan);
  ASSERT_TRUE(file.OpenForWriting() && file.WriteHeader());
  const std::size_t tasks = static_cast<std::size_t>(plan.records.GetTaskCount());
  std::vector<double> scratch;
  for (int i = 0; i < 4; ++i) {
    MoveRecordFillIteration(plan, i);
    std::vector<TaskIterationValue> wantValues(tasks);
    const double wantCost = ReadRiskIteration(wantValues, plan.records, costs);
    // The net present value is not filled: on two backgrounds, what is
    // filled shows.
    for (const std::uint8_t background : {std::uint8_t{0xCD}, std::uint8_t{0x00}}) {
      std::vector<std::uint8_t> want(file.IterationRecordSize(), background);
      ASSERT_TRUE(file.FillIterationValues(plan, want, scratch));
      // Fewer values than the record has tasks: the record is still whole.
      for (const std::size_t read : {tasks, tasks - 2}) {
        std::vector<std::uint8_t> got(file.IterationRecordSize(), background);
        std::vector<TaskIterationValue> gotValues(read);
        ASSERT_TRUE(file.CanFillIterationValues(got));
        const double gotCost = ReadRiskIteration(gotValues, plan.records, costs, nullptr, {file, got});
        file.FillPlanIterationValues(plan, got, scratch);
        EXPECT_TRUE(got == want) << "iteration " << i << ", " << read << " tasks read";
        if (read == tasks) {
          EXPECT_EQ(std::bit_cast<std::uint64_t>(gotCost), std::bit_cast<std::uint64_t>(wantCost));
        }
        for (std::size_t t = 0; t < read; ++t) {
          EXPECT_EQ(gotValues[t].exists, wantValues[t].exists) << i << " task " << t;
          if (!wantValues[t].exists) continue;
          EXPECT_EQ(gotValues[t].critical, wantValues[t].critical) << i << " task " << t;
          EXPECT_EQ(gotValues[t].start, wantValues[t].start) << i << " task " << t;
          EXPECT_EQ(gotValues[t].finish, wantValues[t].finish) << i << " task " << t;
          EXPECT_EQ(gotValues[t].duration, wantValues[t].duration) << i << " task " << t;
          EXPECT_EQ(gotValues[t].cost, wantValues[t].cost) << i << " task " << t;
        }
      }
    }
  }
}

// A worker holds a window of the record: the tasks' part passes through it
// in pieces, each at its place and in order, the plan's values are put in
// the record's end on their own, and the bytes are those of the whole
// record filled at once.
TEST(IterationRecordFillTest, ARecordFilledThroughAWindowHasTheBytesOfTheWholeRecord) {
  TempDir dir;
  FixtureResultsPlan plan(dir.path() / "plan.rsk");
  BuildRecordFillPlan(plan);
  const RecordFillCosts costs(plan);
  CRiskFile file(&plan);
  ASSERT_TRUE(file.OpenForWriting() && file.WriteHeader());
  ASSERT_TRUE(file.CanFillIterationRecords());
  const std::size_t tasks = static_cast<std::size_t>(plan.records.GetTaskCount());
  const std::size_t size = file.IterationRecordSize();
  const std::size_t planPlace = file.PlanValuesPlace();
  const std::size_t largest = IterationRecordTaskBytes(file);
  // Task 1 has two counted assignments: its part is the largest.
  ASSERT_EQ(largest, static_cast<std::size_t>(kRiskTaskValuesSize) + 16);
  std::vector<double> scratch;
  for (int i = 0; i < 4; ++i) {
    MoveRecordFillIteration(plan, i);
    std::vector<std::uint8_t> want(size, 0xCD);
    ASSERT_TRUE(file.FillIterationValues(plan, want, scratch));
    for (const std::size_t window : {largest, largest + 1, 2 * largest + 8, planPlace, size}) {
      std::vector<std::uint8_t> got(size, 0xCD);
      std::size_t next = 0;
      int pieces = 0;
      const IterationRecordFlush flush = [&](std::size_t place, std::span<const std::uint8_t> bytes) {
        EXPECT_EQ(place, next) << "window " << window;
        EXPECT_LE(bytes.size(), window);
        ASSERT_LE(place + bytes.size(), planPlace);
        std::copy(bytes.begin(), bytes.end(), got.begin() + static_cast<std::ptrdiff_t>(place));
        next = place + bytes.size();
        ++pieces;
      };
      std::vector<std::uint8_t> own(window, 0xAB);
      std::vector<TaskIterationValue> values(tasks);
      ReadRiskIteration(values, plan.records, costs, nullptr, {file, own, &flush});
      EXPECT_EQ(next, planPlace) << "window " << window;
      if (window < planPlace) {
        EXPECT_GT(pieces, 1) << "window " << window;
      }
      std::vector<std::uint8_t> end(size - planPlace, 0xCD);
      file.FillPlanIterationValues(plan, end, scratch, planPlace);
      std::copy(end.begin(), end.end(), got.begin() + static_cast<std::ptrdiff_t>(planPlace));
      EXPECT_TRUE(got == want) << "iteration " << i << ", window " << window;
    }
  }
}

TEST(IterationRecordFillTest, NoRecordFitsBeforeTheHeaderOrWithAnotherSize) {
  TempDir dir;
  FixtureResultsPlan plan(dir.path() / "plan.rsk");
  BuildRecordFillPlan(plan);
  CRiskFile file(&plan);
  std::vector<std::uint8_t> record(64);
  EXPECT_FALSE(file.CanFillIterationValues(record));
  ASSERT_TRUE(file.OpenForWriting() && file.WriteHeader());
  for (const std::size_t size : {file.IterationRecordSize() - 1, file.IterationRecordSize() + 1, std::size_t{0}}) {
    record.assign(size, 0);
    EXPECT_FALSE(file.CanFillIterationValues(record)) << size;
  }
  record.assign(file.IterationRecordSize(), 0);
  EXPECT_TRUE(file.CanFillIterationValues(record));
}

TEST(IterationRecordFillTest, NoWindowedRecordBeforeTheHeader) {
  TempDir dir;
  FixtureResultsPlan plan(dir.path() / "plan.rsk");
  BuildRecordFillPlan(plan);
  CRiskFile file(&plan);
  EXPECT_FALSE(file.CanFillIterationRecords());
  EXPECT_EQ(file.PlanValuesPlace(), 0U);
  ASSERT_TRUE(file.OpenForWriting() && file.WriteHeader());
  EXPECT_TRUE(file.CanFillIterationRecords());
  // Five tasks' parts and four counted assignments' amounts.
  EXPECT_EQ(file.PlanValuesPlace(), 5 * static_cast<std::size_t>(kRiskTaskValuesSize) + 4 * 8);
  EXPECT_LT(file.PlanValuesPlace(), file.IterationRecordSize());
}

}  // namespace
}  // namespace quel
