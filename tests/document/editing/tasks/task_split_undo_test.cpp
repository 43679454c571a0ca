// Split Task as one undo step: undo gives the task back as it was, with
// its links, assignments, risks and the plan's task numbering; redo splits
// again without a second step.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/editing/tasks/marked_task_delete.h"
#include "document/editing/undo/undo_list.h"
#include "model/fields/task_field_ids.h"
#include "model/resources/plan_resources.h"
#include "risk/inputs/plan_risk_list.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/editing/task_edit_test_support.h"

namespace quel {

namespace {

// Splits or deletes a task, undoes and redoes that step, and checks that the plan reads as it did
// before. TaskSplitUndo compares rows of text taken by Snapshot, while TaskAssignmentsUndo
// compares copies of the assignment records themselves. Tests on the first fixture call BuildPlan
// as their first step; the second fixture fills its plan in SetUp. Both work on the one plan held
// by the fixture, so whatever a test compares later must be captured before the edit. The
// remaining tests cover suspensions, splits that must leave no undo step, and the notices a view
// receives during undo.
class TaskSplitUndo : public TaskEditTest {
 protected:
  // P -> S -> N, finish to start; S is "Pour" with 5 days, under summary G,
  // with a crew assignment, a duration risk and an assignment risk.
  void BuildPlan() {
    g = AddTask("Group");
    p = AddTask("Before");
    s = AddTask("Pour", 5);
    n = AddTask("After");
    MakeChildren(g, {p, s, n});
    Link(p, s);
    Link(s, n, kLinkStartToStart);
    // A failed ASSERT here leaves BuildPlan but not the test that called it, so the test body
    // would go on with a half-built plan.
    ASSERT_TRUE(plan->AddResource("CREW", "Crew", kLoadingNormal, 1.0, -1, false, false, false));
    crew = plan->FindResourceById("CREW");
    CAssignment assignment;
    plan->NewAssignmentFromDefaults(assignment, crew);
    assignment.Amount = 2.0;
    assignment.Budget = 10.0;
    ASSERT_TRUE(plan->InsertAssignment(s, assignment, kAssignmentGroupResources));
    ASSERT_EQ(plan->AddQuickTaskRisk(s), 1);
    // Needs the assignment inserted above, since the risk is attached through the task's
    // FirstAssignment index.
    ASSERT_EQ(plan->AddQuickAssignmentRisk(Task(s).ID, Task(s).FirstAssignment), 1);
    plan->OnPlanDataChanged(1, false);
  }

  // What a user sees of the plan: every task's fields that the split
  // changes, and the plan's risks and numbering.
  std::vector<std::string> Snapshot() {
    // One row per task in plan order, so a task that comes back at another index changes the
    // result even if its fields are right.
    std::vector<std::string> rows;
    for (int t = 0; t < plan->GetTaskCount(); ++t) {
      const CTask& task = Task(t);
      std::string row = task.ID + "|" + task.Description + "|" + std::to_string(task.TaskType) + "|" +
                        std::to_string(task.RemainingDuration) + "|" + std::to_string(task.Start) + "|" +
                        std::to_string(task.Finish) + "|" + std::to_string(task.SummaryLevel) + "|" +
                        std::to_string(task.RowStyle[2]) + "|" + std::to_string(Parent(t));
      // The field texts bring in what the record's plain members above do not show: links on both
      // sides, assigned units and the parent.
      for (const int field : {task_field::kPrecedingTasks, task_field::kSucceedingTasks, task_field::kAssignedUnits,
                              task_field::kParentTask})
        row += "|" + plan->GetTaskFieldText(field, task);
      // Notes whether there is a duration risk, not its index, so a risk that returns in another
      // slot still compares equal.
      row += "|" + std::to_string(task.DurationRisk >= 0);
      rows.push_back(row);
    }
    rows.push_back("risks " + std::to_string(plan->GetRiskList().GetCount()));
    // The default task carries the ID for the next new task, so this row catches an undo that
    // leaves the numbering advanced.
    rows.push_back("next " + plan->GetRecords().GetDefaultTask().ID);
    return rows;
  }

