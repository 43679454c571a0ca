// Field rules of the original, remaining and interim remaining durations.
#include <string>

#include "document/brenmo_doc.h"
#include "document/fields/task_field_writer_dates.h"
#include "model/records/plan_records.h"

namespace quel {

namespace {

// Edit error codes.
constexpr int kErrorItemNotAllowed = 15;
constexpr int kErrorTaskComplete = 20;

// Reads the text as a non-negative duration in the task's calendar and the
// column's unit; false (reported by the parser) when it is not one.
bool ReadDuration(const TaskFieldWrite& write, int& duration) {
  if (write.readDuration) {
    duration = *write.readDuration;
    return true;
  }
  return write.document.ParseDurationOnCalendar(duration, write.text, false, write.showMessages,
                                                write.task->Calendar, write.durationUnit);
}

bool IsMilestone(const CTask& task) { return IsMilestoneTaskType(task.TaskType); }

}  // namespace

TaskFieldRuleEnd WriteOriginalDurationField(TaskFieldWrite& write) {
  CTask& task = *write.task;
  int duration = 0;
  if (!ReadDuration(write, duration)) return EndWrite(kTaskFieldRefused);
  if (IsMilestone(task) && duration != 0) return write.Refuse(kErrorItemNotAllowed);
  task.OriginalDuration = duration;
  if (task.ActualStart != 0) {
    // A started task's percent complete may be measured against it.
    if (task.TaskType == kTaskMonitor) {
      write.document.UpdateAllMonitorTasks();
    } else {
      write.document.UpdatePercentComplete(write.taskIndex);
    }
  }
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteRemainingDurationValue(TaskFieldWrite& write) {
  CTask& task = *write.task;
  int duration = 0;
  if (!ReadDuration(write, duration)) return EndWrite(kTaskFieldRefused);
  if (duration == task.RemainingDuration) return EndWrite(0);
  if (IsMilestone(task) && duration != 0) return write.Refuse(kErrorItemNotAllowed);
  if (task.TaskType != kTaskNormal && !IsMilestone(task)) return write.Refuse(kErrorItemNotAllowed);
  // A finished task has no work left; only 0 agrees with that.
  if (task.ActualFinish != 0 && duration != 0) return write.Refuse(kErrorTaskComplete);
  task.RemainingDuration = duration;
  if (task.ActualStart != 0) write.document.UpdatePercentComplete(write.taskIndex);
  write.document.UpdatePercentLags(write.taskIndex, write.showMessages);
  return GoOnAfterChange();
}

TaskFieldRuleEnd WriteInterimRemainingDurationField(TaskFieldWrite& /*write*/) { return GoOnAfterChange(); }

}  // namespace quel
