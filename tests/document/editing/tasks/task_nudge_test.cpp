// Nudging tasks: the nudge date on working days, its clearing, remaining
// durations, summaries and the tasks that are left alone.
#include <gtest/gtest.h>

#include "tests/document/editing/task_edit_test_support.h"

namespace quel {

namespace {

constexpr int kMoveDate = 0;
constexpr int kChangeDuration = 1;

class TaskNudge : public TaskEditTest {
 protected:
  // A Normal task starting on the Friday, its early start two weeks before.
  int FridayTask(int remaining = 2) {
    const int task = AddTask("Nudged", remaining);
    Task(task).EarlyStart = friday - 14;
    Task(task).Start = friday;
    Task(task).Finish = monday + remaining - 2;
    return task;
  }
};

TEST_F(TaskNudge, ForwardLandsOnTheNextWorkingDayAtOrAfterTheTarget) {
  const struct {
    int amount;
    int expected;  // days after the Friday
  } cases[] = {{0, 0}, {1, 3}, {2, 3}, {3, 3}, {4, 4}, {7, 7}, {8, 10}};
  for (const auto& c : cases) {
    const int task = FridayTask();
    plan->NudgeTask(task, kMoveDate, c.amount, false);
    EXPECT_EQ(Task(task).NudgeDate, friday + c.expected) << c.amount;
  }
}

TEST_F(TaskNudge, BackwardStepsBackToAWorkingDay) {
  const struct {
    int nudgeBefore;
    int amount;
    int expected;  // days after the Friday
  } cases[] = {
      {friday, -1, -1},  // Thursday
      {friday, -4, -4},  // Monday
      {friday, -5, -7},  // Sunday before: back to the Friday before
      {friday, -6, -7},  // Saturday before
      {0, -3, 0},        // without a nudge date the nudge holds the task where it is
  };
  for (const auto& c : cases) {
    const int task = FridayTask();
    Task(task).NudgeDate = c.nudgeBefore;
    plan->NudgeTask(task, kMoveDate, c.amount, false);
    EXPECT_EQ(Task(task).NudgeDate, friday + c.expected) << c.amount << " " << c.nudgeBefore;
  }
}

TEST_F(TaskNudge, ANudgeNotAfterTheEarlyStartIsCleared) {
  const int task = FridayTask();
  Task(task).EarlyStart = friday - 1;  // Thursday
  Task(task).NudgeDate = friday;
  plan->NudgeTask(task, kMoveDate, -1, false);
  EXPECT_EQ(Task(task).NudgeDate, 0);

  // One day after the early start is kept.
  Task(task).EarlyStart = friday - 2;
  Task(task).NudgeDate = friday;
  plan->NudgeTask(task, kMoveDate, -1, false);
  EXPECT_EQ(Task(task).NudgeDate, friday - 1);

  // Far before the axis start: held at the axis, then cleared.
  Task(task).NudgeDate = friday;
  plan->NudgeTask(task, kMoveDate, -10'000'000, false);
  EXPECT_EQ(Task(task).NudgeDate, 0);
}

TEST_F(TaskNudge, AFinishLikeTaskMovesItsFinish) {
  // A Normal task without remaining duration finishing on the Friday.
  const int task = AddTask("Gate", 0);
  Task(task).Start = monday;
  Task(task).Finish = friday;
  Task(task).EarlyStart = friday - 3;
  plan->NudgeTask(task, kMoveDate, 1, false);
  EXPECT_EQ(Task(task).NudgeDate, monday);

  // Its limit is the day before the early start.
  Task(task).EarlyStart = friday + 1;
  Task(task).NudgeDate = friday;
  plan->NudgeTask(task, kMoveDate, 0, false);
  EXPECT_EQ(Task(task).NudgeDate, 0);
  Task(task).EarlyStart = friday;
  plan->NudgeTask(task, kMoveDate, 0, false);
  EXPECT_EQ(Task(task).NudgeDate, friday);
}

TEST_F(TaskNudge, ANudgeNeverLeavesTheTimeAxis) {
  const int task = FridayTask();
  plan->NudgeTask(task, kMoveDate, 2'000'000'000, false);
  EXPECT_GT(Task(task).NudgeDate, friday);
  EXPECT_LT(Task(task).NudgeDate, plan->GetTimeAxisLength());
}

TEST_F(TaskNudge, WithUpdateTheAnalysisStartsTheTaskOnTheNudgeDate) {
  const int task = AddTask("Pour", 2);
  ASSERT_EQ(plan->RunTimeAnalysis(0, 0), 0);
  const int start = Task(task).Start;
  ASSERT_GT(start, 0);
  plan->NudgeTask(task, kMoveDate, 10, true);
  EXPECT_GT(Task(task).NudgeDate, start);
  EXPECT_EQ(Task(task).Start, Task(task).NudgeDate);
  EXPECT_FALSE(plan->IsTaskNonWorkingSubUnit(Task(task), Task(task).NudgeDate));
}

// In manual calculation the nudge is stored and the plan waits for the
// user's analysis.
TEST_F(TaskNudge, WithUpdateInManualCalculationTheTaskWaitsForTheAnalysis) {
  const int task = AddTask("Pour", 2);
  ASSERT_EQ(plan->RunTimeAnalysis(0, 0), 0);
  const int start = Task(task).Start;
  plan->GetTimeAnalysis().SetAutoTimeAnalyse(false);
  plan->NudgeTask(task, kMoveDate, 10, true);
  EXPECT_GT(Task(task).NudgeDate, start);
  EXPECT_EQ(Task(task).Start, start);
  EXPECT_TRUE(plan->IsModified());
}

TEST_F(TaskNudge, RemainingDurationGrowsAndShrinksNotBelowZero) {
  const struct {
    int amount;
    int expected;
  } cases[] = {{2, 6}, {-3, 1}, {-4, 0}, {-50, 0}};
  for (const auto& c : cases) {
    const int task = FridayTask(4);
    plan->NudgeTask(task, kChangeDuration, c.amount, false);
    EXPECT_EQ(Task(task).RemainingDuration, c.expected) << c.amount;
  }
}

TEST_F(TaskNudge, TasksThatAreLeftAlone) {
  const int monitor = FridayTask();
  Task(monitor).TaskType = kTaskMonitor;
  const int hammock = FridayTask();
  Task(hammock).TaskType = kTaskHammock;
  const int milestone = FridayTask(0);
  Task(milestone).TaskType = kTaskStartMilestone;
  const int finished = FridayTask(3);
  Task(finished).ActualStart = friday - 7;
  Task(finished).ActualFinish = friday - 5;

  for (const int task : {monitor, hammock}) {
    plan->NudgeTask(task, kMoveDate, 3, false);
    plan->NudgeTask(task, kChangeDuration, 3, false);
    EXPECT_EQ(Task(task).NudgeDate, 0) << task;
    EXPECT_EQ(Task(task).RemainingDuration, 2) << task;
  }
  plan->NudgeTask(milestone, kChangeDuration, 3, false);
  EXPECT_EQ(Task(milestone).RemainingDuration, 0);
  plan->NudgeTask(finished, kChangeDuration, 3, false);
  EXPECT_EQ(Task(finished).RemainingDuration, 3);

  const int task = FridayTask();
  plan->SetRiskRunning(true);
  plan->NudgeTask(task, kMoveDate, 3, false);
  plan->NudgeTask(task, kChangeDuration, 3, false);
  plan->SetRiskRunning(false);
  EXPECT_EQ(Task(task).NudgeDate, 0);
  EXPECT_EQ(Task(task).RemainingDuration, 2);
  plan->NudgeTask(task, 7, 3, false);
  EXPECT_EQ(Task(task).NudgeDate, 0);
  plan->NudgeTask(-1, kMoveDate, 3, false);
}

TEST_F(TaskNudge, ASummaryMovesTheChildrenThatStartWithIt) {
  const int summary = AddTask("Group");
  const int early = FridayTask();
  const int late = FridayTask();
  MakeChildren(summary, {early, late});
  Task(summary).Start = friday;
  Task(late).Start = monday;
  RecordingTaskListView view;
  plan->AddView(&view);
  plan->NudgeTask(summary, kMoveDate, 3, false);
  plan->RemoveView(&view);
  EXPECT_EQ(Task(summary).NudgeDate, 0);
  EXPECT_GT(Task(early).NudgeDate, friday);
  EXPECT_EQ(Task(late).NudgeDate, 0);
  EXPECT_GE(view.CountHints(kHintGeneral), 1);
  // Mode 1 leaves a summary alone.
  const int before = Task(summary).RemainingDuration;
  plan->NudgeTask(summary, kChangeDuration, 3, false);
  EXPECT_EQ(Task(summary).RemainingDuration, before);
}

}  // namespace

}  // namespace quel