  // Indices into the plan, at -1 until BuildPlan sets them; crew is a resource index, the others
  // are task indices.
  int g = -1;
  int p = -1;
  int s = -1;
  int n = -1;
  int crew = -1;
};

TEST_F(TaskSplitUndo, UndoGivesTheTaskBackAndRedoSplitsAgainInOneStep) {
  BuildPlan();
  const std::vector<std::string> before = Snapshot();
  // Copied as text now, because the step's description must name the ID the task had before the
  // split.
  const std::string id = Task(s).ID;
  const int count = plan->GetTaskCount();

  ASSERT_TRUE(plan->SplitTask(nullptr, s, 2, true));
  const std::vector<std::string> split = Snapshot();
  // This split adds two tasks to the total; the later comparison with the first snapshot proves
  // that undo takes both out again.
  ASSERT_EQ(plan->GetTaskCount(), count + 2);
  EXPECT_EQ(plan->GetUndoHistory().GetUndoDescriptions(), (std::vector<std::string>{"Split task " + id}));

  plan->OnUndo();
  EXPECT_EQ(Snapshot(), before);
  // The assignment and both risks are the task's again.
  const CAssignment* assignment = plan->FindTaskAssignment(s, crew);
  // Stops the test before the pointer is used if undo did not restore the assignment.
  ASSERT_NE(assignment, nullptr);
  EXPECT_DOUBLE_EQ(assignment->Amount, 2.0);
  EXPECT_DOUBLE_EQ(assignment->Budget, 10.0);
  EXPECT_GE(assignment->Risk, 0);
  ASSERT_NE(plan->GetRisk(Task(s).DurationRisk), nullptr);
  // The duration risk and the assignment risk from BuildPlan make two; a higher count would mean
  // that undo left risks of the pieces behind.
  EXPECT_EQ(plan->GetRiskList().GetCount(), 2);
  int found = -1;
  // Looks the task up by ID as well, so the lookup has to agree with the restored record about its
  // index.
  EXPECT_TRUE(plan->LookupTaskIndex(id, found));
  EXPECT_EQ(found, s);

  plan->OnRedo();
  EXPECT_EQ(Snapshot(), split);
  // Still a single description: redo puts the same step back on the undo list instead of recording
  // another one.
  EXPECT_EQ(plan->GetUndoHistory().GetUndoDescriptions(), (std::vector<std::string>{"Split task " + id}));
  EXPECT_FALSE(plan->GetUndoHistory().CanRedo());

  // Any number of times.
  plan->OnUndo();
  // A second round shows that the first undo and redo did not use up the data the step holds.
  EXPECT_EQ(Snapshot(), before);
  plan->OnRedo();
  EXPECT_EQ(Snapshot(), split);
}

// Two assignments with quantities finer than the sheet shows them: undo
// gives back the records, not what their texts read back as.
class TaskAssignmentsUndo : public TaskEditTest {
 protected:
  // Runs before each test of this fixture; a fatal failure in here keeps the test body from
  // running.
  void SetUp() override {
    s = AddTask("Pour", 7);
    ASSERT_TRUE(plan->AddResource("VAN", "Van", kLoadingSpread, 2.5, -1, false, false, false));
    ASSERT_TRUE(plan->AddResource("CREW", "Crew", kLoadingNormal, 13.37, -1, false, false, false));
    for (const char* id : {"VAN", "CREW"}) {
      CAssignment assignment;
      plan->NewAssignmentFromDefaults(assignment, plan->FindResourceById(id));
      assignment.Amount = 1.234567891;
      assignment.Budget = 10.987654321;
      ASSERT_TRUE(plan->InsertAssignment(s, assignment, kAssignmentGroupResources));
    }
    plan->OnPlanDataChanged(1, false);
    // Taken after the plan has been told of its new data, so the copies hold the values the edit
    // will start from.
    before = Assignments();
    ASSERT_EQ(before.size(), 2u);
  }
  // Returns copies, not pointers, so the result stays valid while the split or delete changes the
  // plan. The task's assignments lie side by side from FirstAssignment on.
  std::vector<CAssignment> Assignments() {
    std::vector<CAssignment> assignments;
    for (int a = 0; a < Task(s).AssignmentCount; ++a)
      assignments.push_back(*plan->GetAssignment(Task(s).FirstAssignment + a));
    return assignments;
  }

