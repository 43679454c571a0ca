// Splitting a task in two through the document: pieces, links, tree,
// assignments, risks, progress and refusals.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "document/editing/tasks/task_add_view_lists.h"
#include "model/resources/plan_resources.h"
#include "risk/inputs/plan_risk_list.h"
#include "scheduling/analysis/time_analysis.h"
#include "tests/document/editing/task_edit_test_support.h"

namespace quel {

namespace {

using Links = std::vector<std::pair<std::string, int>>;

// The three indexes stay -1 until BuildChain is called, so a test that uses p, s or n has to call
// it first. Tests that need a lone task add their own.
class TaskSplit : public TaskEditTest {
 protected:
  // P -> S -> N, finish to start; S is "Pour" with 5 days.
  void BuildChain() {
    // The order of adding matters: it fixes the rows and the generated IDs that the first test
    // expects for the pieces.
    p = AddTask("Before");
    s = AddTask("Pour", 5);
    n = AddTask("After");
    Link(p, s);
    Link(s, n);
  }
  int p = -1;
  int s = -1;
  int n = -1;
};

TEST_F(TaskSplit, PiecesTakeTheWorkAndTheNeighboursLinks) {
  BuildChain();
  RecordingTaskListView view;
  // The view is added after the chain is built and removed right after the split, so its notices
  // come from the split alone.
  plan->AddView(&view);
  const int count = plan->GetTaskCount();
  ASSERT_TRUE(plan->SplitTask(nullptr, s, 1, false));
  plan->RemoveView(&view);

  // Pieces are appended at the end of the task list, so their indexes are the old count and the
  // one after it, and p, s and n stay valid.
  ASSERT_EQ(plan->GetTaskCount(), count + 2);
  const int first = count;
  const int second = count + 1;
  // New IDs 0040 and 0050 after the tasks 0010, 0020 and 0030.
  EXPECT_EQ(Task(first).ID, "0040_1");
  EXPECT_EQ(Task(second).ID, "0050_2");
  EXPECT_EQ(Task(first).Description, "Pour pt 1");
  EXPECT_EQ(Task(second).Description, "Pour pt 2");
  EXPECT_EQ(Task(first).RemainingDuration, 3);
  EXPECT_EQ(Task(second).RemainingDuration, 2);
  EXPECT_EQ(Task(first).Calendar, kStandard);

  // The split task is the pieces' summary and keeps no logic links.
  EXPECT_EQ(Parent(first), s);
  EXPECT_EQ(Parent(second), s);
  EXPECT_EQ(Task(s).TaskType, kTaskSummary);
  EXPECT_EQ(Task(first).SummaryLevel, Task(s).SummaryLevel + 1);
  EXPECT_TRUE(LogicLinks(s, false).empty());
  EXPECT_TRUE(LogicLinks(s, true).empty());
  // LogicLinks gives the predecessors for false and the successors for true, each with the other
  // task's ID and the link type. The incoming link went to the first piece, the outgoing one to
  // the second, and a new finish to start link joins the two. Both ends of each link are checked,
  // since a link is reached from either task.
  EXPECT_EQ(LogicLinks(first, false), (Links{{Task(p).ID, kLinkFinishToStart}}));
  EXPECT_EQ(LogicLinks(first, true), (Links{{"0050_2", kLinkFinishToStart}}));
  EXPECT_EQ(LogicLinks(second, false), (Links{{"0040_1", kLinkFinishToStart}}));
  EXPECT_EQ(LogicLinks(second, true), (Links{{Task(n).ID, kLinkFinishToStart}}));
  EXPECT_EQ(LogicLinks(p, true), (Links{{"0040_1", kLinkFinishToStart}}));
  EXPECT_EQ(LogicLinks(n, false), (Links{{"0050_2", kLinkFinishToStart}}));

  // The split task's individual style marks it.
  EXPECT_EQ(Task(s).RowStyle[2], 3);
  EXPECT_EQ(Task(s).IndividualStyleValue2, 1);
  EXPECT_EQ(Task(s).IndividualStyleValue3, 1);

  // The analysis ran on the new network: the second piece follows the first.
  EXPECT_GT(Task(second).Start, Task(first).Finish);
  EXPECT_GT(Task(first).Start, Task(p).Finish);
  EXPECT_GT(Task(n).Start, Task(second).Finish);
  EXPECT_TRUE(plan->IsModified());
  int found = -1;
  // The new ID must already be known to the lookup when the split returns.
  EXPECT_TRUE(plan->LookupTaskIndex("0050_2", found));
  EXPECT_EQ(found, second);

  // The whole list is compared, so the order counts and an extra notice fails the test. Both
  // pieces are announced as inserted below row 1, then the split task itself as moved, and the
  // recalculation comes last, when the tree is complete.
  const std::vector<TaskChangeNotice> expected{{nullptr, first, 2, kTaskChangeInserted},
                                               {nullptr, second, 3, kTaskChangeInserted},
                                               {nullptr, s, 1, kTaskChangeMoved},
                                               {nullptr, -1, -1, kTaskListRecalculated}};
  EXPECT_EQ(view.notices, expected);
}

TEST_F(TaskSplit, RemainingDurationsOfThePieces) {
  const struct {
    int remaining;
    int first;
    int second;
  } cases[] = {{5, 3, 2}, {1, 1, 1}, {0, 0, 1}};
  for (const auto& c : cases) {
    const int task = AddTask("T", c.remaining);
    // Each round leaves three more tasks in the plan, the new one and its two pieces, so the count
    // has to be read again before every split.
    const int count = plan->GetTaskCount();
    ASSERT_TRUE(plan->SplitTask(nullptr, task, 0, false));
    EXPECT_EQ(Task(count).RemainingDuration, c.first) << c.remaining;
    EXPECT_EQ(Task(count + 1).RemainingDuration, c.second) << c.remaining;
  }
}

TEST_F(TaskSplit, AssignmentsAreDividedByTheirLoading) {
  BuildChain();
  ASSERT_TRUE(plan->AddResource("CREW", "Crew", kLoadingNormal, 1.0, -1, false, false, false));
  ASSERT_TRUE(plan->AddResource("MIX", "Mix", kLoadingBack, 1.0, -1, false, false, false));
  const int crew = plan->FindResourceById("CREW");
  const int mix = plan->FindResourceById("MIX");
  CAssignment normal;
  plan->NewAssignmentFromDefaults(normal, crew);
  // The loading is set after the defaults are filled in, so the result does not depend on what the
  // resource hands to a new assignment.
  normal.Loading = kLoadingNormal;
  normal.Amount = 2.0;
  normal.Budget = 10.0;
  ASSERT_TRUE(plan->InsertAssignment(s, normal, kAssignmentGroupResources));
  CAssignment back;
  plan->NewAssignmentFromDefaults(back, mix);
  back.Loading = kLoadingBack;
  back.Amount = 8.0;
  back.Budget = 8.0;
  ASSERT_TRUE(plan->InsertAssignment(s, back, kAssignmentGroupResources));

  const int count = plan->GetTaskCount();
  ASSERT_TRUE(plan->SplitTask(nullptr, s, 1, false));
  const int first = count;
  const int second = count + 1;

  // The split task is a summary now and must give up its assignments, or the work would be counted
  // there and again in the pieces.
  EXPECT_EQ(Task(s).AssignmentCount, 0);
  const CAssignment* crewFirst = plan->FindTaskAssignment(first, crew);
  const CAssignment* crewSecond = plan->FindTaskAssignment(second, crew);
  ASSERT_NE(crewFirst, nullptr);
  ASSERT_NE(crewSecond, nullptr);
  EXPECT_DOUBLE_EQ(crewFirst->Amount, 2.0);
  EXPECT_DOUBLE_EQ(crewSecond->Amount, 2.0);
  // The five days are split into 3 and 2, so the budget of 10 is shared as 6 and 4, while the rate
  // of 2.0 stays the same in both.
  EXPECT_DOUBLE_EQ(crewFirst->Budget, 6.0);
  EXPECT_DOUBLE_EQ(crewSecond->Budget, 4.0);
  // Back loading: the second piece, which holds the finish, takes it whole.
  const CAssignment* mixFirst = plan->FindTaskAssignment(first, mix);
  const CAssignment* mixSecond = plan->FindTaskAssignment(second, mix);
  ASSERT_NE(mixFirst, nullptr);
  ASSERT_NE(mixSecond, nullptr);
  // The first piece does get an assignment to the resource, but an empty one, so a missing
  // assignment would be an error here.
  EXPECT_DOUBLE_EQ(mixFirst->Amount, 0.0);
  EXPECT_DOUBLE_EQ(mixSecond->Amount, 8.0);
  EXPECT_DOUBLE_EQ(mixSecond->Budget, 8.0);
}

TEST_F(TaskSplit, TheSplitTasksRisksGoAndAnAssignmentRiskMovesToAPiece) {
  BuildChain();
  ASSERT_TRUE(plan->AddResource("CREW", "Crew", kLoadingNormal, 1.0, -1, false, false, false));
  const int crew = plan->FindResourceById("CREW");
  CAssignment normal;
  plan->NewAssignmentFromDefaults(normal, crew);
  normal.Loading = kLoadingNormal;
  normal.Amount = 1.0;
  ASSERT_TRUE(plan->InsertAssignment(s, normal, kAssignmentGroupResources));
  ASSERT_EQ(plan->AddQuickTaskRisk(s), 1);
  // The assignment risk is added through the task's ID and its first assignment, so the assignment
  // must be inserted before this call.
  ASSERT_EQ(plan->AddQuickAssignmentRisk(Task(s).ID, Task(s).FirstAssignment), 1);
  ASSERT_EQ(plan->GetRiskList().GetCount(), 2);
  // The pointer is kept to check later that the very same risk object survives the split. Its
  // index cannot serve for that, because removing another risk may change it.
  const CRisk* assignmentRisk = plan->GetRisk(plan->GetAssignment(Task(s).FirstAssignment)->Risk);
  ASSERT_NE(assignmentRisk, nullptr);

  const int count = plan->GetTaskCount();
  ASSERT_TRUE(plan->SplitTask(nullptr, s, 1, false));

  EXPECT_EQ(Task(s).DurationRisk, -1);
  EXPECT_EQ(Task(count).DurationRisk, -1);
  EXPECT_EQ(Task(count + 1).DurationRisk, -1);
  // The duration risk is deleted with the split, which leaves one of the two risks. The remaining
  // one is at index 0, and the assignment of the first piece must refer to it by that index.
  ASSERT_EQ(plan->GetRiskList().GetCount(), 1);
  const CAssignment* moved = plan->FindTaskAssignment(count, crew);
  ASSERT_NE(moved, nullptr);
  EXPECT_EQ(moved->Risk, 0);
  EXPECT_EQ(plan->GetRisk(0), assignmentRisk);
  // A risk belongs to one assignment, so the second piece has none, although it got its share of
  // the work.
  EXPECT_EQ(plan->FindTaskAssignment(count + 1, crew)->Risk, -1);
}

TEST_F(TaskSplit, AStartedTaskLeavesTheRemainingWorkToTheSecondPiece) {
  const int task = AddTask("Dig", 4);
  // An actual start without an actual finish is what makes the task started but unfinished, and so
  // leads to a different division than halving the 4 days.
  Task(task).ActualStart = monday;
  const int count = plan->GetTaskCount();
  ASSERT_TRUE(plan->SplitTask(nullptr, task, 0, false));
  // The first piece stands for the part already worked, so it takes the actual start and has
  // nothing left to do. The second keeps all 4 days and has not started yet.
  EXPECT_EQ(Task(count).RemainingDuration, 0);
  EXPECT_EQ(Task(count).ActualStart, monday);
  EXPECT_EQ(Task(count + 1).RemainingDuration, 4);
  EXPECT_EQ(Task(count + 1).ActualStart, 0);
}

TEST_F(TaskSplit, AFinishedTaskDividesItsActualDatesOnWorkingDays) {
  // Four working days from a Thursday: Thursday, Friday, Monday, Tuesday.
  const int thursday = friday - 1;
  const int task = AddTask("Done", 0);
  // The original and the actual duration differ on purpose, because they are divided separately: 5
  // becomes 3 and 2, while the 4 days actually worked become 2 and 2.
  Task(task).OriginalDuration = 5;
  Task(task).ActualDuration = 4;
  Task(task).ActualStart = thursday;
  Task(task).ActualFinish = monday + 1;
  const int count = plan->GetTaskCount();
  ASSERT_TRUE(plan->SplitTask(nullptr, task, 0, false));
  const CTask& first = Task(count);
  const CTask& second = Task(count + 1);
  EXPECT_EQ(first.OriginalDuration, 3);
  EXPECT_EQ(second.OriginalDuration, 2);
  EXPECT_EQ(first.ActualStart, thursday);
  // Two working days from Thursday end on Friday. The second piece then starts on Monday and not
  // on Saturday, as the weekend is skipped, and ends on the original finish, Tuesday.
  EXPECT_EQ(first.ActualFinish, friday);
  EXPECT_EQ(second.ActualStart, monday);
  EXPECT_EQ(second.ActualFinish, monday + 1);
  // The summary's actual dates span the pieces'.
  EXPECT_EQ(Task(task).ActualStart, thursday);
  EXPECT_EQ(Task(task).ActualFinish, monday + 1);
}

TEST_F(TaskSplit, RefusalsChangeNothing) {
  BuildChain();
  const int summary = AddTask("Group");
  const int child = AddTask("Child");
  MakeChildren(summary, {child});
  const int monitor = AddTask("Watch");
  Task(monitor).TaskType = kTaskMonitor;
  const int hammock = AddTask("Span");
  Task(hammock).TaskType = kTaskHammock;
  const int count = plan->GetTaskCount();
  const int links = plan->GetRecords().GetLinkCount();

  // The summary is refused because it has a child already, and monitor and hammock because of
  // their type. The last two values lie just outside the valid indexes, one below the first and
  // one past the last.
  for (const int task : {summary, monitor, hammock, -1, count}) {
    EXPECT_FALSE(plan->SplitTask(nullptr, task, 0, false)) << task;
  }
  // The task s could be split otherwise, so this refusal comes from the running risk analysis
  // alone. The flag is cleared again before the plan is checked.
  plan->SetRiskRunning(true);
  EXPECT_FALSE(plan->SplitTask(nullptr, s, 1, false));
  plan->SetRiskRunning(false);

  EXPECT_EQ(plan->GetTaskCount(), count);
  // The link count would reveal a split that was abandoned halfway, after some links had been
  // moved or added.
  EXPECT_EQ(plan->GetRecords().GetLinkCount(), links);
  EXPECT_EQ(Task(s).TaskType, kTaskNormal);
  EXPECT_EQ(Task(s).RemainingDuration, 5);
}

TEST_F(TaskSplit, APieceIdThatATaskHasAlreadyIsNotUsedTwice) {
  const int task = AddTask("T", 2);
  // The pieces' new IDs will be 0030 and 0040; a task holds "0030_1".
  const int blocker = AddTask("Blocker");
  Task(blocker).ID = "0030_1";
  // The ID was written straight into the task, past the index of IDs. Without this call the index
  // could still miss 0030_1, and the split would not see the clash.
  plan->GetRecords().InvalidateTaskIdIndex();
  const int count = plan->GetTaskCount();
  ASSERT_TRUE(plan->SplitTask(nullptr, task, 0, false));
  const std::string firstId = Task(count).ID;
  const std::string secondId = Task(count + 1).ID;
  EXPECT_NE(firstId, "0030_1");
  // The clash must be solved in the part before the suffix: _1 and _2 stay, since they tell the
  // two pieces apart.
  EXPECT_EQ(firstId.substr(firstId.size() - 2), "_1");
  EXPECT_EQ(secondId.substr(secondId.size() - 2), "_2");
  int index = -1;
  // Finding the first piece, and not the blocker, under this ID shows that it is unique.
  EXPECT_TRUE(plan->LookupTaskIndex(firstId, index));
  EXPECT_EQ(index, count);
}

}  // namespace

}  // namespace quel
