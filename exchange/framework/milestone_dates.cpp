/*
 * Goes through the tasks once and edits milestones in place; other task types are skipped.
 */
#include "exchange/framework/milestone_dates.h"

#include <cstdint>

#include "document/brenmo_doc.h"
#include "model/records/task_record.h"

namespace quel {
namespace {

void MoveEqualFinish(std::int32_t start, std::int32_t& finish) {
  // A start of 0 is left alone. 480/480 becomes 480/479, which a second run leaves as it is.
  if (start > 0 && start == finish) --finish;
}

}  // namespace

void NormaliseMilestoneDates(CBrenmoDoc& plan) {
  const int count = plan.GetTaskCount();
  for (int i = 0; i < count; ++i) {
    CTask& task = *plan.GetTask(i);
    if (!IsMilestoneTaskType(task.TaskType)) continue;
    MoveEqualFinish(task.ActualStart, task.ActualFinish);
    MoveEqualFinish(task.TargetStart, task.TargetFinish);
  }
}

}  // namespace quel