  int s = -1;
  std::vector<CAssignment> before;
};

TEST_F(TaskAssignmentsUndo, AnUndoneSplitGivesTheAssignmentsBackExactly) {
  ASSERT_TRUE(plan->SplitTask(nullptr, s, 0, true));
  plan->OnUndo();
  // Comparing the vectors also fails if the two assignments return in another order or number.
  EXPECT_EQ(Assignments(), before);
}

TEST_F(TaskAssignmentsUndo, AnUndoneDeleteGivesTheAssignmentsBackExactly) {
  const int gone[] = {s};
  ASSERT_EQ(DeleteTasksAsOneStep(*plan, nullptr, gone), 1);
  plan->OnUndo();
  EXPECT_EQ(Assignments(), before);
}

TEST_F(TaskSplitUndo, ASuspendedTaskGetsItsSuspensionBackOnce) {
  BuildPlan();
  ASSERT_GE(plan->InsertTaskSplit(s, friday, monday), 0);
  const std::string suspensions = plan->GetTaskFieldText(task_field::kSuspendDates, Task(s));
  ASSERT_FALSE(suspensions.empty());
  ASSERT_TRUE(plan->SplitTask(nullptr, s, 2, true));
  plan->OnUndo();
  // A count of 2 would mean that the suspension came back with the record and was then inserted
  // once more.
  EXPECT_EQ(Task(s).SplitCount, 1);
  EXPECT_EQ(plan->GetTaskFieldText(task_field::kSuspendDates, Task(s)), suspensions);
  EXPECT_EQ(plan->GetSplitStart(s, 0), friday);
  EXPECT_EQ(plan->GetSplitFinish(s, 0), monday);
}

TEST_F(TaskSplitUndo, ASplitWithoutRecordingAddsNoStep) {
  BuildPlan();
  ASSERT_TRUE(plan->SplitTask(nullptr, s, 2, false));
  // Holds only if BuildPlan's own edits leave nothing to undo either, so a step found here comes
  // from the split.
  EXPECT_FALSE(plan->GetUndoHistory().CanUndo());
}

TEST_F(TaskSplitUndo, ARefusedSplitAddsNoStep) {
  BuildPlan();
  // The summary task is refused, and the refusal must not leave an empty step behind.
  EXPECT_FALSE(plan->SplitTask(nullptr, g, 0, true));
  EXPECT_FALSE(plan->GetUndoHistory().CanUndo());
}

TEST_F(TaskSplitUndo, TheViewHearsThePiecesGoAndTheTaskComeBackAtItsRow) {
  BuildPlan();
  RecordingTaskListView view;
  plan->AddView(&view);
  const int count = plan->GetTaskCount();
  ASSERT_TRUE(plan->SplitTask(&view, s, 2, true));
  // Drops the notices of the split itself, so that what is collected from here on comes from the
  // undo.
  view.notices.clear();
  plan->OnUndo();
  // The view is a local object and the plan outlives it, so it must be taken off the plan before
  // the test ends.
  plan->RemoveView(&view);

  std::vector<TaskChangeNotice> changes;
  for (const TaskChangeNotice& notice : view.notices)
    if (notice.code != kTaskListRecalculated) changes.push_back(notice);
  // After the split the rows run up to count + 1. The last row goes first, so that count still
  // names the other piece when its turn comes.
  const std::vector<TaskChangeNotice> expected{{&view, count + 1, -1, kTaskChangeDeleted},
                                               {&view, count, -1, kTaskChangeDeleted},
                                               {&view, s, 2, kTaskChangeMoved}};
  EXPECT_EQ(changes, expected);
}

}  // namespace

}  // namespace quel
