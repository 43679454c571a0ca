// A summary that loses its last child to a deletion becomes a normal task
// and gives up its summary assignments; Undo makes it the summary it was,
// with those assignments, their values and their place in the table, and
// Redo deletes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "model/links/plan_network.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

// A percent-complete method no normal task of a new plan is given.
constexpr int kSummaryAssignmentUndoMethod = 3;

// S (0) over M (1) and B (3); M over A (2); T (4) at the top. S and M hold
// a resource assignment and a summary assignment of their own values, T a
// resource assignment after theirs in the table; A and B hold none.
std::unique_ptr<CBrenmoDoc> BuildSummaryAssignmentPlan(DocumentTestContext& context) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  for (const char* id : {"R1", "R2", "R3"}) plan->AddResource(id, "", kLoadingNormal, 10.0, 0, false, true, false);
  CTask task = plan->GetRecords().GetDefaultTask();
  for (const char* id : {"S", "M", "A", "B", "T"}) {
    task.ID = id;
    task.RemainingDuration = 2;
    plan->AppendTask(task, false);
  }
  plan->GetRecords().InvalidateTaskIdIndex();
  EXPECT_TRUE(plan->GetNetwork().AddParentChildLinks(0, 1));
  EXPECT_TRUE(plan->GetNetwork().AddParentChildLinks(1, 2));
  EXPECT_TRUE(plan->GetNetwork().AddParentChildLinks(0, 3));
  for (const int summary : {0, 1}) {
    CTask& record = *plan->GetTask(summary);
    record.TaskType = kTaskSummary;
    record.PercentCompleteDefinition = kSummaryAssignmentUndoMethod;
  }
  plan->GetTask(1)->SummaryLevel = 1;
  plan->GetTask(2)->SummaryLevel = 2;
  plan->GetTask(3)->SummaryLevel = 1;
  const auto assign = [&plan](int t, int resource, int group, double base) {
    CAssignment assignment = plan->GetRecords().GetDefaultAssignment();
    assignment.Resource = resource;
    assignment.Amount = base;
    assignment.Budget = base + 1;
    assignment.Remaining = base + 2;
    assignment.Earned = base + 3;
    assignment.Actual = base + 4;
    assignment.Loading = kLoadingSpread;
    assignment.BudgetCost = base + 5;
    assignment.RemainingCost = base + 6;
    assignment.EarnedCost = base + 7;
    assignment.ActualCost = base + 8;
    EXPECT_TRUE(plan->InsertAssignment(t, assignment, group));
  };
  assign(0, 0, kAssignmentGroupResources, 10);
  assign(1, 1, kAssignmentGroupResources, 20);
  assign(4, 1, kAssignmentGroupResources, 40);
  assign(0, 2, kAssignmentGroupSummary, 50);
  assign(1, 0, kAssignmentGroupSummary, 60);
  assign(0, 1, kAssignmentGroupSummary, 70);
  // The quantities the analysis derives, as every later analysis gives them.
  plan->GetTimeAnalysis().RunTimeAnalysis(0, 0);
  return plan;
}

// Every task's type, method, level and assignment block, and the table.
struct SummaryAssignmentShot {
  std::vector<std::tuple<std::string, int, int, int, int, int, int>> tasks;
  std::vector<CAssignment> assignments;
  bool operator==(const SummaryAssignmentShot&) const = default;
};

SummaryAssignmentShot TakeSummaryAssignmentShot(const CBrenmoDoc& plan) {
  SummaryAssignmentShot shot;
  const PlanRecords& records = plan.GetRecords();
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    shot.tasks.emplace_back(task.ID, task.TaskType, task.PercentCompleteDefinition, task.SummaryLevel,
                            task.FirstAssignment, task.AssignmentCount, task.SummaryAssignmentCount);
  }
  for (int a = 0; a < records.GetAssignmentCount(); ++a) shot.assignments.push_back(*records.GetAssignment(a));
  return shot;
}

// Each task's assignments in block order, wherever the block lies: a
// deleted task's records come back at the table's end.
using HeldAssignments = std::vector<std::tuple<std::string, int, int, std::vector<CAssignment>>>;

HeldAssignments TakeHeldAssignments(const CBrenmoDoc& plan) {
  HeldAssignments held;
  const PlanRecords& records = plan.GetRecords();
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    std::vector<CAssignment> block;
    for (int a = 0; records.IsAssignmentBlockInTable(task) && a < task.AssignmentCount + task.SummaryAssignmentCount;
         ++a)
      block.push_back(*records.GetAssignment(task.FirstAssignment + a));
    held.emplace_back(task.ID, task.TaskType, task.AssignmentCount, block);
  }
  return held;
}

