// Appending, inserting and deleting tasks.
#include <cstdint>
#include <span>
#include <vector>

#include "model/records/link_record.h"
#include "model/links/plan_network.h"
#include "model/records/plan_records.h"
#include "model/resources/plan_resources.h"
#include "model/records/record_renumbering.h"
#include "model/summaries/summary_rollup.h"
#include "model/records/task_record.h"

namespace quel {

namespace {

// Percent-complete method of normal tasks in a new plan.
constexpr int kDefaultPercentCompleteMethod = 1;

}  // namespace

bool PlanNetwork::AppendTask(const CTask& task, bool notify) { return AppendFilledTask(task, {}, notify); }

bool PlanNetwork::AppendFilledTask(const CTask& from, const std::function<void(CTask&)>& fill, bool notify) {
  if (!records_.AppendFilledTask(from, fill, notify)) return false;
  structureChanged_ = true;
  return true;
}

namespace {

// An inserted task arrives without link, assignment and split records of
// its own.
CTask WithoutBlocks(const CTask& task) {
  CTask record = task;
  record.FirstLink = 0;
  record.PredecessorCount = 0;
  record.SuccessorCount = 0;
  record.FirstAssignment = 0;
  record.AssignmentCount = 0;
  record.SummaryAssignmentCount = 0;
  record.FirstSplit = 0;
  record.SplitCount = 0;
  return record;
}

}  // namespace

bool PlanNetwork::InsertTaskAt(const CTask& task, int index) {
  if (index < 0 || index > records_.GetTaskCount() || records_.Tasks().IsFull()) return false;
  return records_.InsertTaskRecord(index, WithoutBlocks(task));
}

bool PlanNetwork::InsertTasksAt(std::span<const int> positions, std::span<const CTask* const> tasks) {
  if (positions.size() != tasks.size()) return false;
  std::vector<CTask> records;
  records.reserve(tasks.size());
  std::vector<const CTask*> pointers;
  for (const CTask* task : tasks) {
    if (task == nullptr) return false;
    records.push_back(WithoutBlocks(*task));
    pointers.push_back(&records.back());
  }
  return records_.InsertTaskRecords(positions, pointers);
}

void PlanNetwork::RemoveTaskAssignments(int index) {
  CTask& task = *records_.GetTask(index);
  // Group 0, then group 1, each by the resource of its first record.
  for (const int group : {kAssignmentGroupResources, kAssignmentGroupSummary}) {
    for (;;) {
      const std::int32_t count = group == kAssignmentGroupResources ? task.AssignmentCount : task.SummaryAssignmentCount;
      if (count <= 0 || !records_.IsAssignmentBlockInTable(task)) break;
      const int first = task.FirstAssignment + (group == kAssignmentGroupResources ? 0 : task.AssignmentCount);
      if (!resources_.RemoveAssignment(index, records_.GetAssignment(first)->Resource, group)) break;
    }
  }
}

void PlanNetwork::DeleteTaskRisks(int index) {
  CTask& task = *records_.GetTask(index);
  // Deleting one risk renumbers the others, this task's remaining ones
  // included: read each member only when its turn comes.
  std::int32_t CTask::*const members[] = {&CTask::DurationRisk, &CTask::LinksRisk, &CTask::BranchRisk,
                                          &CTask::ExistenceRisk};
  for (std::int32_t CTask::*member : members) {
    const std::int32_t risk = task.*member;
    task.*member = -1;
    if (risk >= 0 && services_ != nullptr) services_->DeleteTaskRisk(risk);
  }
}

int PlanNetwork::RemoveTaskRelations(int index) {
  CTask* task = records_.TryGetTask(index);
  if (task == nullptr) return -1;
  int parent = -1;
  task->GetParentIndex(parent);

  // Every link, hierarchy entries included; each removal takes the entry
  // at the front of the list. A block outside the table (a damaged plan)
  // is left to go with the record.
  while (task->PredecessorCount > 0 && records_.IsLinkBlockInTable(*task)) {
    const CLink entry = *records_.GetLink(task->FirstLink);
    RemoveLink(entry.Task, index, entry.Lag, entry.Kind);
  }
  while (task->SuccessorCount > 0 && records_.IsLinkBlockInTable(*task)) {
    const CLink entry = *records_.GetLink(task->FirstLink + task->PredecessorCount);
    RemoveLink(index, entry.Task, entry.Lag, entry.Kind);
  }
  if (parent >= 0) {
    const int method = services_ != nullptr ? services_->NormalPercentCompleteMethod() : kDefaultPercentCompleteMethod;
    UpdateSummaryType(records_, resources_, parent, method);
  }

  RemoveTaskAssignments(index);
  DeleteTaskRisks(index);
  if (services_ != nullptr) services_->DeleteAllTaskSplits(index);
  return parent;
}

bool PlanNetwork::DeleteTask(int index) {
  if (records_.TryGetTask(index) == nullptr) return false;
  int parent = RemoveTaskRelations(index);

  // Moves the later tasks down; link halves follow, and every holder of
  // task indexes (risk list, monitors, automation task objects, views'
  // task lists) is told.
  if (!records_.RemoveTaskRecord(index)) return false;

  parent = RenumberAfterRemove(parent, index);
  if (parent >= 0) CalcSummaryDates(records_, parent, true, false);
  return true;
}

int PlanNetwork::AddLinksAroundTask(int index) {
  const CTask* task = records_.TryGetTask(index);
  if (task == nullptr || !records_.IsLinkBlockInTable(*task)) return 0;
  // Adding links moves the link table under the task's block: take the
  // entries first.
  std::vector<CLink> predecessors;
  std::vector<CLink> successors;
  for (int i = 0; i < task->PredecessorCount; ++i) {
    const CLink& entry = *records_.GetLink(task->FirstLink + i);
    if (!IsHierarchyLinkKind(entry.Kind)) predecessors.push_back(entry);
  }
  for (int i = 0; i < task->SuccessorCount; ++i) {
    const CLink& entry = *records_.GetLink(task->FirstLink + task->PredecessorCount + i);
    if (!IsHierarchyLinkKind(entry.Kind)) successors.push_back(entry);
  }
  int added = 0;
  for (const CLink& predecessor : predecessors) {
    for (const CLink& successor : successors) {
      LinkValues values;
      values.lag = predecessor.Lag;
      values.kind = predecessor.Kind;
      if (AddLink(predecessor.Task, successor.Task, values, false)) ++added;
    }
  }
  return added;
}

}  // namespace quel
