/*
 * Computes the plan times between which a task's bar is drawn and the point its percent complete
 * reaches. The end time is exclusive, one past the last time the task occupies, which is why
 * finish dates get 1 added. Baseline-only mode reads the target dates; otherwise actual dates take
 * precedence over planned ones. GetPercentPoint expects the same exclusive end.
 */
#include "views/barchart/geometry/bar_ends.h"

#include <cmath>

#include "model/records/task_record.h"

namespace quel {
namespace {

// Drawn at its end: a finish milestone, or a normal task of no duration that
// has not started.
bool IsEndAnchored(const CTask& task) {
  if (task.TaskType == kTaskFinishMilestone) return true;
  return task.TaskType == kTaskNormal && task.RemainingDuration == 0 && task.ActualStart == 0;
}

// Finish milestones are left out on purpose: they end at their finish plus 1, which is also their
// start time, so both ends meet.
bool HasNoDuration(const CTask& task) {
  return task.TaskType == kTaskStartMilestone || (task.TaskType == kTaskNormal && task.RemainingDuration == 0);
}

}  // namespace

// A task drawn at its end starts where its finish time ends: a planned finish of 40 gives 41.
int GetBarStartTime(const CTask& task, const BarEndsMode& mode) {
  const bool endAnchored = IsEndAnchored(task);
  if (mode.BaselineOnly()) return endAnchored ? task.GetTargetFinish() + 1 : task.GetTargetStart();
  if (task.ActualStart > 0 || task.ActualFinish > 0) return endAnchored ? task.ActualFinish + 1 : task.ActualStart;
  return endAnchored ? task.Finish + 1 : task.Start;
}

int GetBarFinishTime(const CTask& task, const BarEndsMode& mode) {
  const bool startMilestone = task.TaskType == kTaskStartMilestone;
  int finish = 0;
  if (mode.BaselineOnly()) {
    finish = startMilestone ? task.GetTargetStart() : task.GetTargetFinish();
  } else if (task.ActualFinish > 0) {
    finish = startMilestone ? task.ActualStart - 1 : task.ActualFinish;
  } else {
    // The 1 taken off here cancels the one added on return, so a planned start milestone at 20
    // ends at 20 and has no length.
    finish = HasNoDuration(task) ? task.Start - 1 : task.Finish;
  }
  return finish + 1;
}

// With a = 100, b = 110, no breaks and 25 percent, 10 working sub-units give d = 2.5. That rounds
// up to 3, AddWorking steps 2 on to 102, and the fraction makes it 102.5. At 50 percent d is 5,
// the step reaches 104 and a full 1 is added. Stepping one less and then adding keeps the point at
// the end of the last worked sub-unit instead of beyond a break that follows it.
double GetPercentPoint(const TaskWorkingTimeQuery& time, int a, int b, const CTask& task, double percent) {
  if (percent <= 0.0) return a;
  const int working = time.CountWorking(task, a, b - 1);
  const double d = percent * working / 100.0;
  const double whole = std::trunc(d);
  const double fraction = d - whole;
  const int reached = time.AddWorking(task, a, static_cast<int>(std::trunc(d + 0.999999)) - 1);
  return reached + (fraction > 0.0 ? fraction : 1.0);
}

}  // namespace quel
