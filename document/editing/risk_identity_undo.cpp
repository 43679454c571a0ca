/*
 * Carries the keys and correlations of a task's risks across an edit that deletes and remakes
 * them. Save copies them before the edit, and Restore gives them to the remade risks once the old
 * text is back. A risk is matched by its kind and, for an assignment, by its resource's ID,
 * because positions in the list may have changed in between.
 */
#include "document/editing/risk_identity_undo.h"

#include <cstdint>

#include "document/brenmo_doc.h"
#include "document/editing/risk_undo.h"
#include "document/editing/undo/undo_size.h"
#include "model/records/plan_records.h"
#include "model/records/task_record.h"
#include "risk/inputs/plan_risk_list.h"
#include "risk/risk.h"

namespace quel {

namespace {

// The position of the risk now in the saved risk's place; -1 for none.
int RiskInPlace(const CBrenmoDoc& document, CTask& task, int kind, const std::string& resourceId) {
  if (std::int32_t* slot = TaskRiskSlot(task, kind)) return *slot;
  if (kind != kRiskKindAssignment) return -1;
  const PlanRecords& records = document.GetRecords();
  // The block is checked before any assignment is read, so a task whose range lies outside the
  // table yields no match.
  for (int a = 0; records.IsAssignmentBlockInTable(task) && a < task.AssignmentCount; ++a) {
    const CAssignment& assignment = *records.GetAssignment(task.FirstAssignment + a);
    const CResource* resource = document.GetResource(assignment.Resource);
    if (resource != nullptr && resource->ID == resourceId) return assignment.Risk;
  }
  return -1;
}

}  // namespace

void TaskRiskIdentities::Save(const CBrenmoDoc& document, int taskIndex) {
  // Clearing first means a missing task leaves nothing saved, and a later Restore then changes
  // nothing.
  saved_.clear();
  const PlanRecords& records = document.GetRecords();
  const CTask* task = records.TryGetTask(taskIndex);
  if (task == nullptr) return;
  auto keep = [this](const CRisk& risk, std::string resourceId) {
    saved_.push_back({risk.m_nKind, std::move(resourceId), risk.m_strKey, risk.m_mapCorrelations});
  };
  for (const int slot : {task->DurationRisk, task->LinksRisk, task->BranchRisk, task->ExistenceRisk})
    if (const CRisk* risk = document.GetRisk(slot)) keep(*risk, std::string());
  for (int a = 0; records.IsAssignmentBlockInTable(*task) && a < task->AssignmentCount; ++a) {
    const CAssignment& assignment = *records.GetAssignment(task->FirstAssignment + a);
    const CRisk* risk = document.GetRisk(assignment.Risk);
    if (risk == nullptr) continue;
    const CResource* resource = document.GetResource(assignment.Resource);
    keep(*risk, resource != nullptr ? resource->ID : std::string());
  }
}

void TaskRiskIdentities::Restore(CBrenmoDoc& document, int taskIndex) const {
  CTask* task = document.GetRecords().TryGetTask(taskIndex);
  if (task == nullptr) return;
  PlanRiskList& list = document.GetRiskList();
  for (const Saved& saved : saved_) {
    // A risk without a key cannot be recognised again, and one whose key is still in the list was
    // never lost.
    if (saved.key.empty() || list.FindRisk(saved.key) >= 0) continue;
    const int position = RiskInPlace(document, *task, saved.kind, saved.resourceId);
    CRisk* risk = list.GetRisk(position);
    // A risk holding another saved key is that risk itself, still in place.
    if (risk == nullptr || risk->m_nKind != saved.kind) continue;
    bool heldByAnother = false;
    for (const Saved& other : saved_) heldByAnother = heldByAnother || (&other != &saved && other.key == risk->m_strKey);
    // Two assignments may share a resource. With K1 and K2 saved for it and K1 missing, the search
    // may stop at the risk holding K2; that risk keeps its own key.
    if (heldByAnother) continue;
    // The key goes in before the partners are visited, since their entries are filed under the
    // risk's current key.
    list.SetRiskKey(position, saved.key);
    risk->m_mapCorrelations = saved.correlations;
    GivePartnersTheirEntries(list, *risk);
  }
}

void GivePartnersTheirEntries(PlanRiskList& list, CRisk& risk) {
  risk.m_mapCorrelations.EraseIf([&](const std::string& key, double coefficient) {
    CRisk* partner = list.GetRisk(list.FindRisk(key));
    // Returning true drops the entry: the partner is gone, or the entry names the risk itself.
    if (partner == nullptr || partner == &risk) return true;
    partner->m_mapCorrelations.Set(risk.m_strKey, coefficient);
    return false;
  });
}

int TaskRiskIdentities::HeapBytes() const {
  int size = VectorHeapBytes(saved_);
  for (const Saved& saved : saved_)
    size += TextHeapBytes(saved.resourceId) + TextHeapBytes(saved.key) + CorrelationMapHeapBytes(saved.correlations);
  return size;
}

}  // namespace quel
