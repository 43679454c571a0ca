// Re-binding the risks of the list to their plan elements, and dropping the
// risks that no element refers to.
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"
#include "risk/inputs/risk_entry_bookkeeping.h"

namespace quel {

namespace {

RiskOwnerHandle TaskHandle(int task, const CTask& record) {
  RiskOwnerHandle handle;
  handle.bound = true;
  handle.task = task;
  handle.taskKey = record.ID;
  return handle;
}

// Replaces the whole owner handle, so anything more specific, such as the assignment, has to be
// set after this call.
void BindTask(CRisk& risk, int task, const CTask& record) {
  risk.m_nTaskIndex = task;
  risk.m_owner = TaskHandle(task, record);
}

// Whether `target` is at the other end of one of the task's logic
// successor links.
bool IsLogicSuccessor(const PlanRecords& records, const CTask& task, int target) {
  // Checked first because the links below are dereferenced without a null test.
  if (!records.IsLinkBlockInTable(task)) return false;
  for (int i = 0; i < task.SuccessorCount; ++i) {
    // Successor links follow the predecessor links in the task's block: with FirstLink 10 and two
    // predecessors, the first successor is link 12.
    const CLink& link = *records.GetLink(task.FirstLink + task.PredecessorCount + i);
    if (link.Task == target && link.Kind >= kLinkStartToStart && link.Kind <= kLinkFinishToFinish) return true;
  }
  return false;
}

}  // namespace

// Works in three steps: clear the cached indexes, set them again from the slots of tasks,
// assignments and sub-resource entries, then delete what is still unbound. m_owner is not cleared,
// only replaced where a slot names the risk. If several slots name one risk, the last one visited
// decides its handle.
void PlanRiskList::RebindOwners(int calendarCount) {
  for (const auto& risk : risks_) {
    risk->m_nTaskIndex = -1;
    risk->m_nAssignmentIndex = -1;
    risk->m_nResourceIndex = -1;
    risk->m_nSubResourceIndex = -1;
  }

  // Read, not written (records read in place stay shared), but stamped as
  // the writable accessor stamps them.
  records_.MarkEachTaskWritten();
  const int taskCount = records_.GetTaskCount();
  for (int i = 0; i < taskCount; ++i) {
    const CTask& task = *std::as_const(records_).GetTask(i);
    // An empty slot holds a position outside the list, for which GetRisk gives null, so it is
    // skipped.
    if (CRisk* risk = GetRisk(task.DurationRisk)) BindTask(*risk, i, task);
    if (CRisk* risk = GetRisk(task.LinksRisk)) BindTask(*risk, i, task);
    if (CRisk* risk = GetRisk(task.BranchRisk)) {
      BindTask(*risk, i, task);
      std::erase_if(risk->m_lstTaskExist,
                    [&](const CRiskTaskExist& entry) { return !IsLogicSuccessor(records_, task, entry.m_nTask); });
    }
    if (CRisk* risk = GetRisk(task.ExistenceRisk)) {
      BindTask(*risk, i, task);
      // The first entry of an existence risk is set to the task that owns the risk; an empty list
      // stays empty.
      if (!risk->m_lstTaskExist.empty()) risk->m_lstTaskExist.front().m_nTask = i;
    }
    // Only the assignments are skipped here; the four slots of the task itself are already bound.
    if (!records_.IsAssignmentBlockInTable(task)) continue;
    for (int a = 0; a < task.AssignmentCount; ++a) {
      const CAssignment& assignment = *records_.GetAssignment(task.FirstAssignment + a);
      CRisk* risk = GetRisk(assignment.Risk);
      if (risk == nullptr) continue;
      BindTask(*risk, i, task);
      // The position within the task's own block is stored, not the record index: with
      // FirstAssignment 40, record 42 is stored as 2.
      risk->m_nAssignmentIndex = a;
      risk->m_owner.assignment = a;
      const CResource* resource = records_.TryGetResource(assignment.Resource);
      risk->m_owner.assignmentKey = resource != nullptr ? resource->ID : std::string();
    }
  }

  const int resourceCount = records_.GetResourceCount();
  for (int j = 0; j < resourceCount; ++j) {
    const CResource& resource = *records_.GetResource(j);
    for (std::size_t e = 0; e < resource.SubResources.size(); ++e) {
      const CSubResourceEntry& entry = resource.SubResources[e];
      CRisk* risk = entry.Code >= 0 ? GetRisk(entry.Code) : nullptr;
      if (risk == nullptr) continue;
      // The owner is the resource that holds the entry (j), while the name in the handle is the ID
      // of the resource the entry points to, or empty if there is none.
      risk->m_nResourceIndex = j;
      risk->m_nSubResourceIndex = static_cast<int>(e);
      RiskOwnerHandle handle;
      handle.bound = true;
      handle.resource = j;
      const CResource* designated = records_.TryGetResource(entry.Resource);
      handle.subResourceName = designated != nullptr ? designated->ID : std::string();
      risk->m_owner = handle;
    }
  }

  // All orphans at once: deleting one never changes whether another is bound.
  std::vector<int> orphans;
  // Positions are collected before anything is deleted. If risk 2 went during the scan, an orphan
  // at 5 would already have moved to 4.
  for (int i = 0; i < GetCount(); ++i)
    if (!IsRiskBound(*risks_[static_cast<std::size_t>(i)], calendarCount)) orphans.push_back(i);
  DeleteRisks(std::move(orphans));
}

}  // namespace quel
