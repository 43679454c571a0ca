// Levelling through the plan document with the plan's own priority: a cycle
// that only delayed tasks carries the last calculation forward when every
// key of the priority reads values that recalculation keeps current, and
// calculates the whole plan otherwise; either way the levelled plan comes
// out as with the whole calculation after every cycle.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/plan_settings.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/levelling/resource_levelling.h"
#include "tests/document/document_test_context.h"
#include "tests/document/levelling/levelled_cranes.h"

namespace quel {

namespace {

// Tasks of one to six days in chains of finish-to-start links, each asking
// one of two cranes for one or two units, some with deadlines; priorities,
// descriptions and durations vary, so that every key orders the tasks
// differently.
void BuildCraneChains(CBrenmoDoc& plan, unsigned seed) {
  std::mt19937 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  AddLevelledCranes(plan);
  if (::testing::Test::HasFatalFailure()) return;
  const int taskCount = 90;
  for (int t = 0; t < taskCount; ++t) {
    const int index = plan.AppendNewTask(false);
    ASSERT_EQ(index, t);
    CTask& task = *plan.GetTask(index);
    task.ID = "T" + std::to_string(1000 + t);
    task.Description = std::string(1, static_cast<char>('a' + below(26))) + std::to_string(below(100));
    task.Priority = below(5) * 10;
    task.Calendar = plan.GetStandardCalendar();
    task.RemainingDuration = (1 + below(6)) * plan.SubUnitsPerDay();
    task.OriginalDuration = task.RemainingDuration;
  }
  plan.GetRecords().InvalidateTaskIdIndex();
  for (int t = 1; t < taskCount; ++t) {
    if (below(10) < 7) {
      const int from = t - 1 - below(std::min(t, 12));
      ASSERT_TRUE(plan.AddLink(from, t, 0, kLinkFinishToStart, false));
    }
  }
  for (int t = 0; t < taskCount; ++t) {
    CAssignment assignment;
    assignment.Resource = plan.FindResourceById("CRANE" + std::to_string(below(2)));
    assignment.Amount = 1.0 + below(2);
    assignment.Loading = kLoadingNormal;
    ASSERT_TRUE(plan.InsertAssignment(t, assignment, 0));
  }
  plan.RunTimeAnalysis(0, 0);
  // Late dates held by deadlines do not follow the project end, so a
  // levelling that moves the end moves the late dates unevenly.
  for (int t = 4; t < taskCount; t += 9) {
    CTask& task = *plan.GetTask(t);
    task.ConstraintType = kConstraintFinishOnOrBefore;
    task.ConstraintDate = task.Finish + 3 * plan.SubUnitsPerDay();
  }
  plan.RunTimeAnalysis(0, 0);
}

struct CarriedPriorityRun {
  // Per task: start, finish, levelled start, mark, splits.
  std::vector<std::array<int, 5>> tasks;
  int cycles = 0;
  int carried = 0;
};

CarriedPriorityRun LevelCraneChains(DocumentTestContext& context, const std::vector<LevelPriorityKey>& keys,
                                    bool wholeRecalculation) {
  const std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  BuildCraneChains(*plan, 83);
  plan->Settings().levelling.LevelPriority = keys;
  plan->GetLeveller().SetWholeRecalculation(wholeRecalculation);
  plan->BeginLevelling();
  plan->LevelResources(false);
  CarriedPriorityRun run;
  run.cycles = plan->GetLeveller().GetCycleCount();
  run.carried = plan->GetLeveller().GetCarriedRecalculationCount();
  plan->EndLevelling();
  for (int t = 0; t < plan->GetRecords().GetTaskCount(); ++t) {
    const CTask& task = *plan->GetTask(t);
    run.tasks.push_back({task.Start, task.Finish, task.NudgeDate, task.ResourceScheduled ? 1 : 0, task.SplitCount});
  }
  return run;
}

struct CarriedPriorityCase {
  const char* name;
  std::vector<LevelPriorityKey> keys;
  bool carried;  // the recalculation may carry the last one forward
};

void PrintTo(const CarriedPriorityCase& c, std::ostream* os) { *os << c.name; }

class DocumentLevellingCarried : public ::testing::TestWithParam<CarriedPriorityCase> {
 protected:
  DocumentTestContext context;
};

TEST_P(DocumentLevellingCarried, TheLevelledPlanMatchesTheWholeRecalculation) {
  const CarriedPriorityCase& c = GetParam();
  const CarriedPriorityRun carried = LevelCraneChains(context, c.keys, false);
  const CarriedPriorityRun whole = LevelCraneChains(context, c.keys, true);
  EXPECT_GT(whole.cycles, 5);
  EXPECT_EQ(whole.carried, 0);
  if (c.carried)
    EXPECT_GT(carried.carried, 0);
  else
    EXPECT_EQ(carried.carried, 0);
  EXPECT_EQ(carried.cycles, whole.cycles);
  ASSERT_EQ(carried.tasks.size(), whole.tasks.size());
  for (std::size_t t = 0; t < whole.tasks.size(); ++t) EXPECT_EQ(carried.tasks[t], whole.tasks[t]) << "task " << t;
}

std::string CarriedPriorityCaseName(const ::testing::TestParamInfo<CarriedPriorityCase>& info) {
  return info.param.name;
}

namespace tf = task_field;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Priorities, DocumentLevellingCarried,
    ::testing::Values(
        // The keys of a new plan and of "Restore default".
        CarriedPriorityCase{"NewPlan", {{tf::kPriority}, {tf::kTotalStartFloat}, {tf::kFreeStartFloat}}, true},
        CarriedPriorityCase{"Restored", {{tf::kTotalStartFloat}, {tf::kFreeStartFloat}}, true},
        CarriedPriorityCase{"PriorityDescending", {{tf::kPriority, 1}, {tf::kId}}, true},
        CarriedPriorityCase{"Description", {{tf::kDescription}, {tf::kTotalFinishFloat, 1}}, true},
        CarriedPriorityCase{"LongestFirst", {{tf::kRemainingDuration, 1}, {tf::kFreeFinishFloat}}, true},
        CarriedPriorityCase{"LateFinish", {{tf::kLateFinish}, {tf::kEarlyStart, 1}}, true},
        CarriedPriorityCase{"Start", {{tf::kStart, 1}, {tf::kFinish}}, true},
        CarriedPriorityCase{"NoKeys", {}, true},
        // Values the carried recalculation leaves as they were.
        // Ordered on stale just-in-time dates, this plan would level otherwise.
        CarriedPriorityCase{"JustInTimeStart", {{tf::kJustInTimeStart}}, false},
        CarriedPriorityCase{"Critical", {{tf::kCritical, 1}, {tf::kDescription}}, false},
        CarriedPriorityCase{"TotalCost", {{tf::kTotalCost}}, false}),
    CarriedPriorityCaseName);
// clang-format on

}  // namespace

}  // namespace quel
