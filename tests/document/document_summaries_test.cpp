// The summary tree through the plan document: re-parenting with its
// follow-up steps, childless summaries, outline levels and roll-ups, task
// types and percent complete by the plan's methods.
#include <gtest/gtest.h>

#include <string>

#include "document/editing/tasks/task_add_view_lists.h"
#include "document/plan_settings.h"
#include "model/summaries/percent_complete.h"
#include "model/summaries/summary_hierarchy.h"
#include "model/fields/task_schedule_fields.h"
#include "tests/document/files/plan_components_fixture.h"
#include "tests/document/editing/task_edit_test_support.h"

namespace quel {

namespace {

using DocumentSummaries = PlanComponentsTest;

// Gives a task its parent by the parent's ID and checks what must follow: the link in both
// directions, the parent's change to a summary, the child's outline level and the notice to the
// views.
TEST_F(DocumentSummaries, ReparentingMakesASummaryAndTellsTheTaskLists) {
  const int parent = AddTask("P", 4);
  const int child = AddTask("C", 2);
  RecordingTaskListView view;
  // Added after the tasks, so it records only notices of the re-parenting. It is a local object
  // and is removed again before it goes out of scope.
  document->AddView(&view);

  std::string error;
  int code = 0;
  ASSERT_TRUE(document->SetTaskParentFromText(child, "P", false, false, error, code, true)) << error;
  document->RemoveView(&view);

  EXPECT_EQ(document->GetParentTaskIndex(child), parent);
  // The static form works on the records alone and must agree with the document's own method.
  EXPECT_EQ(CBrenmoDoc::GetParentTaskIndex(document->GetRecords(), child), parent);
  EXPECT_EQ(document->GetParentTaskIndex(parent), -1);
  EXPECT_TRUE(document->HasChildTask(Task(parent)));
  EXPECT_FALSE(document->HasChildTask(Task(child)));
  EXPECT_EQ(Task(parent).TaskType, kTaskSummary);
  EXPECT_EQ(Task(child).SummaryLevel, 1);
  bool moved = false;
  // Other notices may arrive as well; one with the moved code for this child is enough.
  for (const TaskChangeNotice& notice : view.notices) moved |= notice.code == kTaskChangeMoved && notice.task == child;
  EXPECT_TRUE(moved);
}

TEST_F(DocumentSummaries, RefusedParentsChangeNothing) {
  const int parent = AddTask("P", 4);
  const int child = AddTask("C", 2);
  ASSERT_TRUE(document->AttachChildTask(parent, child));
  document->RecalcOutlineLevels();

  struct Case {
    int task;
    std::string parentId;
  };
  // The three refusals are an ID no task has, a task as its own parent, and a task under its own
  // child, which would close a loop since C already lies below P.
  for (const Case& c : {Case{child, "NOPE"}, Case{parent, "P"}, Case{parent, "C"}}) {
    std::string error;
    int code = 0;
    EXPECT_FALSE(document->SetTaskParentFromText(c.task, c.parentId, false, false, error, code, true)) << c.parentId;
    EXPECT_EQ(code, kSetParentErrorCode) << c.parentId;
  }
  // C still hangs below P and P is still at the top, so no refused call left a half-made change.
  EXPECT_EQ(document->GetParentTaskIndex(child), parent);
  EXPECT_EQ(document->GetParentTaskIndex(parent), -1);
  // A child that has a parent cannot be attached again.
  const int other = AddTask("O", 1);
  EXPECT_FALSE(document->AttachChildTask(other, child));
}

TEST_F(DocumentSummaries, ChildlessSummariesGoAndLevelsFollowTheTree) {
  const int top = AddTask("T", 1);
  const int middle = AddTask("M", 1);
  const int leaf = AddTask("L", 1);
  const int empty = AddTask("E", 1);
  ASSERT_TRUE(document->AttachChildTask(top, middle));
  ASSERT_TRUE(document->AttachChildTask(middle, leaf));
  document->RecalcOutlineLevels();
  // Levels count from 0 at the top: T is 0, M is 1 and L is 2.
  EXPECT_EQ(Task(leaf).SummaryLevel, 2);
  document->SetOutlineLevel(top, 3);
  // Setting a level carries on down the branch: with T at 3, L two steps below gets 5.
  EXPECT_EQ(Task(leaf).SummaryLevel, 5);
  // Recalculating starts from the tree again, so the level set by hand is lost and L returns to 2.
  CBrenmoDoc::RecalcOutlineLevels(document->GetRecords());
  EXPECT_EQ(Task(leaf).SummaryLevel, 2);

  // The type is set directly, which gives a summary that never had a child. T and M each have one
  // and must survive the removal, leaving three of the four tasks.
  Task(empty).TaskType = kTaskSummary;
  EXPECT_EQ(document->RemoveChildlessSummaries(), 1);
  EXPECT_EQ(Index("E"), -1);
  EXPECT_EQ(document->GetTaskCount(), 3);
}

// Covers both ways up the tree: from one changed child to its parent, and over all summaries of
// the plan.
TEST_F(DocumentSummaries, ActualDatesRollUpIntoTheParents) {
  const int top = AddTask("T", 1);
  const int child = AddTask("C", 1);
  ASSERT_TRUE(document->AttachChildTask(top, child));
  document->RecalcOutlineLevels();
  const int start = document->PlanInfo().TimeNow;
  Task(child).ActualStart = start;
  document->RollUpParentDates(child, false);
  EXPECT_EQ(Task(top).ActualStart, start);

  Task(child).ActualStart = start + 1;
  // The parent's date from the first roll-up is cleared and the child's moved on by one, so
  // neither an old value nor a skipped roll-up can pass the check below.
  Task(top).ActualStart = 0;
  document->RollUpAllSummaryDates(false);
  EXPECT_EQ(Task(top).ActualStart, start + 1);
}

// The default method is read when a task changes type. A hammock and a normal task take it over,
// while a start milestone gets the data date method whatever the default is.
TEST_F(DocumentSummaries, TaskTypesTakeThePlansPercentCompleteMethods) {
  document->Settings().defaultTask.TaskPCNorm = kPercentCompleteRemaining;
  const int a = AddTask("A", 3);
  const int b = AddTask("B", 3);
  // A result of 0 does not prove a change, as the call with index -1 at the end returns it too.
  // The fields are therefore checked after each conversion.
  ASSERT_EQ(document->MakeMilestoneTask(a, false, kTaskStartMilestone), 0);
  EXPECT_EQ(Task(a).TaskType, kTaskStartMilestone);
  EXPECT_EQ(Task(a).RemainingDuration, 0);
  EXPECT_EQ(Task(a).PercentCompleteDefinition, kPercentCompleteDataDate);

  ASSERT_EQ(document->MakeHammockTask(b, false), 0);
  EXPECT_EQ(Task(b).TaskType, kTaskHammock);
  EXPECT_EQ(Task(b).PercentCompleteDefinition, kPercentCompleteRemaining);

  // B still carries the remaining-duration method from its time as a hammock, so the new default
  // can reach it only through the conversion back to a normal task.
  document->Settings().defaultTask.TaskPCNorm = kPercentCompleteEntered;
  ASSERT_EQ(document->MakeNormalTask(Task(b)), 0);
  EXPECT_EQ(Task(b).TaskType, kTaskNormal);
  EXPECT_EQ(Task(b).PercentCompleteDefinition, kPercentCompleteEntered);

  // A bad index changes nothing.
  EXPECT_EQ(document->MakeMilestoneTask(-1, false, kTaskStartMilestone), 0);
}

TEST_F(DocumentSummaries, PercentCompleteByRemainingOverOriginal) {
  const int a = AddTask("A", 4);
  Task(a).PercentCompleteDefinition = kPercentCompleteRemaining;
  Task(a).ActualStart = document->PlanInfo().TimeNow;
  // With a quarter of the original duration left, three quarters are done: for 4 days and 1
  // remaining, (4 - 1) / 4 gives 75 percent.
  Task(a).RemainingDuration = Task(a).OriginalDuration / 4;
  EXPECT_EQ(document->UpdatePercentComplete(a), 0);
  EXPECT_DOUBLE_EQ(Task(a).PercentComplete, 75.0);
}

}  // namespace

}  // namespace quel
