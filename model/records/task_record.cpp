/*
 * Implements copying, comparison, baseline dates, parent look-up and style and user-field access
 * for a task record. Hierarchy queries go through the owning store: a task's link block is scanned
 * for its parent entry, and the ancestor walk repeats that scan from parent to parent. Copies
 * carry the store pointer along, so a copied task still resolves its links against the same
 * tables.
 */
#include "model/records/task_record.h"

#include <cstdint>
#include <utility>

#include "model/records/link_record.h"
#include "model/records/plan_records.h"

namespace quel {

// The per-slot values are not in the initialiser list, so a new copy starts with them at 0. A
// field added to the class itself, rather than to a base, must be added to all four copy and move
// members by hand.
CTask::CTask(const CTask& other)
    : TaskScheduleFields(other),
      TaskDetailFields(other),
      UserFieldValues(other.UserFieldValues),
      Document(other.Document) {}

// The store pointer is only copied, so the source still refers to its store afterwards.
CTask::CTask(CTask&& other) noexcept
    : TaskScheduleFields(std::move(other)),
      TaskDetailFields(std::move(other)),
      UserFieldValues(std::move(other.UserFieldValues)),
      Document(other.Document) {}

CTask& CTask::operator=(const CTask& other) {
  if (this == &other) return *this;
  TaskScheduleFields::operator=(other);
  TaskDetailFields::operator=(other);
  Document = other.Document;
  UserFieldValues = other.UserFieldValues;
  return *this;
}

// The self-check keeps the texts and user-field values from being moved onto themselves.
CTask& CTask::operator=(CTask&& other) noexcept {
  if (this == &other) return *this;
  TaskScheduleFields::operator=(std::move(other));
  TaskDetailFields::operator=(std::move(other));
  Document = other.Document;
  UserFieldValues = std::move(other.UserFieldValues);
  return *this;
}

// Block starts and the store pointer take part, so two tasks with the same content at different
// link positions, or in different stores, compare unequal. User-field values, bar texts and the
// per-slot values are left out.
bool CTask::Equals(const CTask& o) const {
  return ID == o.ID && Description == o.Description && WBS == o.WBS && OBS == o.OBS && Comment == o.Comment &&
         RemainingDuration == o.RemainingDuration && OriginalDuration == o.OriginalDuration &&
         Priority == o.Priority && TaskType == o.TaskType && SummaryLevel == o.SummaryLevel &&
         ProjectNumber == o.ProjectNumber && ActualStart == o.ActualStart && ActualFinish == o.ActualFinish &&
         TargetStart == o.TargetStart && TargetFinish == o.TargetFinish && ConstraintDate == o.ConstraintDate &&
         ConstraintType == o.ConstraintType && NudgeDate == o.NudgeDate && Reserved12To15 == o.Reserved12To15 &&
         Calendar == o.Calendar && FirstLink == o.FirstLink && FirstAssignment == o.FirstAssignment &&
         AssignmentCount == o.AssignmentCount && Reserved17 == o.Reserved17 &&
         SummaryAssignmentCount == o.SummaryAssignmentCount && PredecessorCount == o.PredecessorCount &&
         SuccessorCount == o.SuccessorCount && BudgetCost == o.BudgetCost && RemainingCost == o.RemainingCost &&
         EarnedCost == o.EarnedCost && ActualCost == o.ActualCost &&
         PercentCompleteDefinition == o.PercentCompleteDefinition && PercentComplete == o.PercentComplete &&
         EnteredPercentComplete == o.EnteredPercentComplete && Notes1 == o.Notes1 && Notes2 == o.Notes2 &&
         ReservedText1 == o.ReservedText1 && CriticalityIndex == o.CriticalityIndex && FontStyle == o.FontStyle &&
         RowStyle == o.RowStyle && ShapeStyles == o.ShapeStyles && ReservedText5 == o.ReservedText5 &&
         CanStretch == o.CanStretch && IndividualStyleValue2 == o.IndividualStyleValue2 &&
         IndividualStyleValue3 == o.IndividualStyleValue3 && Document == o.Document;
}

std::int32_t CTask::GetTargetStart() const {
  if (TargetStart > 0) return TargetStart;
  // Without any baseline date there is nothing to derive a start from.
  if (TargetFinish <= 0) return 0;
  // A finish of 100 alone gives a start of 99 for a milestone and 100 for other tasks.
  return IsMilestoneTaskType(TaskType) ? TargetFinish - 1 : TargetFinish;
}

std::int32_t CTask::GetTargetFinish() const {
  if (TargetFinish > 0) return TargetFinish;
  if (TargetStart <= 0) return 0;
  return IsMilestoneTaskType(TaskType) ? TargetStart + 1 : TargetStart;
}

// The output is reset first, so a caller sees -1 on every failing path.
bool CTask::GetParentIndex(int& parent) const {
  parent = -1;
  if (Document == nullptr || PredecessorCount <= 0) return false;
  // Read only: the store may be one that several threads read at once
  // (the task records kept for a risk run's copies).
  const PlanRecords& store = *Document;
  // Counts read from a file must not take the scan outside the table.
  const std::int64_t end = std::int64_t{FirstLink} + PredecessorCount;
  // The sum is formed in 64 bits, so a huge count cannot wrap round and pass this test.
  if (FirstLink < 0 || end > store.GetLinkSlotCount()) return false;
  // Predecessor entries come first in the block, ahead of the successors: FirstLink 12 with
  // PredecessorCount 3 scans slots 12 to 14.
  for (int i = FirstLink; i < static_cast<int>(end); ++i) {
    const CLink& link = *store.GetLink(i);
    if (link.Kind == kLinkParentEntry) {
      parent = link.Task;
      return true;
    }
  }
  return false;
}

// The task itself does not count as its own descendant, unless a looping hierarchy leads back to
// it.
bool CTask::IsDescendantOf(int index) const {
  if (Document == nullptr) return false;
  const PlanRecords& store = *Document;
  const CTask* task = this;
  // A sound hierarchy is at most as deep as the plan has tasks.
  for (int steps = store.GetTaskCount(); steps >= 0; --steps) {
    int parent = -1;
    if (!task->GetParentIndex(parent)) return false;
    // The index is compared before the parent is fetched, so a match needs no further look-up; a
    // parent index that yields no task ends the walk with false.
    if (parent == index) return true;
    task = store.TryGetTask(parent);
    if (task == nullptr) return false;
  }
  return false;
}

// This and SetIndividualStyle must list the same members; one missing from either would not
// survive a save and restore.
TaskIndividualStyle CTask::GetIndividualStyle() const {
  TaskIndividualStyle style;
  style.FontStyle = FontStyle;
  style.RowStyle = RowStyle;
  style.RowStyleValue = RowStyleValue;
  style.ShapeStyles = ShapeStyles;
  style.BarTexts = BarTexts;
  style.ExtraBarTexts = ExtraBarTexts;
  style.IndividualStyleValue = IndividualStyleValue;
  style.IndividualStyleValue2 = IndividualStyleValue2;
  style.IndividualStyleValue3 = IndividualStyleValue3;
  return style;
}

void CTask::SetIndividualStyle(const TaskIndividualStyle& style) {
  FontStyle = style.FontStyle;
  RowStyle = style.RowStyle;
  RowStyleValue = style.RowStyleValue;
  ShapeStyles = style.ShapeStyles;
  BarTexts = style.BarTexts;
  ExtraBarTexts = style.ExtraBarTexts;
  IndividualStyleValue = style.IndividualStyleValue;
  IndividualStyleValue2 = style.IndividualStyleValue2;
  IndividualStyleValue3 = style.IndividualStyleValue3;
}

const CTaskFieldAssigned* CTask::FindUserFieldValue(std::string_view guid) const {
  return UserFieldValues.Find(guid);
}

// The value is moved out of the pointer's object, which is then destroyed when the parameter goes
// out of scope.
void CTask::SetUserFieldValue(std::unique_ptr<CTaskFieldAssigned> value) {
  if (value != nullptr) UserFieldValues.Set(std::move(*value));
}

void CTask::SetUserFieldValue(CTaskFieldAssigned value) { UserFieldValues.Set(std::move(value)); }

}  // namespace quel
