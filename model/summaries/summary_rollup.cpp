#include "model/summaries/summary_rollup.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/summaries/summary_children.h"
#include "model/task_type_services.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// One summary's roll-up; false when the task is not a summary.
bool RollUpOne(PlanRecords& records, CTask& summary, bool skipHammocks) {
  if (summary.TaskType != kTaskSummary) return false;
  SummaryActualDates dates;
  ForEachChildTask(records, summary, [&](int index) {
    const CTask& child = *records.GetTask(index);
    if (skipHammocks && child.TaskType == kTaskHammock) return;
    dates.AddChild(child.TaskType, child.ActualStart, child.ActualFinish);
  });
  dates.ApplyTo(summary);
  return true;
}

}  // namespace

void SummaryActualDates::ApplyTo(CTask& summary) const {
  summary.ActualStart = start;
  summary.ActualFinish = 0;
  // A summary without (counted) children has nothing to be finished by.
  if (children > 0 && allFinished) {
    summary.ActualFinish = finish;
    summary.RemainingDuration = 0;
    summary.PercentComplete = 100.0;
    summary.EnteredPercentComplete = 100.0;
  }
}

bool HasChildTask(const PlanRecords& records, const CTask& task) {
  // The first child answers: a summary losing its many children one by one
  // asks this after each.
  if (!records.IsLinkBlockInTable(task)) return false;
  const int first = task.FirstLink + task.PredecessorCount;
  for (int i = first; i < first + task.SuccessorCount; ++i) {
    const CLink& entry = *records.GetLink(i);
    if (entry.Kind == kLinkParentEntry && records.IsTaskIndex(entry.Task)) return true;
  }
  return false;
}

void UpdateSummaryType(PlanRecords& records, PlanResources& resources, int task, int percentCompleteMethod) {
  CTask* record = records.TryGetTask(task);
  if (record == nullptr) return;
  const bool hasChild = HasChildTask(records, *record);
  std::int32_t type = record->TaskType;
  if (hasChild) type = kTaskSummary;
  else if (type == kTaskSummary) type = kTaskNormal;
  if (hasChild) record->RemainingDuration = 0;
  if (type == record->TaskType) return;
  record->TaskType = type;
  record->PercentCompleteDefinition = percentCompleteMethod;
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
    if (!task->GetParentIndex(summary)) return;
    skipHammocks = false;
  }
}

void RollUpParentDates(PlanRecords& records, int task, bool skipHammocks) {
  const int parent = GetParentTaskIndex(records, task);
  if (parent >= 0) CalcSummaryDates(records, parent, true, skipHammocks);
}

void RollUpAllSummaryDates(PlanRecords& records, bool skipHammocks) {
  // Level by level from the deepest up, table order within a level; no
  // allocation, since the time analysis calls this on every run.
  std::int32_t deepest = 0;
  bool anySummary = false;
  // Read, so that records read in place (a risk run's copies) stay shared
  // where no summary is written; stamped as the writable table stamps them.
  records.MarkAllTasksWritten();
  const PlanRecords& read = records;
  read.Tasks().ForEach([&](const CTask& task) {
    deepest = std::max(deepest, task.SummaryLevel);
    if (task.TaskType == kTaskSummary) anySummary = true;
  });
  if (!anySummary) return;
  for (std::int32_t level = deepest - 1; level >= 0; --level) {
    for (int i = 0; i < records.GetTaskCount(); ++i) {
      const CTask& task = *read.GetTask(i);
      if (task.TaskType == kTaskSummary && task.SummaryLevel == level) CalcSummaryDates(records, i, false, skipHammocks);
    }
  }
}

namespace {

// One summary's floats from its children, which are done already.
void RollUpFloatsOfOne(PlanRecords& records, ITaskTypeServices& services, CTask& task) {
  const std::int32_t axisLength = services.GetTimeAxisLength();
  std::int32_t totalFinish = axisLength;
  std::int32_t totalStart = axisLength;
  std::int32_t freeStart = axisLength;
  ForEachChildTask(records, task, [&](int index) {
    const CTask& child = *records.GetTask(index);
    if (child.ActualFinish == 0) totalFinish = std::min(totalFinish, child.TotalFloat);
    if (child.TaskType != kTaskHammock) totalStart = std::min(totalStart, child.TotalStartFloat);
    freeStart = std::min(freeStart, child.FreeStartFloat);
  });
  // Only unfinished children leave float to the summary.
  if (totalFinish == axisLength) totalFinish = 0;
  task.TotalFloat = totalFinish;
  task.TotalStartFloat = totalStart;
  task.FreeStartFloat = freeStart;
  task.LateFinish = totalFinish != 0 ? services.AddTaskWorkingSubUnits(task, task.Finish, totalFinish) : task.Finish;
  task.FreeFloat = std::min(task.FreeFloat, totalFinish);
}

}  // namespace

void RollUpSummaryFloats(PlanRecords& records, ITaskTypeServices& services, int summary) {
  const CTask* root = records.TryGetTask(summary);
  if (root == nullptr || root->TaskType != kTaskSummary) return;
  // The summaries of the subtree in pre-order (a summary before the ones
  // below it), then done in reverse. A sound tree is at most as deep as the
  // plan has tasks; a damaged one that loops ends there.
  const int depthLimit = records.GetTaskCount();
  std::vector<int> order;
  std::vector<std::pair<int, int>> pending{{summary, 0}};
  while (!pending.empty()) {
    const auto [index, depth] = pending.back();
    pending.pop_back();
    order.push_back(index);
    if (depth >= depthLimit) continue;
    ForEachChildTask(records, *records.GetTask(index), [&, below = depth + 1](int child) {
      if (records.GetTask(child)->TaskType == kTaskSummary) pending.emplace_back(child, below);
    });
  }
  for (auto it = order.rbegin(); it != order.rend(); ++it) RollUpFloatsOfOne(records, services, *records.GetTask(*it));
}

}  // namespace quel
