// Levelling through the plan document with the plan's own priority: the
// priority keeps its order from one cycle to the next and mends it for what
// the cycle changed. Every cycle's order, and the levelled plan, must be
// those of sorting the whole list again each cycle, whatever the keys:
// texts, descending numbers, many ties, values the cycles change, values
// that force the whole calculation, values levelling writes itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/files/native/plan_file_parts.h"
#include "document/levelling/level_priority_spec.h"
#include "document/plan_settings.h"
#include "model/fields/task_field_ids.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "scheduling/levelling/levelling_priority.h"
#include "scheduling/levelling/resource_levelling.h"
#include "tests/document/document_test_context.h"
#include "tests/document/levelling/levelled_cranes.h"

namespace quel {

namespace {

// Chains of one- to six-day tasks on two cranes, grouped under summaries
// when asked (levelling then calculates the whole plan every cycle), with
// descriptions in mixed case sharing first letters, few priorities
// (many ties), group codes on some tasks and deadlines that hold some late
// dates apart from the project end.
void BuildOutlinedCranes(CBrenmoDoc& plan, unsigned seed, bool outlined) {
  std::mt19937 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
  AddLevelledCranes(plan);
  if (::testing::Test::HasFatalFailure()) return;
  const int taskCount = 100;
  std::vector<int> summaries;
  for (int t = 0; t < taskCount; ++t) {
    const int index = plan.AppendNewTask(false);
    ASSERT_EQ(index, t);
    CTask& task = *plan.GetTask(index);
    task.ID = "T" + std::to_string(1000 + t);
    task.Calendar = plan.GetStandardCalendar();
    if (outlined && t % 12 == 0) {
      task.TaskType = kTaskSummary;
      task.Description = "Stage " + std::to_string(t / 12);
      summaries.push_back(t);
      continue;
    }
    const char letters[] = {'a', 'B', 'c', 'D'};
    task.Description = std::string(1, letters[below(4)]) + (below(2) == 0 ? "x" : "X") + std::to_string(below(4));
    task.Priority = below(3) * 10;
    if (below(4) == 0) task.GroupCode = below(2) == 0 ? "G1" : "G2";
    task.RemainingDuration = (1 + below(6)) * plan.SubUnitsPerDay();
    task.OriginalDuration = task.RemainingDuration;
  }
  plan.GetRecords().InvalidateTaskIdIndex();
  // Most tasks under the summary before them; some stay at the top.
  for (int t = 1; t < taskCount && outlined; ++t) {
    if (t % 12 == 0 || t % 12 == 11) continue;
    ASSERT_TRUE(plan.AttachChildTask(t - t % 12, t));
  }
  CBrenmoDoc::RecalcOutlineLevels(plan.GetRecords());
  for (int t = 2; t < taskCount; ++t) {
    if ((outlined && t % 12 == 0) || below(10) >= 7) continue;
    const int from = t - 1 - below(std::min(t - 1, 12));
    if (outlined && from % 12 == 0) continue;
    ASSERT_TRUE(plan.AddLink(from, t, 0, kLinkFinishToStart, false));
  }
  for (int t = 0; t < taskCount; ++t) {
    if (plan.GetTask(t)->TaskType == kTaskSummary) continue;
    CAssignment assignment;
    assignment.Resource = plan.FindResourceById("CRANE" + std::to_string(below(2)));
    assignment.Amount = 1.0 + below(2);
    assignment.Loading = kLoadingNormal;
    ASSERT_TRUE(plan.InsertAssignment(t, assignment, 0));
  }
  plan.RunTimeAnalysis(0, 0);
  for (int t = 5; t < taskCount; t += 9) {
    CTask& task = *plan.GetTask(t);
    if (task.TaskType == kTaskSummary) continue;
    task.ConstraintType = kConstraintFinishOnOrBefore;
    task.ConstraintDate = task.Finish + 3 * plan.SubUnitsPerDay();
  }
  plan.RunTimeAnalysis(0, 0);
}

// The plan's own priority, its order each cycle noted: mended from the
// last cycle's, or sorted whole every cycle.
class NotedPriority final : public ILevellingPriority {
 public:
  NotedPriority(CBrenmoDoc& plan, bool whole)
      : own_(SortPlanAccess{plan.GetRecords(), plan.GetTaskFields(), plan.GetFieldValues(), plan.GetNumberFormat()},
             MakeLevelPrioritySpec(plan)),
        whole_(whole) {}
  void Order(const PlanRecords& records, std::span<const int> tasks, std::span<int> ordered) const override {
    own_.Order(records, tasks, ordered);
    orders.emplace_back(ordered.begin(), ordered.end());
  }
  void OrderAgain(const PlanRecords& records, std::span<const int> tasks, const LevellingListChanges& changes,
                  std::span<int> ordered) const override {
    if (whole_)
      own_.Order(records, tasks, ordered);
    else
      own_.OrderAgain(records, tasks, changes, ordered);
    orders.emplace_back(ordered.begin(), ordered.end());
    told += changes.told ? 1 : 0;
  }
  bool ReadsOnlyCarriedValues() const override { return own_.ReadsOnlyCarriedValues(); }

