/*
 * Turns an assignment's Amount and Budget into Remaining and Earned according to the task's
 * progress, and Remaining back into Amount. The shorter overloads fill in durations from the task
 * record and pass on to the longest one, so each rule stands in one place. The task is only read
 * and nothing is kept between calls.
 */
#include "model/resources/assignment_progress.h"

#include "model/records/assignment_record.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// A date of 0 means that the event has not happened.
bool IsStarted(const CTask& task) { return task.ActualStart != 0; }
bool IsFinished(const CTask& task) { return task.ActualFinish != 0; }

}  // namespace

bool IsTaskProgressing(const CTask& task) { return IsTaskProgressing(task, task.CalculatedDuration); }

bool IsTaskProgressing(const CTask& task, int calculatedDuration) {
  return IsTaskProgressing(task, calculatedDuration, task.RemainingDuration);
}

bool IsTaskProgressing(const CTask& task, int calculatedDuration, int remainingDuration) {
  // The comparison is exact: at 99.9 percent without an actual finish, the task must still pass
  // the two tests below.
  if (IsFinished(task) || task.PercentComplete == 100.0) return true;
  const bool workLeft = remainingDuration != 0 || task.TaskType != kTaskNormal;
  const bool hasDuration = calculatedDuration != 0 || IsMilestoneTaskType(task.TaskType);
  return workLeft && hasDuration;
}

void UpdateAssignmentProgress(const CTask& task, CAssignment& assignment) {
  UpdateAssignmentProgress(task, task.CalculatedDuration, assignment);
}

void UpdateAssignmentProgress(const CTask& task, int calculatedDuration, CAssignment& assignment) {
  UpdateAssignmentProgress(task, calculatedDuration, task.RemainingDuration, assignment);
}

void UpdateAssignmentProgress(const CTask& task, int calculatedDuration, int remainingDuration,
                              CAssignment& assignment) {
  // Amount and Budget stay untouched, so a later call can work the quantities out again once the
  // task progresses.
  if (!IsTaskProgressing(task, calculatedDuration, remainingDuration)) {
    assignment.Remaining = 0.0;
    assignment.Earned = 0.0;
    return;
  }
  // With Budget 200 at 25 percent this is 50.
  const double earnedByPercent = assignment.Budget * task.PercentComplete / 100.0;
  switch (assignment.Loading) {
    case kLoadingFront:
      // The start alone decides, not the percentage: Amount 40 and Budget 500 give 40 and 0 before
      // it, 0 and 500 after it.
      assignment.Remaining = IsStarted(task) ? 0.0 : assignment.Amount;
      assignment.Earned = IsStarted(task) ? assignment.Budget : 0.0;
      break;
    case kLoadingBack:
      assignment.Remaining = IsFinished(task) ? 0.0 : assignment.Amount;
      assignment.Earned = IsFinished(task) ? assignment.Budget : 0.0;
      break;
    case kLoadingNormal:
      if (IsMilestoneTaskType(task.TaskType) && !IsFinished(task)) {
        assignment.Remaining = assignment.Amount;
        assignment.Earned = 0.0;
      } else {
        // Amount is per sub-unit here: 3 over a duration of 10 leaves 30. A finished milestone
        // comes this way too.
        assignment.Remaining = calculatedDuration * assignment.Amount;
        assignment.Earned = earnedByPercent;
      }
      break;
    case kLoadingSpread:
      assignment.Remaining = IsFinished(task) ? 0.0 : assignment.Amount;
      assignment.Earned = earnedByPercent;
      break;
    default:
      break;
  }
}

double AmountPerSubUnit(const CTask& task, double remaining) {
  // The test also keeps a zero duration out of the division.
  return task.CalculatedDuration > 0 ? remaining / task.CalculatedDuration : 0.0;
}

void UpdateAssignmentAmount(const CTask& task, CAssignment& assignment) {
  switch (assignment.Loading) {
    case kLoadingFront:
      assignment.Amount = IsStarted(task) ? 0.0 : assignment.Remaining;
      break;
    case kLoadingBack:
      assignment.Amount = IsFinished(task) ? 0.0 : assignment.Remaining;
      break;
    case kLoadingNormal:
      // Mirrors the Normal case of UpdateAssignmentProgress: Remaining 30 over a duration of 10
      // gives Amount 3, which that method turns back into 30.
      assignment.Amount = IsMilestoneTaskType(task.TaskType) && !IsFinished(task)
                              ? assignment.Remaining
                              : AmountPerSubUnit(task, assignment.Remaining);
      break;
    case kLoadingSpread:
      assignment.Amount = assignment.Remaining;
      break;
    default:
      break;
  }
}

}  // namespace quel
