// Date and flag values of task fields, task costs and the two values that
// need working time (slippage and percent complete expected).
#include "document/fields/task_field_values.h"

#include <cmath>
#include <limits>

#include "model/records/link_record.h"
#include "model/fields/task_field.h"
#include "model/fields/task_field_assigned.h"
#include "model/records/task_record.h"

namespace quel {

int TruncateFieldNumber(double value) {
  if (std::isnan(value)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
  return static_cast<int>(value);
}

double GetTaskCost(const CTask& task, char kind) {
  if (task.IgnoreTask || task.Excluded) return 0.0;
  switch (kind) {
    case 'a': return task.ActualCost;
    case 'r': return task.RemainingCost;
    case 'e': return task.EarnedCost;
    case 'b': return task.BudgetCost;
    case 't': return task.RemainingCost + task.ActualCost;
    default: return 0.0;
  }
}

const CTaskFieldAssigned* FindTaskUserFieldValue(const CTaskFields& fields, int fieldId, const CTask& task,
                                                 const CTaskField** definition) {
  if (fieldId < 0 || fieldId >= fields.GetCount()) return nullptr;
  const CTaskField& field = fields.GetField(fieldId);
  if (definition != nullptr) *definition = &field;
  return task.FindUserFieldValue(field.Guid);
}

TaskFieldValues::TaskFieldValues(const TaskFieldReaderSources& sources, const ITaskFieldValues& texts)
    : sources_(sources), texts_(texts) {}

namespace {

// The dates a milestone of the other kind does not show in milestone mode.
bool IsMilestoneFinishDate(int fieldId) {
  return fieldId == 13 || fieldId == 15 || fieldId == 17 || fieldId == 19 || fieldId == 21;
}
bool IsMilestoneStartDate(int fieldId) {
  return fieldId == 12 || fieldId == 14 || fieldId == 16 || fieldId == 18 || fieldId == 20;
}

}  // namespace

int TaskFieldValues::GetTaskDateField(int fieldId, const CTask& task, bool preferActualStart,
                                      int milestoneMode) const {
  if (milestoneMode != 0 && !showMilestoneDates_) {
    if (task.TaskType == kTaskStartMilestone && IsMilestoneFinishDate(fieldId)) return 0;
    if (task.TaskType == kTaskFinishMilestone && IsMilestoneStartDate(fieldId)) return 0;
  }
  // Under retained logic a started, unfinished task keeps its calculated
  // early and late starts; progress override shows the actual start.
  const bool actualStartShown =
      (task.ActualStart > 0 && !sources_.settings.options.RetainedLogic) || task.ActualFinish > 0;
  switch (fieldId) {
    case 12: return task.ActualStart;
    case 13: return task.ActualFinish;
    case 14:
      return actualStartShown || (task.ActualStart > 0 && preferActualStart) ? task.ActualStart : task.Start;
    case 15: return task.ActualFinish != 0 ? task.ActualFinish : task.Finish;
    case 16: return actualStartShown ? task.ActualStart : task.EarlyStart;
    case 17: return task.ActualFinish != 0 ? task.ActualFinish : task.EarlyFinish;
    case 18: return actualStartShown ? task.ActualStart : task.LateStart;
    case 19: return task.ActualFinish != 0 ? task.ActualFinish : task.LateFinish;
    case 20: return task.TargetStart;
    case 21: return task.TargetFinish;
    case 109: return task.NudgeDate;
    case 115: return task.InterimActStart;
    case 116: return task.InterimActFinish;
    case 139: return task.MeanStart;
    case 140: return task.MeanFinish;
    case 184: return task.ConstraintDate;
    case 201: return task.JustInTimeStart;
    case 202: return task.JustInTimeFinish;
    default: break;
  }
  const CTaskField* field = nullptr;
  const CTaskFieldAssigned* value = FindTaskUserFieldValue(sources_.fields, fieldId, task, &field);
  if (value == nullptr || (field->Type != kFieldTypeStartDate && field->Type != kFieldTypeFinishDate)) return 0;
  return TruncateFieldNumber(sources_.numbers.TextToDouble(value->GetValue()));
}

bool TaskFieldValues::HasNoLogicLinks(const CTask& task, bool successors) const {
  const int first = task.FirstLink + (successors ? task.PredecessorCount : 0);
  const int count = successors ? task.SuccessorCount : task.PredecessorCount;
  for (int i = 0; i < count; ++i) {
    const CLink* link = sources_.records.TryGetLink(first + i);
    if (link != nullptr && !IsHierarchyLinkKind(link->Kind)) return false;
  }
  return true;
}

bool TaskFieldValues::GetTaskFlagField(int fieldId, const CTask& task) const {
  switch (fieldId) {
    case 26: return HasNoLogicLinks(task, false);
    case 27: return HasNoLogicLinks(task, true);
    case 153: return task.ResourceScheduled;
    default: return false;
  }
}

int TaskFieldValues::GetSlippage(const CTask& task) const {
  if (task.TargetStart == 0) return 0;
  return sources_.workingTime.GetTaskWorkingDuration(sources_.WorkingTimeSources(), task, task.TargetFinish,
                                                     task.Finish, 3);
}

double TaskFieldValues::GetPercentCompleteExpected(const CTask& task) const {
  const int start = task.TargetStart;
  const int finish = task.TargetFinish;
  const int now = sources_.planInfo.TimeNow;
  if (start == 0 || finish == 0 || start >= now) return 0.0;
  if (finish < now) return 100.0;
  const TaskWorkingTimeSources working = sources_.WorkingTimeSources();
  const int whole = sources_.workingTime.CountTaskWorkingSubUnits(working, task, start, finish, true);
  if (whole == 0) return 0.0;
  const long long done = sources_.workingTime.CountTaskWorkingSubUnits(working, task, start, now - 1, true);
  return static_cast<double>(done * 100) / whole;
}

double TaskFieldValues::UserFieldNumber(int fieldId, const CTask& task) const {
  const CTaskField* field = nullptr;
  const CTaskFieldAssigned* value = FindTaskUserFieldValue(sources_.fields, fieldId, task, &field);
  if (value == nullptr) return 0.0;
  // Values are stored with the point, whatever the plan's separators.
  const double number = sources_.numbers.TextToDouble(value->GetValue());
  switch (field->Type) {
    case kFieldTypeDuration:
    case kFieldTypeInteger: return TruncateFieldNumber(number);
    case kFieldTypeNumber:
    case kFieldTypeCost: return number;
    default: return 0.0;
  }
}

}  // namespace quel