  mutable std::vector<std::vector<int>> orders;
  mutable int told = 0;

 private:
  SortSpecLevellingPriority own_;
  bool whole_;
};

struct KeptOrderCase {
  const char* name;
  std::vector<LevelPriorityKey> keys;
  bool keepSummaries = true;
  bool caseSensitive = false;
  bool byGroupCode = false;
  bool told = true;  // cycles after the first are told what changed
};

void PrintTo(const KeptOrderCase& c, std::ostream* os) { *os << c.name; }

enum class Ordering { Document, Mended, Whole };

struct KeptOrderRun {
  // Per task: start, finish, levelled start, mark, splits.
  std::vector<std::array<int, 5>> tasks;
  std::vector<std::vector<int>> orders;
  int cycles = 0;
  int told = 0;
};

KeptOrderRun LevelOutlinedCranes(DocumentTestContext& context, const KeptOrderCase& c, bool outlined,
                                 Ordering ordering) {
  const std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  BuildOutlinedCranes(*plan, 83, outlined);
  plan->Settings().levelling.LevelPriority = c.keys;
  PlanFileValues& file = plan->GetFileCompanion().values;
  file.levelKeepSummaryStructure = c.keepSummaries ? 1 : 0;
  file.levelCaseSensitive = c.caseSensitive ? 1 : 0;
  file.levelOrderByGroupCode = c.byGroupCode ? 1 : 0;
  plan->BeginLevelling();
  std::unique_ptr<NotedPriority> noted;
  if (ordering != Ordering::Document) {
    noted = std::make_unique<NotedPriority>(*plan, ordering == Ordering::Whole);
    plan->GetLeveller().SetPriority(noted.get());
  }
  plan->LevelResources(false);
  KeptOrderRun run;
  run.cycles = plan->GetLeveller().GetCycleCount();
  plan->EndLevelling();
  if (noted != nullptr) {
    run.orders = noted->orders;
    run.told = noted->told;
  }
  for (int t = 0; t < plan->GetRecords().GetTaskCount(); ++t) {
    const CTask& task = *plan->GetTask(t);
    run.tasks.push_back({task.Start, task.Finish, task.NudgeDate, task.ResourceScheduled ? 1 : 0, task.SplitCount});
  }
  return run;
}

class DocumentLevellingKeptOrder : public ::testing::TestWithParam<KeptOrderCase> {
 protected:
  DocumentTestContext context;
};

TEST_P(DocumentLevellingKeptOrder, EveryCycleOrdersAsTheWholeSort) {
  const KeptOrderCase& c = GetParam();
  for (const bool outlined : {false, true}) {
    SCOPED_TRACE(outlined ? "with summaries" : "without summaries");
    const KeptOrderRun whole = LevelOutlinedCranes(context, c, outlined, Ordering::Whole);
    const KeptOrderRun mended = LevelOutlinedCranes(context, c, outlined, Ordering::Mended);
    EXPECT_GT(whole.cycles, 5);
    ASSERT_EQ(mended.orders.size(), whole.orders.size());
    for (std::size_t cycle = 0; cycle < whole.orders.size(); ++cycle)
      ASSERT_EQ(mended.orders[cycle], whole.orders[cycle]) << "order " << cycle;
    EXPECT_EQ(mended.cycles, whole.cycles);
    EXPECT_EQ(mended.tasks, whole.tasks);
    // Whether the cycles could say which tasks changed, or calculated the
    // whole plan (as they do in a plan with summaries).
    if (c.told && !outlined)
      EXPECT_GT(mended.told, 0);
    else
      EXPECT_EQ(mended.told, 0);
  }
}

TEST_P(DocumentLevellingKeptOrder, TheDocumentLevelsAsTheWholeSort) {
  const KeptOrderCase& c = GetParam();
  for (const bool outlined : {false, true}) {
    SCOPED_TRACE(outlined ? "with summaries" : "without summaries");
    const KeptOrderRun whole = LevelOutlinedCranes(context, c, outlined, Ordering::Whole);
    const KeptOrderRun own = LevelOutlinedCranes(context, c, outlined, Ordering::Document);
    EXPECT_EQ(own.cycles, whole.cycles);
    ASSERT_EQ(own.tasks.size(), whole.tasks.size());
    for (std::size_t t = 0; t < whole.tasks.size(); ++t) EXPECT_EQ(own.tasks[t], whole.tasks[t]) << "task " << t;
  }
}

std::string KeptOrderCaseName(const ::testing::TestParamInfo<KeptOrderCase>& info) { return info.param.name; }

namespace tf = task_field;

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Priorities, DocumentLevellingKeptOrder,
    ::testing::Values(
        // The keys of a new plan and of "Restore default", with and without the summaries kept.
        KeptOrderCase{"NewPlan", {{tf::kPriority}, {tf::kTotalStartFloat}, {tf::kFreeStartFloat}}},
        KeptOrderCase{"NewPlanFlat", {{tf::kPriority}, {tf::kTotalStartFloat}, {tf::kFreeStartFloat}}, false},
        KeptOrderCase{"Restored", {{tf::kTotalStartFloat}, {tf::kFreeStartFloat}}},
        // Texts: whole, from the second character, case-sensitive, by group code.
        KeptOrderCase{"Description", {{tf::kDescription}, {tf::kTotalFinishFloat, 1}}},
        KeptOrderCase{"DescriptionFromSecond", {{tf::kDescription, 0, 0, 2}, {tf::kLateStart}}, false},
        KeptOrderCase{"DescriptionCaseSensitive", {{tf::kDescription, 1}, {tf::kFreeFinishFloat}}, true, true},
        KeptOrderCase{"GroupCodes", {{tf::kTotalStartFloat}}, true, false, true},
        KeptOrderCase{"IdDescending", {{tf::kId, 1}}},
        // Descending numbers, and a key with many ties broken by task order.
        KeptOrderCase{"PriorityDescending", {{tf::kPriority, 1}, {tf::kTotalStartFloat, 1}}},
        KeptOrderCase{"PriorityTies", {{tf::kPriority}}, false},
        // Values the cycles change.
        KeptOrderCase{"Start", {{tf::kStart, 1}, {tf::kFinish}}},
        KeptOrderCase{"LateFinish", {{tf::kLateFinish}, {tf::kEarlyStart, 1}}, false},
        KeptOrderCase{"LongestFirst", {{tf::kRemainingDuration, 1}, {tf::kFreeStartFloat}}},
        // Values levelling writes itself, which no recalculation tells of.
        KeptOrderCase{"LevelledMark", {{tf::kBeenScheduled}, {tf::kTotalStartFloat}}},
        KeptOrderCase{"LevelledStart", {{tf::kNudgedDate, 1}, {tf::kId}}, false},
        // Values only the whole calculation keeps current.
        KeptOrderCase{"Critical", {{tf::kCritical, 1}, {tf::kDescription}}, true, false, false, false},
        KeptOrderCase{"TotalCost", {{tf::kTotalCost}}, false, false, false, false},
        KeptOrderCase{"NoKeys", {}}),
    KeptOrderCaseName);
// clang-format on

}  // namespace

}  // namespace quel
