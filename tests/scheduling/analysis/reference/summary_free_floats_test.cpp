// Children's free floats bounded by their summaries' where the summaries
// have successors of their own: at the finish, at the start, through two
// outline levels, with progress, and with summaries standing after their
// children in the table. The passes against the depth-first passes they
// replaced (reference_calculation.h), in the full and the risk-iteration
// form, on copies of the same loaded working data.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "scheduling/analysis/schedule_calculation.h"
#include "scheduling/analysis/schedule_data_io.h"
#include "tests/scheduling/analysis/reference/reference_calculation.h"
#include "tests/scheduling/schedule_test_plan.h"

namespace quel {

namespace {

using SummaryFloatPlan = ScheduleTestPlan;

// The tasks the checks below name.
struct SummaryFloatTasks {
  int child = -1;
  int summary = -1;
};

struct SummaryFloatCase {
  const char* name;
  // Adds the tasks, outline and links; the data date is Monday 3 June 2024.
  std::function<SummaryFloatTasks(SummaryFloatPlan&)> build;
  // The child's free float (its free start float where `startSide`), the
  // summary's bounding it.
  int childFreeFloat;
  bool startSide = false;
};

// A summary of two children (2 and 4 days) with an FS successor that a
// ten-day task holds back: the summary can slip six days, its children no
// further, whatever their own float.
SummaryFloatTasks BuildFinishBoundSummary(SummaryFloatPlan& plan, bool summaryLast) {
  constexpr int kDays = SummaryFloatPlan::kSevenDay;
  int s = summaryLast ? -1 : plan.AddTask(0, kDays, kTaskSummary);
  const int first = plan.AddTask(2, kDays);
  const int second = plan.AddTask(4, kDays);
  if (summaryLast) s = plan.AddTask(0, kDays, kTaskSummary);
  plan.Parent(s, first);
  plan.Parent(s, second);
  const int after = plan.AddTask(1, kDays);
  plan.Link(s, after);
  plan.Link(plan.AddTask(10, kDays), after);
  return {first, s};
}

// Two levels, the summaries after the tasks they hold: the outer summary's
// successor leaves it two days, the inner one's four; the child takes the
// outer's through the inner's.
SummaryFloatTasks BuildNestedSummariesLast(SummaryFloatPlan& plan) {
  const int child = plan.AddTask(3, SummaryFloatPlan::kSevenDay);
  const int sibling = plan.AddTask(1, SummaryFloatPlan::kSevenDay);
  const int inner = plan.AddTask(0, SummaryFloatPlan::kSevenDay, kTaskSummary);
  const int outer = plan.AddTask(0, SummaryFloatPlan::kSevenDay, kTaskSummary);
  plan.Parent(outer, inner);
  plan.Parent(inner, child);
  plan.Parent(outer, sibling);
  const int innerNext = plan.AddTask(1, SummaryFloatPlan::kSevenDay);
  const int outerNext = plan.AddTask(1, SummaryFloatPlan::kSevenDay);
  plan.Link(inner, innerNext);
  plan.Link(outer, outerNext);
  plan.Link(plan.AddTask(7, SummaryFloatPlan::kSevenDay), innerNext);
  plan.Link(plan.AddTask(5, SummaryFloatPlan::kSevenDay), outerNext);
  return {child, outer};
}

const SummaryFloatCase kSummaryFloatCases[] = {
    {"SummaryBeforeChildren", [](SummaryFloatPlan& plan) { return BuildFinishBoundSummary(plan, false); }, 6},
    {"SummaryAfterChildren", [](SummaryFloatPlan& plan) { return BuildFinishBoundSummary(plan, true); }, 6},
    {"NestedSummariesAfterChildren", BuildNestedSummariesLast, 2},
    {"StartSuccessorOfSummary",
     [](SummaryFloatPlan& plan) {
       // The summary's SS successor (lag 1) is held back to the sixth day:
       // the summary's start, and with it its child's, may slip four days.
       const int s = plan.AddTask(0, SummaryFloatPlan::kSevenDay, kTaskSummary);
       const int child = plan.AddTask(2, SummaryFloatPlan::kSevenDay);
       plan.Parent(s, child);
       const int next = plan.AddTask(2, SummaryFloatPlan::kSevenDay);
       plan.Link(s, next, kLinkStartToStart, 1);
       plan.Link(plan.AddTask(5, SummaryFloatPlan::kSevenDay), next);
       return SummaryFloatTasks{child, s};
     },
     4, true},
    {"StartedSummaryWithFinishedChild",
     [](SummaryFloatPlan& plan) {
       // A finished child has no float; its started sibling takes the
       // summary's bound.
       const int s = plan.AddTask(0, SummaryFloatPlan::kSevenDay, kTaskSummary);
       const int done = plan.AddTask(2, SummaryFloatPlan::kSevenDay);
       const int running = plan.AddTask(4, SummaryFloatPlan::kSevenDay);
       plan.Parent(s, done);
       plan.Parent(s, running);
       const int day = plan.Date(2024, 6, 3);
       plan.Task(done).ActualStart = day - 5;
       plan.Task(done).ActualFinish = day - 4;
       plan.Task(running).ActualStart = day - 2;
       const int after = plan.AddTask(1, SummaryFloatPlan::kSevenDay);
       plan.Link(s, after);
       plan.Link(plan.AddTask(9, SummaryFloatPlan::kSevenDay), after);
       // The plan runs on beyond: the summary's successor has float.
       plan.AddTask(15, SummaryFloatPlan::kSevenDay);
       return SummaryFloatTasks{running, s};
     },
     5},
};

// Every date and float of the tasks and every link float.
std::vector<std::int32_t> SummaryFloatResults(const ScheduleData& data) {
  std::vector<std::int32_t> values{data.PlanFinish, data.LoopLinks};
  for (std::size_t t = 0; t < data.tasks.size(); ++t) {
    const ScheduleTask& task = data.tasks[t];
    const DeferredTaskResults free = data.DeferredAt(t);
    for (const std::int32_t value :
         {task.EarlyStart, task.EarlyFinish, task.LateStart, task.LateFinish, task.ScheduledStart,
          task.ScheduledFinish, task.TotalFloat, task.TotalStartFloat, free.FreeFloat, free.FreeStartFloat,
          task.CalculatedDuration, free.ElapsedDuration, task.ParentSummary, static_cast<std::int32_t>(task.Critical)})
      values.push_back(value);
  }
  values.insert(values.end(), data.linkFloats.begin(), data.linkFloats.end());
  return values;
}

class SummaryFreeFloatTest : public ::testing::TestWithParam<SummaryFloatCase> {};

TEST_P(SummaryFreeFloatTest, ChildrenTakeTheirSummariesBound) {
  const SummaryFloatCase& c = GetParam();
  SummaryFloatPlan plan;
  plan.analysis.Settings().DataDate = plan.Date(2024, 6, 3);
  const SummaryFloatTasks named = c.build(plan);
  plan.Build();
  ForEachRunBesideReference(plan, [&](const PassesBesideReference& run, bool risk) {
    const ScheduleData& now = run.passes;
    EXPECT_EQ(SummaryFloatResults(now), SummaryFloatResults(run.reference))
        << (risk ? "risk iteration" : "full analysis");
    const ScheduleTask& child = now.tasks[static_cast<std::size_t>(named.child)];
    const DeferredTaskResults childFree = now.DeferredAt(static_cast<std::size_t>(named.child));
    const DeferredTaskResults summaryFree = now.DeferredAt(static_cast<std::size_t>(named.summary));
    if (c.startSide) {
      EXPECT_EQ(childFree.FreeStartFloat, c.childFreeFloat);
      EXPECT_EQ(summaryFree.FreeStartFloat, c.childFreeFloat);
      EXPECT_GT(child.TotalStartFloat, childFree.FreeStartFloat) << "the summary's bound is what limits the child";
    } else {
      EXPECT_EQ(childFree.FreeFloat, c.childFreeFloat);
      EXPECT_EQ(summaryFree.FreeFloat, c.childFreeFloat);
      EXPECT_GT(child.TotalFloat, childFree.FreeFloat) << "the summary's bound is what limits the child";
    }
  });
}

std::string PrintSummaryFloatCase(const ::testing::TestParamInfo<SummaryFloatCase>& info) {
  return info.param.name;
}

INSTANTIATE_TEST_SUITE_P(Outlines, SummaryFreeFloatTest, ::testing::ValuesIn(kSummaryFloatCases),
                         PrintSummaryFloatCase);

}  // namespace

}  // namespace quel
