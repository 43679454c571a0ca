// The per-task assignment blocks: inserting, merging, removing and finding
// assignments.
#include <string_view>

#include "model/resources/plan_resources.h"
#include "model/resources/resource_amount_references.h"

namespace quel {

// Inserting, removing and finding all take their positions from here. With a block starting at 10
// that holds 3 resource and 2 summary records, group 0 is first 10, count 3 and group 1 is first
// 13, count 2. On false the span is left as it was.
bool PlanResources::GetGroupSpan(const CTask& task, int group, GroupSpan& span) const {
  if (group != kAssignmentGroupResources && group != kAssignmentGroupSummary) return false;
  if (!records_.IsAssignmentBlockInTable(task)) return false;
  const bool empty = task.AssignmentCount + task.SummaryAssignmentCount == 0;
  // A task without records starts its block at the end of the table.
  const int first = empty ? records_.GetAssignmentCount() : task.FirstAssignment;
  span.first = group == kAssignmentGroupResources ? first : first + task.AssignmentCount;
  span.count = group == kAssignmentGroupResources ? task.AssignmentCount : task.SummaryAssignmentCount;
  return true;
}

bool PlanResources::InsertAssignment(int task, const CAssignment& assignment, int group) {
  CTask* record = records_.TryGetTask(task);
  GroupSpan span;
  if (record == nullptr || !GetGroupSpan(*record, group, span)) return false;
  // One past the group's last record. In a block at 10 with 3 and 2 records, a resource record
  // goes in at 13, ahead of the summaries, and a summary record at 15.
  const int at = span.first + span.count;
  // The owner's block is complete before the store tells its observers.
  const std::int32_t oldFirst = record->FirstAssignment;
  // Must be tested before the count goes up, since afterwards the block no longer looks empty.
  if (record->AssignmentCount + record->SummaryAssignmentCount == 0) record->FirstAssignment = at;
  std::int32_t& count = group == kAssignmentGroupResources ? record->AssignmentCount : record->SummaryAssignmentCount;
  ++count;
  if (!records_.InsertAssignmentRecord(task, at, assignment)) {
    // The table refused the record, so count and start go back to what they were and the task
    // still describes its block correctly.
    --count;
    record->FirstAssignment = oldFirst;
    return false;
  }
  return true;
}

bool PlanResources::AddOrAccumulateAssignment(int task, const CAssignment& assignment, int group) {
  // The search covers group 0 whatever group is passed.
  if (CAssignment* existing = FindTaskAssignment(task, assignment.Resource)) {
    // Only these four quantities are summed; the existing record keeps its other fields, such as
    // Loading and Risk.
    existing->Actual += assignment.Actual;
    existing->Amount += assignment.Amount;
    existing->Budget += assignment.Budget;
    existing->Remaining += assignment.Remaining;
    return true;
  }
  InsertAssignment(task, assignment, group);
  return false;
}

bool PlanResources::RemoveAssignment(int task, int resource, int group) {
  CTask* record = records_.TryGetTask(task);
  GroupSpan span;
  if (record == nullptr || !GetGroupSpan(*record, group, span)) return false;
  for (int at = span.first; at < span.first + span.count; ++at) {
    if (records_.GetAssignment(at)->Resource != resource) continue;
    // Read now because the record at this position is gone after the removal.
    const std::int32_t risk = records_.GetAssignment(at)->Risk;
    std::int32_t& count =
        group == kAssignmentGroupResources ? record->AssignmentCount : record->SummaryAssignmentCount;
    // Lowered before the store is called, as InsertAssignment raises it, and put back if the
    // removal fails. FirstAssignment may stay behind on an emptied block: GetGroupSpan then uses
    // the table's end instead.
    --count;
    if (!records_.RemoveAssignmentRecord(task, at)) {
      ++count;
      return false;
    }
    // The record is gone before its risk: the risk list renumbers the risk
    // indexes of the records that remain.
    if (risk >= 0 && references_ != nullptr) references_->DeleteRisk(risk);
    return true;
  }
  return false;
}

CAssignment* PlanResources::FindTaskAssignment(int task, int resource) {
  const CTask* record = records_.TryGetTask(task);
  return record == nullptr ? nullptr : FindTaskAssignment(*record, resource);
}

CAssignment* PlanResources::FindTaskAssignment(const CTask& task, int resource) {
  GroupSpan span;
  if (!GetGroupSpan(task, kAssignmentGroupResources, span)) return nullptr;
  for (int at = span.first; at < span.first + span.count; ++at) {
    // The caller gets the record itself, not a copy: AddOrAccumulateAssignment adds its quantities
    // through this pointer.
    CAssignment* assignment = records_.GetAssignment(at);
    if (assignment->Resource == resource) return assignment;
  }
  return nullptr;
}

CAssignment* PlanResources::FindTaskAssignmentById(const CTask& task, std::string_view resourceId) {
  int resource = -1;
  // An unknown ID ends here, so the index -1 is never searched for among the assignments.
  if (!FindResourceIndexById(resourceId, resource)) return nullptr;
  return FindTaskAssignment(task, resource);
}

void PlanResources::NewAssignmentFromDefaults(CAssignment& assignment, int resource) const {
  // Overwrites the whole record, so a caller must set its own fields after this call.
  assignment = records_.GetDefaultAssignment();
  assignment.Resource = resource;
  if (const CResource* record = records_.TryGetResource(resource)) assignment.Loading = record->DefaultLoading;
}

}  // namespace quel
