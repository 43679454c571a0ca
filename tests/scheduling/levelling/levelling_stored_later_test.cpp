// The late dates and floats levelling reads from the analysis' working data
// while their record stores wait (entries of kStoredLater): after rounds of
// levelled starts that move the project end, the working data of those
// tasks equals a whole calculation of a twin plan, their records still hold
// what they held while their dates stayed, and completing every task's
// floats brings every record to the whole calculation's results. A task
// whose dates moved has its record written at once; a full calculation
// leaves nothing kept back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <random>
#include <vector>

#include "scheduling/analysis/partial_recalculation.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

struct StoredLaterCase {
  const char* name;
  unsigned seed;
  int taskCount;
  // Every third task placed (its floats may wait), the rest read now.
  bool somePlaced;
};

void BuildStoredLaterChains(const StoredLaterCase& c, ScheduleTestPlan& plan) {
  std::mt19937 random(c.seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  const int calendars[] = {ScheduleTestPlan::kStandard, ScheduleTestPlan::kSevenDay};
  plan.analysis.Settings().DataDate = plan.Date(2024, 1, 1);
  for (int t = 0; t < c.taskCount; ++t) {
    const int task = plan.AddTask(1 + below(8), calendars[below(2)]);
    if (t > 0 && below(10) < 8) plan.Link(t - 1 - below(std::min(t, 12)), task, kLinkFinishToStart, below(3));
  }
}

struct StoredLaterResults {
  int lateStart;
  int lateFinish;
  int totalFloat;
  int totalStartFloat;
  int freeFloat;
  int freeStartFloat;
  bool operator==(const StoredLaterResults&) const = default;
};

StoredLaterResults RecordFloatsOf(const CTask& task) {
  return {task.LateStart, task.LateFinish, task.TotalFloat, task.TotalStartFloat, task.FreeFloat,
          task.FreeStartFloat};
}

StoredLaterResults WorkingFloatsOf(const ScheduleTestPlan& plan, int t) {
  const ScheduleTask& task = plan.Work(t);
  const DeferredTaskResults free = plan.WorkDeferred(t);
  return {task.LateStart, task.LateFinish, task.TotalFloat, task.TotalStartFloat, free.FreeFloat,
          free.FreeStartFloat};
}

void PrintTo(const StoredLaterResults& r, std::ostream* out) {
  *out << "late " << r.lateStart << ".." << r.lateFinish << ", floats " << r.totalFloat << "/" << r.totalStartFloat
       << "/" << r.freeFloat << "/" << r.freeStartFloat;
}

class LevellingStoredLaterTest : public ::testing::TestWithParam<StoredLaterCase> {};

TEST_P(LevellingStoredLaterTest, WorkingDataIsCurrentAndRecordsFollowWhenCompleted) {
  const StoredLaterCase& c = GetParam();
  ScheduleTestPlan carried;
  ScheduleTestPlan whole;
  for (ScheduleTestPlan* plan : {&carried, &whole}) {
    BuildStoredLaterChains(c, *plan);
    plan->Build();
    plan->analysis.CalculateSchedule(kScheduleFullMode, 0);
  }
  const int tasks = carried.records.GetTaskCount();
  std::vector<std::uint32_t> later(static_cast<std::size_t>(tasks), PartialRecalculation::kStoredLater);
  if (c.somePlaced)
    for (int t = 0; t < tasks; t += 3) later[static_cast<std::size_t>(t)] = 1;

  std::mt19937 random(c.seed * 5 + 2);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  int keptBack = 0;
  int endMoves = 0;
  for (int round = 1; round <= 10; ++round) {
    SCOPED_TRACE(testing::Message() << "round " << round);
    std::vector<StoredLaterResults> before;
    for (int t = 0; t < tasks; ++t) before.push_back(RecordFloatsOf(carried.Result(t)));
    const int finish = carried.analysis.GetPlanFinish();
    // Late tasks pushed far, the one finishing last among them: the project
    // end moves and every late date with it.
    std::vector<int> nudged;
    int lastFinishing = 0;
    for (int t = 1; t < tasks; ++t)
      if (carried.Result(t).Finish > carried.Result(lastFinishing).Finish) lastFinishing = t;
    for (int k = 1 + below(3); k > 0; --k) {
      const int t = k == 1 ? lastFinishing : tasks - 1 - below(tasks / 4);
      const int start = carried.Result(t).Start + 5 + below(20);
      carried.records.GetTask(t)->NudgeDate = start;
      carried.records.GetTask(t)->Start = start;
      whole.records.GetTask(t)->NudgeDate = start;
      nudged.push_back(t);
    }
    ASSERT_TRUE(carried.analysis.RecalculateNudgedTasks(nudged, later));
    whole.analysis.CalculateSchedule(kScheduleFullMode, 0);
    endMoves += carried.analysis.GetPlanFinish() != finish ? 1 : 0;
    std::vector<std::uint8_t> datesMoved(static_cast<std::size_t>(tasks), 0);
    for (const int t : carried.analysis.RecalculatedDateTasks()) datesMoved[static_cast<std::size_t>(t)] = 1;
    for (int t = 0; t < tasks; ++t) {
      SCOPED_TRACE(testing::Message() << "task " << t);
      const std::size_t i = static_cast<std::size_t>(t);
      EXPECT_EQ(carried.Result(t).Start, whole.Result(t).Start);
      EXPECT_EQ(carried.Result(t).Finish, whole.Result(t).Finish);
      if (later[i] != PartialRecalculation::kStoredLater) continue;
      EXPECT_EQ(WorkingFloatsOf(carried, t), RecordFloatsOf(whole.Result(t)));
      if (datesMoved[i] != 0) {
        EXPECT_EQ(RecordFloatsOf(carried.Result(t)), RecordFloatsOf(whole.Result(t)));
      } else {
        EXPECT_EQ(RecordFloatsOf(carried.Result(t)), before[i]);
        keptBack += RecordFloatsOf(carried.Result(t)) == RecordFloatsOf(whole.Result(t)) ? 0 : 1;
      }
    }
    if (HasFailure()) return;
    // Completing for the same entries stores nothing kept back.
    carried.analysis.CompleteDeferredFloats(later);
    for (int t = 0; t < tasks; ++t) {
      const std::size_t i = static_cast<std::size_t>(t);
      if (later[i] == PartialRecalculation::kStoredLater && datesMoved[i] == 0) {
        EXPECT_EQ(RecordFloatsOf(carried.Result(t)), before[i]) << "task " << t;
      }
    }
  }
  EXPECT_GT(endMoves, 0);
  EXPECT_GT(keptBack, 0);
  carried.analysis.CompleteDeferredFloats();
  for (int t = 0; t < tasks; ++t)
    EXPECT_EQ(RecordFloatsOf(carried.Result(t)), RecordFloatsOf(whole.Result(t))) << "task " << t;
}

// A full calculation stores every result: nothing kept back before it is
// written over afterwards by an older value.
TEST(LevellingStoredLaterBaseTest, AFullCalculationLeavesNothingKeptBack) {
  const StoredLaterCase c{"Chains", 17, 80, false};
  ScheduleTestPlan plan;
  BuildStoredLaterChains(c, plan);
  plan.Build();
  plan.analysis.CalculateSchedule(kScheduleFullMode, 0);
  const int tasks = plan.records.GetTaskCount();
  const std::vector<std::uint32_t> later(static_cast<std::size_t>(tasks), PartialRecalculation::kStoredLater);
  const int last = tasks - 1;
  plan.records.GetTask(last)->NudgeDate = plan.Result(last).Start + 30;
  const std::vector<int> nudged{last};
  ASSERT_TRUE(plan.analysis.RecalculateNudgedTasks(nudged, later));
  plan.analysis.CalculateSchedule(kScheduleFullMode, 0);
  std::vector<StoredLaterResults> full;
  for (int t = 0; t < tasks; ++t) full.push_back(RecordFloatsOf(plan.Result(t)));
  plan.analysis.CompleteDeferredFloats();
  EXPECT_TRUE(plan.analysis.RecalculatedTasks().empty());
  for (int t = 0; t < tasks; ++t)
    EXPECT_EQ(RecordFloatsOf(plan.Result(t)), full[static_cast<std::size_t>(t)]) << "task " << t;
}

const StoredLaterCase kStoredLaterCases[] = {
    {"AllUnplaced", 3, 150, false},
    {"SomePlaced", 5, 150, true},
    {"LongerChains", 11, 400, true},
};

INSTANTIATE_TEST_SUITE_P(Plans, LevellingStoredLaterTest, ::testing::ValuesIn(kStoredLaterCases),
                         [](const ::testing::TestParamInfo<StoredLaterCase>& param) { return param.param.name; });

}  // namespace

}  // namespace quel
