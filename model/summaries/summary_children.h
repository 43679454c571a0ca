#pragma once
// Reading the summary tree: a task's parent is the other task of its first
// predecessor entry of kind 4, its children are the other tasks of its
// successor entries of kind 4, in entry order.
#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"

namespace quel {

// Calls f(child index) for each child of the task, in entry order. A link
// block outside the table (a damaged plan) has no children; the entries
// are read before each call, so f must not change the task's links.
template <typename F>
void ForEachChildTask(const PlanRecords& records, const CTask& task, F&& f) {
  if (!records.IsLinkBlockInTable(task)) return;
  const int first = task.FirstLink + task.PredecessorCount;
  for (int i = first; i < first + task.SuccessorCount; ++i) {
    const CLink& entry = *records.GetLink(i);
    if (entry.Kind == kLinkParentEntry && records.IsTaskIndex(entry.Task)) f(static_cast<int>(entry.Task));
  }
}

// The parent's index; -1 for a task index outside the table or a task
// without a parent.
inline int GetParentTaskIndex(const PlanRecords& records, int task) {
  const CTask* record = records.TryGetTask(task);
  int parent = -1;
  if (record == nullptr || !record->GetParentIndex(parent) || !records.IsTaskIndex(parent)) return -1;
  return parent;
}

}  // namespace quel
