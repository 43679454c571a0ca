// Many tasks deleted as one step leave the assignment table and every
// task's assignment block exactly as the same tasks deleted one at a time
// from the last; Undo gives every task the assignments it had, and Redo
// ends as the step did.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "document/brenmo_doc.h"
#include "document/editing/tasks/marked_task_delete.h"
#include "model/links/plan_network.h"
#include "model/records/assignment_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "model/resources/plan_resources.h"
#include "tests/document/document_test_context.h"

namespace quel {
namespace {

constexpr int kAssignedTasks = 30;

// T0..T29; most tasks with one to three resource assignments of their own
// amounts, S0 (T0) a summary of T1..T4 with a summary assignment.
std::unique_ptr<CBrenmoDoc> BuildAssignedPlan(DocumentTestContext& context) {
  std::unique_ptr<CBrenmoDoc> plan = context.MakeNewPlan();
  for (const char* id : {"R1", "R2", "R3"}) plan->AddResource(id, "", kLoadingNormal, 10.0, 0, false, true, false);
  CTask task = plan->GetRecords().GetDefaultTask();
  for (int t = 0; t < kAssignedTasks; ++t) {
    task.ID = "T" + std::to_string(t);
    task.RemainingDuration = 1 + t % 4;
    plan->AppendTask(task, false);
  }
  plan->GetRecords().InvalidateTaskIdIndex();
  for (int c = 1; c <= 4; ++c) EXPECT_TRUE(plan->GetNetwork().AddParentChildLinks(0, c));
  plan->GetTask(0)->TaskType = kTaskSummary;
  // Assigned out of task order, so the blocks do not follow the tasks.
  for (const int t : {7, 2, 19, 11, 0, 25, 3, 14, 29, 8, 21, 5, 16, 1, 27, 10}) {
    for (int r = 0; r < 1 + t % 3; ++r) {
      CAssignment assignment = plan->GetRecords().GetDefaultAssignment();
      assignment.Resource = r;
      assignment.Amount = t * 10 + r;
      assignment.Loading = kLoadingNormal;
      EXPECT_TRUE(plan->InsertAssignment(t, assignment, kAssignmentGroupResources));
    }
  }
  CAssignment summary = plan->GetRecords().GetDefaultAssignment();
  summary.Resource = 2;
  summary.Amount = 5.0;
  EXPECT_TRUE(plan->InsertAssignment(0, summary, kAssignmentGroupSummary));
  return plan;
}

// The table as it lies, with every task's block.
struct AssignmentSnapshot {
  std::vector<std::tuple<std::string, int, int, int>> blocks;
  std::vector<std::tuple<int, double, int>> assignments;
  bool operator==(const AssignmentSnapshot&) const = default;
};

AssignmentSnapshot TakeAssignments(const CBrenmoDoc& plan) {
  AssignmentSnapshot shot;
  const PlanRecords& records = plan.GetRecords();
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    shot.blocks.emplace_back(task.ID, task.FirstAssignment, task.AssignmentCount, task.SummaryAssignmentCount);
  }
  for (int a = 0; a < records.GetAssignmentCount(); ++a) {
    const CAssignment& assignment = *records.GetAssignment(a);
    shot.assignments.emplace_back(assignment.Resource, assignment.Amount, assignment.Loading);
  }
  return shot;
}

// Each task's assignments in block order, wherever its block lies: Undo
// puts the tasks' records back at the table's end.
using TaskAssignments = std::vector<std::tuple<std::string, std::vector<std::tuple<int, int, double, int>>>>;

TaskAssignments TakeByTask(const CBrenmoDoc& plan) {
  TaskAssignments tasks;
  const PlanRecords& records = plan.GetRecords();
  for (int t = 0; t < records.GetTaskCount(); ++t) {
    const CTask& task = *records.GetTask(t);
    std::vector<std::tuple<int, int, double, int>> held;
    for (int a = 0; records.IsAssignmentBlockInTable(task) && a < task.AssignmentCount + task.SummaryAssignmentCount;
         ++a) {
      const CAssignment& assignment = *records.GetAssignment(task.FirstAssignment + a);
      held.emplace_back(a < task.AssignmentCount ? 0 : 1, assignment.Resource, assignment.Amount, assignment.Loading);
    }
    tasks.emplace_back(task.ID, held);
  }
  return tasks;
}

TEST(BatchDeleteAssignmentsTest, StepUndoAndRedoEndAsOneByOne) {
  const std::vector<std::vector<int>> cases = {
      {2, 7, 19}, {1, 2, 3, 4}, {0, 1, 2, 3, 4}, {5, 8, 10, 11, 14, 16, 21, 25, 27, 29}, {0, 13, 29}, {1, 2, 3, 4, 20}};
  for (const std::vector<int>& gone : cases) {
    SCOPED_TRACE(::testing::PrintToString(gone));
    DocumentTestContext context;
    std::unique_ptr<CBrenmoDoc> batch = BuildAssignedPlan(context);
    std::unique_ptr<CBrenmoDoc> oneByOne = BuildAssignedPlan(context);
    const TaskAssignments before = TakeByTask(*batch);
    ASSERT_EQ(TakeAssignments(*oneByOne), TakeAssignments(*batch));

    ASSERT_EQ(DeleteTasksAsOneStep(*batch, nullptr, gone), static_cast<int>(gone.size()));
    for (auto it = gone.rbegin(); it != gone.rend(); ++it)
      ASSERT_TRUE(oneByOne->DeleteTask(nullptr, *it, false, true, false));
    const AssignmentSnapshot afterDelete = TakeAssignments(*oneByOne);
    EXPECT_EQ(TakeAssignments(*batch), afterDelete);

    batch->OnUndo();
    EXPECT_EQ(TakeByTask(*batch), before);
    batch->OnRedo();
    EXPECT_EQ(TakeAssignments(*batch), afterDelete);
  }
}

}  // namespace
}  // namespace quel
