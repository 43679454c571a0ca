/*
 * These tests check how an assignment's progress figures follow the state of its task for each
 * loading. A small task state is turned into a CTask and handed to the update functions together
 * with an assignment, whose fields are then read back. One direction computes Remaining and Earned
 * from Amount and Budget; the other computes Amount from Remaining.
 */
#include "model/resources/assignment_progress.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/records/assignment_record.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// The defaults describe a Normal task that has not started, with all 5 units of its duration left;
// 0 in an actual date means there is none. The tables fill this struct by position, so a field
// added or moved in the middle would shift their values.
struct TaskState {
  int type = kTaskNormal;
  int actualStart = 0;
  int actualFinish = 0;
  int remainingDuration = 5;
  int calculatedDuration = 5;
  double percent = 0.0;
};

CTask MakeTask(const TaskState& state) {
  CTask task;
  task.TaskType = state.type;
  task.ActualStart = state.actualStart;
  task.ActualFinish = state.actualFinish;
  task.RemainingDuration = state.remainingDuration;
  task.CalculatedDuration = state.calculatedDuration;
  task.PercentComplete = state.percent;
  return task;
}

struct ProgressCase {
  std::string name;
  TaskState task;
  int loading;
  double amount;
  double budget;
  double remaining;
  double earned;
};

TEST(AssignmentProgress, RemainingAndEarnedFollowTheTaskByLoading) {
  const TaskState notStarted{};
  const TaskState started{kTaskNormal, 10, 0, 5, 5, 40.0};
  const TaskState finished{kTaskNormal, 10, 20, 0, 0, 100.0};
  const TaskState milestone{kTaskStartMilestone, 0, 0, 0, 0, 0.0};
  // Back loading uses 10 and 12 to show that Remaining comes from Amount and Earned from Budget.
  // Normal at rate 2 leaves 2 * 5 = 10 and earns 40 percent of 20, which is 8.
  const std::vector<ProgressCase> cases = {
      {"front not started", notStarted, kLoadingFront, 10, 10, 10, 0},
      {"front started", started, kLoadingFront, 10, 10, 0, 10},
      {"back started", started, kLoadingBack, 10, 12, 10, 0},
      {"back finished", finished, kLoadingBack, 10, 12, 0, 12},
      {"normal rate 2 at 40 percent", started, kLoadingNormal, 2, 20, 10, 8},
      {"normal unfinished milestone", milestone, kLoadingNormal, 3, 3, 3, 0},
      {"spread started", started, kLoadingSpread, 10, 20, 10, 8},
      {"spread finished", finished, kLoadingSpread, 10, 20, 0, 20},
      // No remaining duration on a Normal task without actual finish: no work.
      {"normal without remaining duration", TaskState{kTaskNormal, 10, 0, 0, 5, 50.0}, kLoadingNormal, 2, 20, 0, 0},
      {"no calculated duration", TaskState{kTaskNormal, 0, 0, 5, 0, 0.0}, kLoadingSpread, 2, 20, 0, 0},
  };
  for (const ProgressCase& c : cases) {
    const CTask task = MakeTask(c.task);
    CAssignment assignment;
    assignment.Loading = c.loading;
    assignment.Amount = c.amount;
    assignment.Budget = c.budget;
    // No case expects -1, so a field the update failed to write shows up as a mismatch.
    assignment.Remaining = assignment.Earned = -1.0;
    UpdateAssignmentProgress(task, assignment);
    EXPECT_EQ(assignment.Remaining, c.remaining) << c.name;
    EXPECT_EQ(assignment.Earned, c.earned) << c.name;
  }
  // An unknown loading leaves the record alone.
  CAssignment odd;
  odd.Loading = 7;
  odd.Remaining = 4.0;
  UpdateAssignmentProgress(MakeTask(started), odd);
  EXPECT_EQ(odd.Remaining, 4.0);
}

// A calculated duration given beside the record (one the record does not
// hold yet) is the one the progress follows.
TEST(AssignmentProgress, AGivenCalculatedDurationStandsForTheRecords) {
  struct Case {
    std::string name;
    int recorded;
    int given;
    double remaining;
  };
  // The expected value is Amount times the given duration: 2 * 8 = 16 and 2 * 3 = 6. A given 0
  // counts as zero and does not fall back to the recorded 5, which would leave 10.
  const std::vector<Case> cases = {
      {"longer than recorded", 5, 8, 16},
      {"none recorded", 0, 3, 6},
      {"none given", 5, 0, 0},
  };
  for (const Case& c : cases) {
    TaskState state;
    state.calculatedDuration = c.recorded;
    CAssignment assignment;
    assignment.Loading = kLoadingNormal;
    assignment.Amount = 2;
    assignment.Remaining = -1.0;
    UpdateAssignmentProgress(MakeTask(state), c.given, assignment);
    EXPECT_EQ(assignment.Remaining, c.remaining) << c.name;
  }
}

TEST(AssignmentProgress, AmountComesBackFromRemaining) {
  struct Case {
    std::string name;
    TaskState task;
    int loading;
    double amount;
  };
  // Each case starts from Remaining 10. Normal loading divides by the duration, 10 / 5 = 2, but a
  // milestone takes the 10 whole. Front loading gives 0 once started and back loading gives 0 once
  // finished.
  const std::vector<Case> cases = {
      {"front not started", TaskState{}, kLoadingFront, 10},
      {"front started", TaskState{kTaskNormal, 3, 0, 5, 5, 0}, kLoadingFront, 0},
      {"back finished", TaskState{kTaskNormal, 3, 9, 0, 0, 100}, kLoadingBack, 0},
      {"normal per sub-unit", TaskState{}, kLoadingNormal, 2},
      // A hammock or summary may have no calculated duration yet: no division by zero.
      {"normal without duration", TaskState{kTaskHammock, 0, 0, 10, 0, 0}, kLoadingNormal, 0},
      {"normal milestone", TaskState{kTaskFinishMilestone, 0, 0, 0, 0, 0}, kLoadingNormal, 10},
      {"spread", TaskState{}, kLoadingSpread, 10},
  };
  for (const Case& c : cases) {
    CAssignment assignment;
    assignment.Loading = c.loading;
    assignment.Remaining = 10.0;
    UpdateAssignmentAmount(MakeTask(c.task), assignment);
    EXPECT_EQ(assignment.Amount, c.amount) << c.name;
  }
}

}  // namespace

}  // namespace quel