// Each task's ID with its parent's ID (empty at the top of the outline).
std::vector<std::pair<std::string, std::string>> TakeSummaryAssignmentTree(const CBrenmoDoc& plan) {
  std::vector<std::pair<std::string, std::string>> tree;
  for (int t = 0; t < plan.GetTaskCount(); ++t) {
    const int parent = plan.GetParentTaskIndex(t);
    tree.emplace_back(plan.GetTask(t)->ID, parent >= 0 ? plan.GetTask(parent)->ID : std::string());
  }
  return tree;
}

struct SummaryAssignmentCase {
  std::vector<int> gone;
  int turnedNormal;  // the summary the deletion leaves without children, -1 none
};

TEST(SummaryAssignmentUndoTest, UndoGivesBackTheSummaryAndItsAssignments) {
  const SummaryAssignmentCase cases[] = {
      {{2}, 1},        // M loses A
      {{2, 3}, 1},     // M loses A, S keeps M
      {{2, 3, 4}, 1},
      {{1, 2, 3}, 0},  // M goes with all it holds, S loses every child
      {{0}, -1},       // S goes, M and B stay without a parent
      {{0, 2}, 1},     // S goes, M loses A
      {{0, 3}, -1},    // S goes with B, M stays
      {{0, 1}, -1},    // S and M go, A and B stay
  };
  for (const SummaryAssignmentCase& test : cases) {
    SCOPED_TRACE(::testing::PrintToString(test.gone));
    DocumentTestContext context;
    std::unique_ptr<CBrenmoDoc> plan = BuildSummaryAssignmentPlan(context);
    const SummaryAssignmentShot before = TakeSummaryAssignmentShot(*plan);
    const HeldAssignments heldBefore = TakeHeldAssignments(*plan);
    const auto treeBefore = TakeSummaryAssignmentTree(*plan);

    ASSERT_EQ(DeleteTasksAsOneStep(*plan, nullptr, test.gone), static_cast<int>(test.gone.size()));
    // The command that deletes then analyses the plan, as Redo does: a
    // summary left without children keeps no duration, so its own
    // resource assignments have nothing left to do.
    plan->UpdateTaskLinkEnds(-1);
    plan->OnPlanDataChanged(1, false);
    const SummaryAssignmentShot afterDelete = TakeSummaryAssignmentShot(*plan);
    const auto treeAfterDelete = TakeSummaryAssignmentTree(*plan);
    if (test.turnedNormal >= 0) {
      const CTask& left = *plan->GetTask(test.turnedNormal);
      ASSERT_EQ(left.TaskType, kTaskNormal);
      ASSERT_EQ(left.SummaryAssignmentCount, 0);
      ASSERT_NE(left.PercentCompleteDefinition, kSummaryAssignmentUndoMethod);
    }

    // Deleted tasks holding no assignment of their own leave the table as
    // it was; otherwise their records come back at its end.
    const bool ownRecordsGone = std::any_of(test.gone.begin(), test.gone.end(),
                                            [](int task) { return task == 0 || task == 1 || task == 4; });
    for (int round = 0; round < 2; ++round) {
      SCOPED_TRACE(round == 0 ? "first undo" : "undo after redo");
      plan->OnUndo();
      EXPECT_EQ(TakeSummaryAssignmentTree(*plan), treeBefore);
      EXPECT_EQ(TakeHeldAssignments(*plan), heldBefore);
      if (!ownRecordsGone) {
        EXPECT_EQ(TakeSummaryAssignmentShot(*plan), before);
      }
      // The summaries roll up what they held before.
      plan->GetTimeAnalysis().RunTimeAnalysis(0, 0);
      EXPECT_EQ(TakeHeldAssignments(*plan), heldBefore);
      plan->OnRedo();
      EXPECT_EQ(TakeSummaryAssignmentTree(*plan), treeAfterDelete);
      EXPECT_EQ(TakeSummaryAssignmentShot(*plan), afterDelete);
    }
  }
}

// Two deletions, the second taking the last child: each Undo goes back one
// step exactly.
TEST(SummaryAssignmentUndoTest, EachUndoOfTwoDeletionsGoesBackOneStep) {
  DocumentTestContext context;
  std::unique_ptr<CBrenmoDoc> plan = BuildSummaryAssignmentPlan(context);
  const SummaryAssignmentShot before = TakeSummaryAssignmentShot(*plan);
  ASSERT_EQ(DeleteTasksAsOneStep(*plan, nullptr, std::vector<int>{3}), 1);
  const SummaryAssignmentShot afterFirst = TakeSummaryAssignmentShot(*plan);
  ASSERT_EQ(DeleteTasksAsOneStep(*plan, nullptr, std::vector<int>{2}), 1);
  ASSERT_EQ(plan->GetTask(1)->TaskType, kTaskNormal);
  plan->OnUndo();
  EXPECT_EQ(TakeSummaryAssignmentShot(*plan), afterFirst);
  plan->OnUndo();
  EXPECT_EQ(TakeSummaryAssignmentShot(*plan), before);
}

}  // namespace
}  // namespace quel
