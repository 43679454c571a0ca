/*
 * Derives a summary task's type and actual dates from its children, which are found as parent
 * entries among the successor entries of the task's link block. The date roll-up reads child
 * records as they stand, so a child summary has to be current before its parent is computed; the
 * upward walk keeps that order by starting at the given summary and moving on to its parent.
 */
#include "model/summary_rollup.h"

#include <algorithm>
#include <cstdint>

#include "model/link_record.h"
#include "model/plan_records.h"
#include "model/plan_resources.h"
#include "model/task_record.h"

namespace {

// Calls f(child index) for each child of the task, in entry order.
template <typename F>
void ForEachChild(const PlanRecords& records, const CTask& task, F&& f) {
  // A link block outside the table counts as no children, so a summary with such a block is turned
  // into a normal task by UpdateSummaryType.
  if (!records.IsLinkBlockInTable(task)) return;
  const int first = task.FirstLink + task.PredecessorCount;
  for (int i = first; i < first + task.SuccessorCount; ++i) {
    const CLink& entry = *records.GetLink(i);
    if (entry.Kind == kLinkParentEntry && records.IsTaskIndex(entry.Task)) f(entry.Task);
  }
}

// One summary's roll-up; false when the task is not a summary.
bool RollUpOne(PlanRecords& records, CTask& summary, bool skipHammocks) {
  if (summary.TaskType != kTaskSummary) return false;
  std::int32_t start = 0;
  std::int32_t finish = 0;
  bool allFinished = true;
  int children = 0;
  ForEachChild(records, summary, [&](int index) {
    const CTask& child = *records.GetTask(index);
    // Returns before the count, so a summary with only hammock children keeps an actual finish of
    // 0.
    if (skipHammocks && child.TaskType == kTaskHammock) return;
    ++children;
    // 0 means not started and must not win the minimum: starts 0, 40 and 25 give 25.
    if (child.ActualStart != 0 && (start == 0 || child.ActualStart < start)) start = child.ActualStart;
    if (child.ActualFinish == 0) {
      allFinished = false;
      return;
    }
    // A task finishing at 50 and a milestone at 51 both count as 50.
    const std::int32_t childFinish = IsMilestoneTaskType(child.TaskType) ? child.ActualFinish - 1 : child.ActualFinish;
    finish = std::max(finish, childFinish);
  });
  summary.ActualStart = start;
  summary.ActualFinish = 0;
  // A summary without (counted) children has nothing to be finished by.
  if (children > 0 && allFinished) {
    summary.ActualFinish = finish;
    summary.RemainingDuration = 0;
    summary.PercentComplete = 100.0;
    summary.EnteredPercentComplete = 100.0;
  }
  return true;
}

}  // namespace

bool HasChildTask(const PlanRecords& records, const CTask& task) {
  bool found = false;
  ForEachChild(records, task, [&](int) { found = true; });
  return found;
}

void UpdateSummaryType(PlanRecords& records, PlanResources& resources, int task, int percentCompleteMethod) {
  CTask* record = records.TryGetTask(task);
  if (record == nullptr) return;
  const bool hasChild = HasChildTask(records, *record);
  std::int32_t type = record->TaskType;
  if (hasChild) type = kTaskSummary;
  else if (type == kTaskSummary) type = kTaskNormal;
  // Done before the early return, so a task that already was a summary gets its remaining duration
  // zeroed too.
  if (hasChild) record->RemainingDuration = 0;
  if (type == record->TaskType) return;
  record->TaskType = type;
  record->PercentCompleteDefinition = percentCompleteMethod;
  // Summary assignments follow the AssignmentCount ordinary ones. Count and position are read
  // afresh on each pass, and a refused removal has to end the loop or it would repeat forever.
  while (record->SummaryAssignmentCount > 0 && records.IsAssignmentBlockInTable(*record)) {
    const int first = record->FirstAssignment + record->AssignmentCount;
    if (!resources.RemoveAssignment(task, records.GetAssignment(first)->Resource, kAssignmentGroupSummary)) break;
  }
}

void CalcSummaryDates(PlanRecords& records, int summary, bool recurseUpwards, bool skipHammocks) {
  // A sound tree is at most as deep as the plan has tasks; a damaged one
  // that loops ends the walk there.
  for (int steps = records.GetTaskCount(); steps > 0; --steps) {
    CTask* task = records.TryGetTask(summary);
    if (task == nullptr || !RollUpOne(records, *task, skipHammocks) || !recurseUpwards) return;
    // Overwrites summary with the parent's index, which the next pass loads.
    if (!task->GetParentIndex(summary)) return;
    skipHammocks = false;
  }
}
